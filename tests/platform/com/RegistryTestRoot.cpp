#include "tests/platform/com/RegistryTestRoot.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace tests {

namespace {

constexpr std::array kRoots{
    std::pair{com::RegistryRoot::ClassesRoot, L"HKCR"},
    std::pair{com::RegistryRoot::CurrentUser, L"HKCU"},
    std::pair{com::RegistryRoot::LocalMachine, L"HKLM"},
    std::pair{com::RegistryRoot::Users, L"HKU"},
};

void Check(LSTATUS status, const char* what) {
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error(std::string(what) + " failed with " + std::to_string(status));
    }
}

win::UniqueRegistryKey Create(HKEY parent, std::wstring_view path) {
    HKEY key = nullptr;
    Check(RegCreateKeyExW(parent, std::wstring(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &key, nullptr),
          "RegCreateKeyExW");
    return win::UniqueRegistryKey(key);
}

// Test processes run side by side, so each root is named after its process and its place in it.
std::wstring UniquePath() {
    static std::atomic<unsigned> counter{0};
    wchar_t path[64];
    std::swprintf(path, std::size(path), L"Software\\RegistrarTest-%lu-%u", GetCurrentProcessId(), ++counter);
    return path;
}

std::wstring Describe(DWORD type, const std::vector<BYTE>& data) {
    constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
    constexpr unsigned kNibble = 4;
    constexpr BYTE kLowNibble = 0x0F;
    switch (type) {
        case REG_SZ: {
            std::wstring text(data.size() / sizeof(wchar_t), L'\0');
            std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(text.size() * sizeof(wchar_t)),
                      reinterpret_cast<BYTE*>(text.data()));
            if (!text.empty() && text.back() == L'\0') {
                text.pop_back();
            }
            return L"s:" + text;
        }
        case REG_DWORD: {
            DWORD number = 0;
            std::copy(data.begin(), data.begin() + sizeof number, reinterpret_cast<BYTE*>(&number));
            return L"d:" + std::to_wstring(number);
        }
        case REG_BINARY: {
            std::wstring text = L"b:";
            for (const BYTE byte : data) {
                text += kHexDigits[byte >> kNibble];
                text += kHexDigits[byte & kLowNibble];
            }
            return text;
        }
        default: return L"type " + std::to_wstring(type);
    }
}

void Collect(HKEY key, const std::wstring& path, std::set<std::wstring>& lines) {
    constexpr DWORD kLongestName = 16384;
    std::vector<wchar_t> name(kLongestName);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = kLongestName;
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        std::vector<BYTE> data(size);
        const std::wstring valueName(name.data(), nameLength);
        Check(RegQueryValueExW(key, valueName.c_str(), nullptr, &type, data.data(), &size),
              "RegQueryValueExW");
        lines.insert(path + L"|" + (valueName.empty() ? L"@" : valueName) + L"=" + Describe(type, data));
    }
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = kLongestName;
        if (RegEnumKeyExW(key, index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        const std::wstring subkeyName(name.data(), nameLength);
        std::wstring subkeyPath = path;
        if (!subkeyPath.empty()) {
            subkeyPath += L'\\';
        }
        subkeyPath += subkeyName;
        lines.insert(subkeyPath);
        HKEY subkey = nullptr;
        Check(RegOpenKeyExW(key, subkeyName.c_str(), 0, KEY_READ, &subkey), "RegOpenKeyExW");
        const win::UniqueRegistryKey opened(subkey);
        Collect(opened.Get(), subkeyPath, lines);
    }
}

}  // namespace

RegistryTestRoot::RegistryTestRoot() : path_(UniquePath()), base_(Create(HKEY_CURRENT_USER, path_)) {
    for (const auto& [root, name] : kRoots) {
        roots_.emplace(root, Create(base_.Get(), name));
    }
}

RegistryTestRoot::~RegistryTestRoot() {
    roots_.clear();
    base_.Reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
}

HKEY RegistryTestRoot::Get(com::RegistryRoot root) const {
    return roots_.at(root).Get();
}

void RegistryTestRoot::Redirect(com::Registrar& registrar) const {
    for (const auto& [root, key] : roots_) {
        registrar.RedirectRoot(root, key.Get());
    }
}

std::set<std::wstring> RegistryTestRoot::Contents(com::RegistryRoot root) const {
    std::set<std::wstring> lines;
    Collect(Get(root), {}, lines);
    return lines;
}

void RegistryTestRoot::CreateKey(std::wstring_view path) const {
    Create(Get(), path);
}

void RegistryTestRoot::WriteText(std::wstring_view path, std::wstring_view name,
                                 std::wstring_view text) const {
    const win::UniqueRegistryKey key = Create(Get(), path);
    const std::wstring value(text);
    Check(RegSetValueExW(key.Get(), std::wstring(name).c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
          "RegSetValueExW");
}

void RegistryTestRoot::DeleteValue(std::wstring_view path, std::wstring_view name) const {
    const win::UniqueRegistryKey key = Create(Get(), path);
    Check(RegDeleteValueW(key.Get(), std::wstring(name).c_str()), "RegDeleteValueW");
}

}  // namespace tests
