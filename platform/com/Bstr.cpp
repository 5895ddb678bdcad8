#include "platform/com/Bstr.h"

#include <limits>

#include "platform/com/ComError.h"

namespace com {

BSTR AllocString(std::wstring_view text) {
    if (text.size() > std::numeric_limits<UINT>::max() / sizeof(wchar_t)) {
        Throw(E_OUTOFMEMORY);
    }
    BSTR value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (value == nullptr) {
        Throw(E_OUTOFMEMORY);
    }
    return value;
}

Bstr::Bstr(std::wstring_view text) : value_(AllocString(text)) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    if (this != &other) {
        Reset();
        value_ = other.Detach();
    }
    return *this;
}

Bstr Bstr::Adopt(BSTR value) noexcept {
    Bstr result;
    result.value_ = value;
    return result;
}

BSTR* Bstr::Out() noexcept {
    Reset();
    return &value_;
}

BSTR Bstr::Detach() noexcept {
    BSTR value = value_;
    value_ = nullptr;
    return value;
}

void Bstr::Reset() noexcept {
    if (value_ != nullptr) {
        SysFreeString(value_);
        value_ = nullptr;
    }
}

}  // namespace com
