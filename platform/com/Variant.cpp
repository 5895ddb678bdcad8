/*
 * Fills, moves, copies and clears the single VARIANT that a Variant owns, and converts a VARIANT
 * to text. value_ is left initialised after each operation, since the destructor clears it through
 * Reset.
 */
#include "platform/com/Variant.h"

#include <utility>

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"

namespace com {

Variant::Variant(std::wstring_view text) {
    VariantInit(&value_);
    value_.bstrVal = AllocString(text);
    value_.vt = VT_BSTR;
}

Variant::Variant(long number) noexcept {
    VariantInit(&value_);
    value_.vt = VT_I4;
    value_.lVal = number;
}

Variant::Variant(bool flag) noexcept {
    VariantInit(&value_);
    value_.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the flag cannot simply be assigned.
    value_.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(Variant&& other) noexcept : value_(other.value_) {
    // The source is emptied without being cleared: its string or interface now belongs to this
    // object and must not be released twice.
    VariantInit(&other.value_);
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        Reset();
        value_ = other.value_;
        VariantInit(&other.value_);
    }
    return *this;
}

Variant Variant::Copy(const VARIANT& source) {
    Variant copy;
    ThrowIfFailed(VariantCopy(&copy.value_, const_cast<VARIANT*>(&source)));
    return copy;
}

VARIANT* Variant::Out() noexcept {
    // Whoever fills the VARIANT overwrites it without freeing the old content.
    Reset();
    return &value_;
}

void Variant::Reset() noexcept {
    VariantClear(&value_);
    VariantInit(&value_);
}

std::wstring ToText(const VARIANT& value) {
    if (value.vt == VT_BSTR) {
        return ToText(value.bstrVal);
    }
    Variant text;
    ThrowIfFailed(
        VariantChangeTypeEx(text.Out(), const_cast<VARIANT*>(&value), LOCALE_INVARIANT, 0, VT_BSTR));
    return ToText(text.Get().bstrVal);
}

}  // namespace com
