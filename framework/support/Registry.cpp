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
    // A value that does not fit is not read at all.
    std::array<wchar_t, kRegistryStringCapacity> buffer{};
    auto size = static_cast<DWORD>(sizeof buffer);
    if (RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS) {
        return {};
    }
    // The registry need not have stored a terminator: only the size it answered is text.
    std::wstring_view text(buffer.data(), size / sizeof(wchar_t));
    return std::wstring(text.substr(0, text.find(L'\0')));
}
