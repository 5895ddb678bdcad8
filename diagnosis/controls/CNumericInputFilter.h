#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "diagnosis/controls/CTextPattern.h"

// The kinds of a number field's edit format and of its value type (one set of codes serves both).
enum class NumericKind : int {
    None = 0,
    Floating = 10,
    Decimal = 11,
    Signed = 12,
    Unsigned = 13,
    Hexadecimal = 14,
};

// The keystroke rules of a number field, without a window: which characters may be typed so that the text
// stays on its way to a number of the field's value type, edit format and range.
class CNumericInputFilter {
public:
    CNumericInputFilter();

    // "EUInt8" to "EUInt32", "EInt8" to "EInt32", "EFloat" or "EDouble": sets the value kind, the pattern,
    // the range and the length limit. Any other name changes nothing.
    void SetValueType(const std::wstring& name);
    // "%<width>.<fraction>f", "%<width>d", "%<width>x" or "%<width>X" (widths optional): sets the format
    // kind, the pattern and the widths given. Any other format changes nothing; a width beyond 32 bits raises
    // "Value is out of range".
    void SetEditFormat(const std::wstring& format);
    // A bound as the field writes numbers: hexadecimal under a hexadecimal format, else decimal. Raises when
    // the text does not read.
    double ParseBound(const std::wstring& text) const;
    void SetLowerBound(double bound) noexcept { lower_ = bound; }
    void SetUpperBound(double bound) noexcept { upper_ = bound; }

    // Whether typing c over the selection [start, end) of text may go on to the edit. Control characters
    // always pass.
    bool Accepts(std::wstring_view text, std::size_t start, std::size_t end, wchar_t c) const;
    bool IsWithinBounds(double value) const noexcept { return value >= lower_ && value <= upper_; }

    NumericKind GetFormatKind() const noexcept { return formatKind_; }
    NumericKind GetValueKind() const noexcept { return valueKind_; }
    double GetLowerBound() const noexcept { return lower_; }
    double GetUpperBound() const noexcept { return upper_; }
    unsigned long GetMaxLength() const noexcept { return maxLength_; }
    unsigned long GetWidth() const noexcept { return width_; }
    unsigned long GetIntegerWidth() const noexcept { return integerWidth_; }
    unsigned long GetFractionWidth() const noexcept { return fractionWidth_; }

private:
    // A sign or exponent character that passes on the text before it, whatever the format and range.
    bool IsShortcut(const std::wstring& text, wchar_t c) const;
    bool PassesFormat(const std::wstring& candidate) const;
    bool PassesValue(const std::wstring& candidate) const;

    NumericKind formatKind_ = NumericKind::None;
    NumericKind valueKind_ = NumericKind::None;
    unsigned long maxLength_ = 0;  // only while the format kind is None; 0 sets no limit
    double upper_;
    double lower_;
    unsigned long width_ = 0;  // digits of the decimal and hexadecimal formats; 0 sets no limit
    unsigned long integerWidth_ = 0;
    unsigned long fractionWidth_ = 0;
    CTextPattern pattern_;
};
