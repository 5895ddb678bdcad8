#include "framework/support/Strings.h"

std::wstring TruncateAtFirstOf(std::wstring_view text, std::wstring_view characters) {
    return std::wstring(text.substr(0, text.find_first_of(characters)));
}

std::wstring ExtractSubstring(std::wstring_view text, std::size_t start, std::size_t count) {
    if (start > text.size() || count > text.size() - start) {
        return {};
    }
    return std::wstring(text.substr(start, count));
}

std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view what, std::wstring_view with) {
    std::wstring result(text);
    const std::size_t found = what.empty() ? std::wstring_view::npos : text.find(what);
    if (found != std::wstring_view::npos) {
        result.replace(found, what.size(), with);
    }
    return result;
}
