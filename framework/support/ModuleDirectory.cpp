#include "framework/support/ModuleDirectory.h"

#include "platform/core/Module.h"

namespace {

// GetFullPathName, with as long a buffer as it asks for; the name itself when that fails.
std::wstring FullPath(const std::wstring& name) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return name;
        }
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);  // the size it needs, terminator included
    }
}

}  // namespace

std::wstring GetModuleDirectory(HMODULE module) {
    const std::wstring file = platform::ModuleFileName(module);
    if (file.empty()) {
        return {};
    }
    std::wstring directory = FullPath(file);
    const std::size_t separator = directory.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return {};
    }
    directory.resize(separator + 1);
    return directory;
}
