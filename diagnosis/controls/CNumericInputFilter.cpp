#include "diagnosis/controls/CNumericInputFilter.h"

#include <algorithm>
#include <utility>

#include "framework/support/Conversions.h"
#include "platform/core/Guard.h"

namespace {

constexpr wchar_t kLastControlCharacter = 31;
constexpr double kDoubleLimit = 1.7e308;
constexpr double kFloatLimit = 3.4e38;
constexpr int kHexadecimal = 16;
constexpr int kDecimal = 10;

// Every text matches: a literal point repeated any number of times, anywhere.
constexpr wchar_t kAnyText[] = L"\\.*";
constexpr wchar_t kUnsignedPattern[] = L"^{\\d+}$";
constexpr wchar_t kSignedPattern[] = L"^(-)?{\\d+}$";
constexpr wchar_t kFloatPattern[] = L"(-)?{\\d+}(\\.{\\d+})?([eE](-)?(\\d)?\\d)?";
constexpr wchar_t kDoublePattern[] = L"(-)?{\\d+}(\\.{\\d+})?([eE](-)?(\\d)?(\\d)?\\d)?";
constexpr wchar_t kHexadecimalPattern[] = L"^{[0-9A-Fa-f]+}$";

struct ValueTypeRow {
    const wchar_t* name;
    NumericKind kind;
    const wchar_t* pattern;
    double upper;
    double lower;
    unsigned long maxLength;
};

constexpr ValueTypeRow kValueTypes[] = {
    {L"EUInt8", NumericKind::Unsigned, kUnsignedPattern, 255, 0, 3},
    {L"EUInt16", NumericKind::Unsigned, kUnsignedPattern, 65535, 0, 5},
    {L"EUInt24", NumericKind::Unsigned, kUnsignedPattern, 16777215, 0, 8},
    {L"EUInt32", NumericKind::Unsigned, kUnsignedPattern, 4294967295.0, 0, 10},
    {L"EInt8", NumericKind::Signed, kSignedPattern, 127, -128, 4},
    {L"EInt16", NumericKind::Signed, kSignedPattern, 32767, -32768, 6},
    {L"EInt24", NumericKind::Signed, kSignedPattern, 8388607, -8388608, 8},
    {L"EInt32", NumericKind::Signed, kSignedPattern, 2147483647.0, -2147483648.0, 11},
    {L"EFloat", NumericKind::Floating, kFloatPattern, kFloatLimit, -kFloatLimit, 40},
    {L"EDouble", NumericKind::Floating, kDoublePattern, kDoubleLimit, -kDoubleLimit, 310},
};

bool IsExponent(wchar_t c) noexcept {
    return c == L'e' || c == L'E';
}

}  // namespace

CNumericInputFilter::CNumericInputFilter()
    : upper_(kDoubleLimit), lower_(-kDoubleLimit), pattern_(kAnyText) {}

void CNumericInputFilter::SetValueType(const std::wstring& name) {
    for (const ValueTypeRow& row : kValueTypes) {
        if (name == row.name) {
            valueKind_ = row.kind;
            pattern_ = CTextPattern(row.pattern);
            upper_ = row.upper;
            lower_ = row.lower;
            maxLength_ = row.maxLength;
            return;
        }
    }
}

void CNumericInputFilter::SetEditFormat(const std::wstring& format) {
    using Width = unsigned long CNumericInputFilter::*;
    struct FormatRow {
        const wchar_t* format;
        NumericKind kind;
        const wchar_t* pattern;
        Width firstGroup;   // the width that group 0 of the format gives
        Width secondGroup;  // the width that group 1 gives, or null
    };
    static const FormatRow kFormats[] = {
        {L"^%{\\d*}(\\.{\\d+})?f$", NumericKind::Floating, kDoublePattern,
         &CNumericInputFilter::integerWidth_, &CNumericInputFilter::fractionWidth_},
        {L"^%{\\d*}d$", NumericKind::Decimal, kSignedPattern, &CNumericInputFilter::width_, nullptr},
        {L"^%{\\d*}[xX]$", NumericKind::Hexadecimal, kHexadecimalPattern, &CNumericInputFilter::width_,
         nullptr},
    };
    for (const FormatRow& row : kFormats) {
        const auto groups = CTextPattern(row.format).Match(format);
        if (!groups) {
            continue;
        }
        // Read every width before changing anything, so that one that does not fit changes nothing.
        const std::wstring& first = (*groups)[0];
        const std::wstring second = row.secondGroup != nullptr ? (*groups)[1] : std::wstring();
        const unsigned long firstWidth = first.empty() ? this->*row.firstGroup : ParseULong(first, kDecimal);
        const unsigned long secondWidth = second.empty() ? 0 : ParseULong(second, kDecimal);
        formatKind_ = row.kind;
        pattern_ = CTextPattern(row.pattern);
        this->*row.firstGroup = firstWidth;
        if (!second.empty()) {
            this->*row.secondGroup = secondWidth;
        }
        return;
    }
}

double CNumericInputFilter::ParseBound(const std::wstring& text) const {
    return formatKind_ == NumericKind::Hexadecimal ? static_cast<double>(ParseULong(text, kHexadecimal))
                                                   : ParseDouble(text);
}

bool CNumericInputFilter::Accepts(std::wstring_view shown, std::size_t start, std::size_t end,
                                  wchar_t c) const {
    if (c <= kLastControlCharacter) {
        return true;
    }
    std::wstring text(shown);
    start = std::min(start, text.size());
    end = std::min(end, text.size());
    if (end < start) {
        std::swap(start, end);
    }
    text.erase(start, end - start);
    if (IsShortcut(text, c)) {
        return true;
    }
    std::wstring candidate = text;
    candidate.insert(start, 1, c);
    return PassesFormat(candidate) && PassesValue(candidate);
}

bool CNumericInputFilter::IsShortcut(const std::wstring& text, wchar_t c) const {
    const bool floating = valueKind_ == NumericKind::Floating;
    if ((floating || valueKind_ == NumericKind::Signed) && text.empty() && c == L'-') {
        return true;
    }
    if (floating && IsExponent(c) && text.find_first_of(L"eE") == std::wstring::npos) {
        return true;
    }
    return floating && c == L'-' && !text.empty() && IsExponent(text.back());
}

bool CNumericInputFilter::PassesFormat(const std::wstring& candidate) const {
    const auto groups = pattern_.Match(candidate);
    if (!groups) {
        return false;
    }
    const auto fits = [&](std::size_t group, unsigned long width) {
        return width == 0 || group >= groups->size() || (*groups)[group].size() <= width;
    };
    switch (formatKind_) {
        case NumericKind::None: return maxLength_ == 0 || candidate.size() <= maxLength_;
        case NumericKind::Floating: return fits(0, integerWidth_) && fits(1, fractionWidth_);
        case NumericKind::Decimal:
        case NumericKind::Hexadecimal: return fits(0, width_);
        default: return true;
    }
}

bool CNumericInputFilter::PassesValue(const std::wstring& candidate) const {
    double value = 0.0;
    const bool converted = platform::DropErrors([&] {
        value = formatKind_ == NumericKind::Hexadecimal
                    ? static_cast<double>(ParseULong(candidate, kHexadecimal))
                    : ParseDouble(candidate);
    });
    if (!converted) {
        return false;
    }
    if (IsWithinBounds(value)) {
        return true;
    }
    // A text between zero and the range may still reach it as more digits follow; one beyond the range on
    // the far side of zero never comes back, and is refused.
    return (lower_ > 0 && value >= 0 && value < lower_) || (upper_ < 0 && value <= 0 && value > upper_);
}
