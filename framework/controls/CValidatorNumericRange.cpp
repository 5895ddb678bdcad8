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

bool CValidatorNumericRange::Validate(const VARIANT& value) {
    Accept();
    std::int64_t number = 0;
    if (!TryParse(ValueText(value), number, [](const std::wstring& text) { return ParseInt64(text); })) {
        return Refuse(kTextNotWholeNumber, {});
    }
    if (number < min_ || number > max_) {
        return Refuse(kTextNumericRange, {{L"{min}", FormatInt64(min_)}, {L"{max}", FormatInt64(max_)}});
    }
    if (step_ > 0 && number % step_ != 0) {
        return Refuse(kTextNotDivisible, {{L"{step}", FormatInt64(step_)}});
    }
    return true;
}

bool CValidatorNumericRangeUnsigned::Validate(const VARIANT& value) {
    Accept();
    std::uint64_t number = 0;
    if (!TryParse(ValueText(value), number, [](const std::wstring& text) { return ParseUInt64(text); })) {
        return Refuse(kTextNotWholeNumber, {});
    }
    if (number < min_ || number > max_) {
        return Refuse(kTextNumericRange, {{L"{min}", FormatUInt64(min_)}, {L"{max}", FormatUInt64(max_)}});
    }
    if (step_ != 0 && number % step_ != 0) {
        return Refuse(kTextNotDivisible, {{L"{step}", FormatUInt64(step_)}});
    }
    return true;
}

bool CValidatorNumericRange_double::Validate(const VARIANT& value) {
    Accept();
    double number = 0.0;
    if (!TryParse(ValueText(value), number, [](const std::wstring& text) { return ParseDouble(text); })) {
        return Refuse(kTextNotFloatingNumber, {});
    }
    if (!(number >= min_ && number <= max_)) {
        return Refuse(kTextNumericRange, {{L"{min}", FormatDouble(min_)}, {L"{max}", FormatDouble(max_)}});
    }
    return true;
}
