#pragma once
// Applies registration scripts to the registry: register writes what a script describes, unregister removes
// exactly that again. A script is parsed and its replacements made in full before the first write, so a
// faulty script changes nothing.

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/com/RegistrationScript.h"

namespace com {

class Registrar {
public:
    // Writes to the system's predefined roots until RedirectRoot says otherwise.
    Registrar();

    // The value of %name% in every script this registrar applies; a later value replaces an earlier one.
    void AddReplacement(std::wstring name, std::wstring value);

    // Applies the keys of a root under key instead (tests give a key of their own). The key stays the
    // caller's and must stay open while scripts are applied.
    void RedirectRoot(RegistryRoot root, HKEY key);

    // Answer S_OK, kScriptSyntaxError, kUnknownReplacement or the registry's error. Registration stops at
    // the first failing write; unregistration takes a missing key or value as already removed.
    HRESULT Register(std::wstring_view script) const noexcept;
    HRESULT Unregister(std::wstring_view script) const noexcept;

    // The same for a resource of type "REGISTRY" of a module.
    HRESULT RegisterResource(HMODULE module, UINT id) const noexcept;
    HRESULT UnregisterResource(HMODULE module, UINT id) const noexcept;

private:
    Replacements replacements_;
    std::map<RegistryRoot, HKEY> roots_;
};

}  // namespace com
