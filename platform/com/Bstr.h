#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace com {

// Sole owner of one BSTR. Text inside the system is std::wstring; a Bstr exists only where COM is called.
class Bstr {
public:
    Bstr() noexcept = default;
    explicit Bstr(std::wstring_view text);
    ~Bstr() { Reset(); }
    Bstr(Bstr&& other) noexcept : value_(other.Detach()) {}
    Bstr& operator=(Bstr&& other) noexcept;
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    // Takes ownership of a BSTR handed out by someone else.
    static Bstr Adopt(BSTR value) noexcept;

    BSTR Get() const noexcept { return value_; }
    // Frees what is held and answers the address for an [out] parameter.
    BSTR* Out() noexcept;
    BSTR Detach() noexcept;
    void Reset() noexcept;

    std::size_t Length() const noexcept { return value_ == nullptr ? 0 : SysStringLen(value_); }
    std::wstring_view View() const noexcept { return {value_ == nullptr ? L"" : value_, Length()}; }
    std::wstring Str() const { return std::wstring(View()); }

private:
    BSTR value_ = nullptr;
};

// A new BSTR for an [out] parameter; the caller frees it.
BSTR AllocString(std::wstring_view text);

// A BSTR argument as text; a null BSTR is the empty text.
inline std::wstring ToText(BSTR value) {
    return value == nullptr ? std::wstring() : std::wstring(value, SysStringLen(value));
}

}  // namespace com
