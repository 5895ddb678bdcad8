#include "platform/com/Registrar.h"

#include <utility>
#include <vector>

#include "platform/com/Guard.h"
#include "platform/com/RegistrationResource.h"
#include "platform/win/Handles.h"

namespace com {

namespace {

// A script with its replacements made and each value in the form the registry stores it.
struct Value {
    std::wstring name;  // empty for the key's default value
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct Key {
    KeyRule rule = KeyRule::Normal;
    std::wstring name;
    std::vector<Value> values;
    std::vector<Key> subkeys;
};

struct Root {
    HKEY key = nullptr;
    std::vector<Key> keys;
};

constexpr REGSAM kKeyAccess = KEY_READ | KEY_WRITE | DELETE;

void Check(LSTATUS status) {
    if (status != ERROR_SUCCESS) {
        Throw(HRESULT_FROM_WIN32(status));
    }
}

bool IsMissing(LSTATUS status) noexcept {
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND;
}

void CheckUnlessMissing(LSTATUS status) {
    if (!IsMissing(status)) {
        Check(status);
    }
}

Value Resolve(std::wstring name, const ScriptValue& value, const Replacements& replacements) {
    const std::wstring text = ExpandReplacements(value.text, replacements);
    switch (value.type) {
        case ScriptValueType::String: {
            const auto* first = reinterpret_cast<const BYTE*>(text.c_str());
            return {std::move(name), REG_SZ, {first, first + (text.size() + 1) * sizeof(wchar_t)}};
        }
        case ScriptValueType::Number: {
            const DWORD number = ParseScriptNumber(text);
            const auto* first = reinterpret_cast<const BYTE*>(&number);
            return {std::move(name), REG_DWORD, {first, first + sizeof number}};
        }
        case ScriptValueType::Binary: return {std::move(name), REG_BINARY, ParseScriptBytes(text)};
    }
    Throw(E_UNEXPECTED);
}

Key Resolve(const ScriptKey& scriptKey, const Replacements& replacements) {
    Key key{scriptKey.rule, ExpandReplacements(scriptKey.name, replacements), {}, {}};
    // A name that comes out empty would stand for the parent key itself.
    if (key.name.empty()) {
        Throw(kScriptSyntaxError);
    }
    if (scriptKey.defaultValue) {
        key.values.push_back(Resolve({}, *scriptKey.defaultValue, replacements));
    }
    for (const NamedScriptValue& value : scriptKey.values) {
        key.values.push_back(
            Resolve(ExpandReplacements(value.name, replacements), value.value, replacements));
    }
    for (const ScriptKey& subkey : scriptKey.subkeys) {
        key.subkeys.push_back(Resolve(subkey, replacements));
    }
    return key;
}

std::vector<Root> Prepare(std::wstring_view text, const Replacements& replacements,
                          const std::map<RegistryRoot, HKEY>& roots) {
    const RegistrationScript script = RegistrationScript::Parse(text);
    std::vector<Root> prepared;
    for (const ScriptRootKey& scriptRoot : script.Roots()) {
        Root root{roots.at(scriptRoot.root), {}};
        for (const ScriptKey& key : scriptRoot.keys) {
            root.keys.push_back(Resolve(key, replacements));
        }
        prepared.push_back(std::move(root));
    }
    return prepared;
}

void DeleteTree(HKEY parent, const std::wstring& name) {
    CheckUnlessMissing(RegDeleteTreeW(parent, name.c_str()));
}

void RegisterKey(HKEY parent, const Key& key) {
    if (key.rule == KeyRule::ForceRemove || key.rule == KeyRule::Delete) {
        DeleteTree(parent, key.name);
    }
    if (key.rule == KeyRule::Delete) {
        return;
    }
    HKEY created = nullptr;
    Check(RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kKeyAccess, nullptr,
                          &created, nullptr));
    const win::UniqueRegistryKey opened(created);
    for (const Value& value : key.values) {
        Check(RegSetValueExW(opened.Get(), value.name.c_str(), 0, value.type, value.data.data(),
                             static_cast<DWORD>(value.data.size())));
    }
    for (const Key& subkey : key.subkeys) {
        RegisterKey(opened.Get(), subkey);
    }
}

bool IsEmpty(HKEY key) {
    DWORD subkeys = 0;
    DWORD values = 0;
    Check(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                           nullptr, nullptr, nullptr));
    return subkeys == 0 && values == 0;
}

// Takes away what RegisterKey wrote; what others added to a key keeps it in place.
void UnregisterKey(HKEY parent, const Key& key) {
    if (key.rule == KeyRule::Delete) {
        return;
    }
    if (key.rule == KeyRule::ForceRemove) {
        DeleteTree(parent, key.name);
        return;
    }
    HKEY found = nullptr;
    const LSTATUS status = RegOpenKeyExW(parent, key.name.c_str(), 0, kKeyAccess, &found);
    if (IsMissing(status)) {
        return;
    }
    Check(status);
    win::UniqueRegistryKey opened(found);
    for (const Key& subkey : key.subkeys) {
        UnregisterKey(opened.Get(), subkey);
    }
    for (const Value& value : key.values) {
        CheckUnlessMissing(RegDeleteValueW(opened.Get(), value.name.c_str()));
    }
    if (key.rule == KeyRule::NoRemove || !IsEmpty(opened.Get())) {
        return;
    }
    opened.Reset();
    CheckUnlessMissing(RegDeleteKeyW(parent, key.name.c_str()));
}

}  // namespace

Registrar::Registrar()
    : roots_{{RegistryRoot::ClassesRoot, HKEY_CLASSES_ROOT},
             {RegistryRoot::CurrentUser, HKEY_CURRENT_USER},
             {RegistryRoot::LocalMachine, HKEY_LOCAL_MACHINE},
             {RegistryRoot::Users, HKEY_USERS}} {}

void Registrar::AddReplacement(std::wstring name, std::wstring value) {
    replacements_.insert_or_assign(std::move(name), std::move(value));
}

void Registrar::RedirectRoot(RegistryRoot root, HKEY key) {
    roots_[root] = key;
}

HRESULT Registrar::Register(std::wstring_view script) const noexcept {
    return Guard([&] {
        for (const Root& root : Prepare(script, replacements_, roots_)) {
            for (const Key& key : root.keys) {
                RegisterKey(root.key, key);
            }
        }
    });
}

HRESULT Registrar::Unregister(std::wstring_view script) const noexcept {
    return Guard([&] {
        for (const Root& root : Prepare(script, replacements_, roots_)) {
            for (const Key& key : root.keys) {
                UnregisterKey(root.key, key);
            }
        }
    });
}

HRESULT Registrar::RegisterResource(HMODULE module, UINT id) const noexcept {
    return Guard([&] { return Register(LoadRegistrationResource(module, id)); });
}

HRESULT Registrar::UnregisterResource(HMODULE module, UINT id) const noexcept {
    return Guard([&] { return Unregister(LoadRegistrationResource(module, id)); });
}

}  // namespace com
