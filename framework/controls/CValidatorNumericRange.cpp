#include "framework/controls/CValidatorNumericRange.h"

#include "framework/contracts/TextId.h"
#include "framework/support/Conversions.h"
#include "platform/core/Guard.h"

namespace {

// The number the text reads as, or nothing when the strict parser refuses it.
template <class Number, class Parse>
bool TryParse(const std::wstring& text, Number& number, Parse parse) {
    return platform::DropErrors([&] { number = parse(text); });
}

}  // namespace

template <class Number, class Parse, class Format>
bool CValidatorBase::ValidateWhole(std::wstring_view value, Number min, Number max, Number step, Parse parse,
                                   Format format) {
    Accept();
    Number number = 0;
    if (!TryParse(std::wstring(value), number, parse)) {
        return Refuse(kTextNotWholeNumber, {});
    }
    if (number < min || number > max) {
        return Refuse(kTextNumericRange, {{L"{min}", format(min)}, {L"{max}", format(max)}});
    }
    // A step counts from 0; a step of 0 (or a negative one) asks for no divisibility.
    if (step > 0 && number % step != 0) {
        return Refuse(kTextNotDivisible, {{L"{step}", format(step)}});
    }
    return true;
}

bool CValidatorNumericRange::Validate(std::wstring_view value) {
    return ValidateWhole(
        value, min_, max_, step_, [](const std::wstring& text) { return ParseInt64(text); }, FormatInt64);
}

bool CValidatorNumericRangeUnsigned::Validate(std::wstring_view value) {
    return ValidateWhole(
        value, min_, max_, step_, [](const std::wstring& text) { return ParseUInt64(text); }, FormatUInt64);
}

bool CValidatorNumericRange_double::Validate(std::wstring_view value) {
    Accept();
    double number = 0.0;
    if (!TryParse(std::wstring(value), number, [](const std::wstring& text) { return ParseDouble(text); })) {
        return Refuse(kTextNotFloatingNumber, {});
    }
    if (!(number >= min_ && number <= max_)) {
        return Refuse(kTextNumericRange, {{L"{min}", FormatDouble(min_)}, {L"{max}", FormatDouble(max_)}});
    }
    return true;
}
