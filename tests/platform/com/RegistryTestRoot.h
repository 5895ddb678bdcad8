#pragma once
// A key of the test's own under HKCU\Software that stands in for the four registry roots, so that
// registration tests never write into the real ones. It is deleted with everything in it at the end.

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/com/Registrar.h"
#include "platform/win/Handles.h"

namespace tests {

class RegistryTestRoot {
public:
    RegistryTestRoot();
    ~RegistryTestRoot();
    RegistryTestRoot(const RegistryTestRoot&) = delete;
    RegistryTestRoot& operator=(const RegistryTestRoot&) = delete;

    HKEY Get(com::RegistryRoot root = com::RegistryRoot::ClassesRoot) const;
    void Redirect(com::Registrar& registrar) const;

    // Everything under a stand-in root, one line per key ("A\B") and per value ("A\B|Name=s:text",
    // "A\B|@=d:42" for the default value; s, d and b for text, number and hexadecimal bytes).
    std::set<std::wstring> Contents(com::RegistryRoot root = com::RegistryRoot::ClassesRoot) const;

    // What someone else puts into the registry: a key (and its parents), a text value.
    void CreateKey(std::wstring_view path) const;
    void WriteText(std::wstring_view path, std::wstring_view name, std::wstring_view text) const;
    void DeleteValue(std::wstring_view path, std::wstring_view name) const;

private:
    std::wstring path_;
    win::UniqueRegistryKey base_;
    std::map<com::RegistryRoot, win::UniqueRegistryKey> roots_;
};

}  // namespace tests
