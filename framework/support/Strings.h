#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The part of text before the first of characters; the whole text when none occurs ("5.1" and "." give
// "5").
std::wstring TruncateAtFirstOf(std::wstring_view text, std::wstring_view characters);

// The count characters from start, or the empty text when they do not all lie within text.
std::wstring ExtractSubstring(std::wstring_view text, std::size_t start, std::size_t count);

// text with the first what in it changed to with; unchanged when what is empty or absent.
std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view what, std::wstring_view with);
