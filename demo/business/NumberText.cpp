#include "demo/business/NumberText.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <system_error>

namespace demo {

namespace {

constexpr int kLongestNumber = 64;

}  // namespace

std::wstring FixedText(double value, int decimals) {
    char digits[kLongestNumber];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return L"0";
    }
    std::wstring text(digits, end);
    // A value that rounds to zero from below shows no sign.
    if (text.front() == L'-' && text.find_first_not_of(L"-0.") == std::wstring::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::optional<double> ParseNumber(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front()) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::iswspace(text.back()) != 0) {
        text.remove_suffix(1);
    }
    std::string narrow;
    for (const wchar_t c : text) {
        if (c > 0x7F) {
            return std::nullopt;
        }
        narrow += static_cast<char>(c);
    }
    // from_chars takes no leading plus, and reads "inf" and "nan", which are no measured values.
    if (narrow.empty() || narrow.front() == '+') {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (error != std::errc() || end != narrow.data() + narrow.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<unsigned long> ParseUnsigned(std::wstring_view text) {
    std::string digits;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return std::nullopt;
        }
        digits += static_cast<char>(c);
    }
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace demo
