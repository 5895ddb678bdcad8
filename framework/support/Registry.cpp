#include "framework/support/Registry.h"

#include <array>
#include <string_view>

#include "platform/win/Handles.h"

std::wstring ReadRegistryString(HKEY root, const std::wstring& subKey, const std::wstring& valueName) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return {};
    }
    const win::UniqueRegistryKey key(opened);
    // Room for the longest text and its terminator; a longer value does not fit and is not read.
    std::array<wchar_t, kLongestRegistryString + 1> buffer{};
    auto size = static_cast<DWORD>(sizeof buffer);
    if (RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS) {
        return {};
    }
    // The registry need not have stored a terminator: only the size it answered is text.
    std::wstring_view text(buffer.data(), size / sizeof(wchar_t));
    text = text.substr(0, text.find(L'\0'));
    if (text.size() > kLongestRegistryString) {
        return {};
    }
    return std::wstring(text);
}
