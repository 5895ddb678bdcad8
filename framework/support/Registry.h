#pragma once
#include <windows.h>

#include <string>

// The longest text that ReadRegistryString answers.
inline constexpr std::size_t kLongestRegistryString = 255;

// The text of the value valueName of root\subKey, read whatever the value's registry type; the empty text
// when the key or value is missing or the text is longer than kLongestRegistryString. A value stored
// without a terminator is read up to its size and no further.
std::wstring ReadRegistryString(HKEY root, const std::wstring& subKey, const std::wstring& valueName);
