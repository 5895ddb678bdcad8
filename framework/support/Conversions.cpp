#include "framework/support/Conversions.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>

// The conversions are written here rather than left to wcstol, wcstod and swprintf: those follow the C
// locale of the host process, and a host with a German locale would read "1.5" as 1.

namespace {

constexpr char kEmptyInput[] = "Input is empty";
constexpr char kInvalidFormat[] = "Input format is not valid";
constexpr char kOutOfRange[] = "Value is out of range";

// The white space that the C library's conversions skip.
constexpr std::wstring_view kWhiteSpace = L" \t\n\v\f\r";
constexpr int kDecimal = 10;
constexpr int kOctal = 8;
constexpr int kHexadecimal = 16;
constexpr int kHighestRadix = 36;
constexpr int kNotADigit = kHighestRadix;
constexpr int kDoubleDigits = 18;
constexpr std::size_t kNumberBuffer = 32;

std::size_t SkipWhiteSpace(std::wstring_view text, std::size_t position = 0) {
    const std::size_t found = text.find_first_not_of(kWhiteSpace, position);
    return found == std::wstring_view::npos ? text.size() : found;
}

int DigitValue(wchar_t character) {
    if (character >= L'0' && character <= L'9') {
        return character - L'0';
    }
    if (character >= L'a' && character <= L'z') {
        return character - L'a' + kDecimal;
    }
    if (character >= L'A' && character <= L'Z') {
        return character - L'A' + kDecimal;
    }
    return kNotADigit;
}

bool IsSign(wchar_t character) {
    return character == L'+' || character == L'-';
}

// What wcstol and its kin read from the start of a text, before they narrow it to their type.
struct ScannedInteger {
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool beyond64Bits = false;
    std::size_t end = 0;  // one past the last digit; 0 when nothing was converted
};

ScannedInteger ScanInteger(std::wstring_view text, int radix) {
    ScannedInteger scanned;
    if (radix != 0 && (radix < 2 || radix > kHighestRadix)) {
        return scanned;
    }
    std::size_t position = SkipWhiteSpace(text);
    if (position < text.size() && IsSign(text[position])) {
        scanned.negative = text[position] == L'-';
        ++position;
    }
    const bool hexPrefix = position + 1 < text.size() && text[position] == L'0' &&
                           (text[position + 1] == L'x' || text[position + 1] == L'X');
    if (radix == 0) {
        radix = hexPrefix                                            ? kHexadecimal
                : (position < text.size() && text[position] == L'0') ? kOctal
                                                                     : kDecimal;
    }
    // A prefix without a hexadecimal digit after it is not a prefix: "0x" reads as 0 followed by 'x'.
    if (radix == kHexadecimal && hexPrefix && position + 2 < text.size() &&
        DigitValue(text[position + 2]) < kHexadecimal) {
        position += 2;
    }
    const std::size_t firstDigit = position;
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    for (; position < text.size(); ++position) {
        const int digit = DigitValue(text[position]);
        if (digit >= radix) {
            break;
        }
        const auto base = static_cast<std::uint64_t>(radix);
        if (scanned.magnitude > (kLargest - static_cast<std::uint64_t>(digit)) / base) {
            scanned.beyond64Bits = true;
        } else {
            scanned.magnitude = scanned.magnitude * base + static_cast<std::uint64_t>(digit);
        }
    }
    if (position == firstDigit) {
        return {};
    }
    scanned.end = position;
    return scanned;
}

// Narrows as wcstol (signed types) and wcstoul (unsigned types, which take a negated magnitude) do; false
// where they report ERANGE.
template <class Number>
bool Narrow(const ScannedInteger& scanned, Number& value) {
    const auto largest = static_cast<std::uint64_t>(std::numeric_limits<Number>::max());
    const std::uint64_t limit = std::is_signed_v<Number> && scanned.negative ? largest + 1 : largest;
    if (scanned.beyond64Bits || scanned.magnitude > limit) {
        return false;
    }
    // Modular conversion, so that the magnitude 2^31 with a minus becomes the smallest long.
    value = static_cast<Number>(scanned.negative ? 0 - scanned.magnitude : scanned.magnitude);
    return true;
}

void RefuseMinus(std::wstring_view text) {
    const std::size_t position = SkipWhiteSpace(text);
    if (position < text.size() && text[position] == L'-') {
        throw std::runtime_error(kInvalidFormat);
    }
}

template <class Number>
Number ParseInteger(std::wstring_view text, int radix) {
    if (text.empty()) {
        throw std::invalid_argument(kEmptyInput);
    }
    if constexpr (std::is_unsigned_v<Number>) {
        RefuseMinus(text);
    }
    const ScannedInteger scanned = ScanInteger(text, radix);
    if (scanned.end != text.size()) {
        throw std::runtime_error(kInvalidFormat);
    }
    Number value{};
    if (!Narrow(scanned, value)) {
        throw std::runtime_error(kOutOfRange);
    }
    return value;
}

template <class Number>
std::wstring FormatInteger(Number value) {
    char text[kNumberBuffer];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    return std::wstring(std::begin(text), written.ptr);
}

bool IsDecimalNumberCharacter(wchar_t character) {
    return (character >= L'0' && character <= L'9') || character == L'.' || character == L'e' ||
           character == L'E' || IsSign(character);
}

}  // namespace

std::wstring FormatULong(unsigned long value) {
    return FormatInteger(value);
}

std::wstring FormatInt(int value) {
    return FormatInteger(value);
}

std::wstring FormatUInt(unsigned int value) {
    return FormatInteger(value);
}

std::wstring FormatInt64(std::int64_t value) {
    return FormatInteger(value);
}

std::wstring FormatUInt64(std::uint64_t value) {
    return FormatInteger(value);
}

std::wstring FormatDouble(double value) {
    char text[kNumberBuffer];
    const auto written =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, kDoubleDigits);
    return std::wstring(std::begin(text), written.ptr);
}

bool ParseBool(std::wstring_view text) {
    if (text.empty() || text == L"0" || text == L"false") {
        return false;
    }
    if (text == L"1" || text == L"true") {
        return true;
    }
    throw std::runtime_error(kInvalidFormat);
}

long ParseLong(std::wstring_view text, int radix) {
    return ParseInteger<long>(text, radix);
}

unsigned long ParseULong(std::wstring_view text, int radix) {
    return ParseInteger<unsigned long>(text, radix);
}

unsigned int ParseUInt(std::wstring_view text, int radix) {
    return ParseInteger<unsigned int>(text, radix);
}

std::int64_t ParseInt64(std::wstring_view text) {
    return ParseInteger<std::int64_t>(text, kDecimal);
}

std::uint64_t ParseUInt64(std::wstring_view text) {
    return ParseInteger<std::uint64_t>(text, kDecimal);
}

double ParseDouble(std::wstring_view text) {
    if (text.empty()) {
        throw std::invalid_argument(kEmptyInput);
    }
    std::size_t position = SkipWhiteSpace(text);
    const bool negative = position < text.size() && text[position] == L'-';
    if (position < text.size() && IsSign(text[position])) {
        ++position;
    }
    // std::from_chars reads the same decimal notation as wcstod, without the sign and white space handled
    // above, and independent of the locale. It works on narrow characters; a wide character that cannot
    // belong to a number ends the copy.
    std::string number;
    for (std::size_t index = position; index < text.size() && IsDecimalNumberCharacter(text[index]);
         ++index) {
        number.push_back(static_cast<char>(text[index]));
    }
    if (number.empty() || IsSign(number.front())) {
        throw std::runtime_error(kInvalidFormat);
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (error == std::errc::invalid_argument ||
        position + static_cast<std::size_t>(end - number.data()) != text.size()) {
        throw std::runtime_error(kInvalidFormat);
    }
    if (error == std::errc::result_out_of_range) {
        throw std::runtime_error(kOutOfRange);
    }
    return negative ? -value : value;
}

unsigned long ParseULongLenient(std::wstring_view text) {
    const ScannedInteger scanned = ScanInteger(text, kDecimal);
    unsigned long value = 0;
    if (scanned.end != 0 && !Narrow(scanned, value)) {
        value = std::numeric_limits<unsigned long>::max();
    }
    return value;
}
