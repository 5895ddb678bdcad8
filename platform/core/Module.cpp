#include "platform/core/Module.h"

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's own name for the image it puts us in
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace platform {

HMODULE ThisModule() noexcept {
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

HICON LoadModuleIcon(int id, int size) noexcept {
    return static_cast<HICON>(LoadImageW(ThisModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

std::wstring ModuleFileName(HMODULE module) {
    // A full path may run to 32,767 characters; grow until it fits.
    constexpr DWORD kLongestPath = 32768;
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        if (name.size() >= kLongestPath) {
            return {};
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace platform
