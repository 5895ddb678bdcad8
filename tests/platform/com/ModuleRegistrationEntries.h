#pragma once
// What the module's two registration scripts write under HKEY_CLASSES_ROOT, as RegistryTestRoot::Contents
// lists it: the class, its ProgIDs, its AppID, its type library and its control keys.

#include <set>
#include <string>

namespace tests {

inline constexpr wchar_t kModuleClassId[] = L"{48C285A2-3F31-4536-A87E-565148A6DC79}";
inline constexpr wchar_t kModuleTypeLibraryId[] = L"{645F06F5-4BB3-4FAC-9C1E-F3282C24BAFE}";
inline constexpr wchar_t kModuleAppId[] = L"{F8D3ECA5-4598-41FA-8DCE-C7188873E452}";

// The entries below the keys AppID and CLSID and the two ProgIDs, for the DLL at module.
std::set<std::wstring> ModuleRegistrationEntries(const std::wstring& module);

}  // namespace tests
