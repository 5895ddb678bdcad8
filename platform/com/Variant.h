#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace com {

// Sole owner of one VARIANT.
class Variant {
public:
    Variant() noexcept { VariantInit(&value_); }
    explicit Variant(std::wstring_view text);
    // A literal is text, not the Boolean its pointer would otherwise convert to.
    explicit Variant(const wchar_t* text) : Variant(std::wstring_view(text != nullptr ? text : L"")) {}
    explicit Variant(long number) noexcept;
    explicit Variant(bool flag) noexcept;
    ~Variant() { Reset(); }
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    // A deep copy (VariantCopy); raises on failure.
    static Variant Copy(const VARIANT& source);

    const VARIANT& Get() const noexcept { return value_; }
    VARIANT* Out() noexcept;
    void Reset() noexcept;
    VARTYPE Type() const noexcept { return value_.vt; }

private:
    VARIANT value_;
};

// The automation conversion to text: a BSTR as it is, anything else through VariantChangeTypeEx to VT_BSTR
// with the invariant locale, so that the host's settings do not change what a number reads as. Raises
// com::Error when the value has no text form (VT_NULL, objects without a default value, arrays).
std::wstring ToText(const VARIANT& value);

}  // namespace com
