#include "platform/win/ModuleNames.h"

#include <cwchar>

#include "platform/core/Module.h"

namespace win {

namespace {

std::wstring& Prefix() {
    static std::wstring prefix;
    return prefix;
}

}  // namespace

void SetNamePrefix(std::wstring_view prefix) {
    Prefix() = prefix;
}

std::wstring ModuleScopedName(std::initializer_list<std::wstring_view> parts) {
    std::wstring name = Prefix();
    for (const std::wstring_view part : parts) {
        if (!name.empty()) {
            name += L'.';
        }
        name += part;
    }
    wchar_t module[24];
    swprintf(module, 24, L"%p", static_cast<void*>(platform::ThisModule()));
    return name + L'.' + module;
}

}  // namespace win
