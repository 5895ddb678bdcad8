#pragma once
// A registration script in the text format of COM servers, parsed into a tree of keys and values:
//
//     HKCR { NoRemove CLSID { ForceRemove {clsid} = s 'Name' { InprocServer32 = s '%MODULE%' } } }
//
// The tree keeps its strings as written, %NAME% replacements included; the registrar fills them in when
// it applies the script, so that a replacement value is never read as script syntax.

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com {

// A script that does not follow the format, or whose tree the registry cannot hold.
inline constexpr HRESULT kScriptSyntaxError =
    MAKE_HRESULT(SEVERITY_ERROR, FACILITY_WIN32, ERROR_INVALID_DATA);
// A %NAME% for which the caller gave no value.
inline constexpr HRESULT kUnknownReplacement = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_WIN32, ERROR_NOT_FOUND);

// Values for the %NAME% replacements of a script; names are matched exactly.
using Replacements = std::map<std::wstring, std::wstring, std::less<>>;

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// What registration and unregistration do with a key besides its own values and subkeys.
enum class KeyRule {
    Normal,       // created on register; removed on unregister once nothing else is left in it
    NoRemove,     // created on register; never removed
    ForceRemove,  // replaced with its whole subtree on register; removed with its subtree on unregister
    Delete,       // removed with its subtree on register; left alone on unregister
};

enum class ScriptValueType { String, Number, Binary };

struct ScriptValue {
    ScriptValueType type = ScriptValueType::String;
    std::wstring text;  // as written: quotes undone, replacements not yet made
};

struct NamedScriptValue {
    std::wstring name;
    ScriptValue value;
};

struct ScriptKey {
    KeyRule rule = KeyRule::Normal;
    std::wstring name;
    std::optional<ScriptValue> defaultValue;
    std::vector<NamedScriptValue> values;
    std::vector<ScriptKey> subkeys;
};

struct ScriptRootKey {
    RegistryRoot root = RegistryRoot::ClassesRoot;
    std::vector<ScriptKey> keys;
};

class RegistrationScript {
public:
    // Throws com::Error(kScriptSyntaxError) for text that does not follow the format.
    static RegistrationScript Parse(std::wstring_view text);

    const std::vector<ScriptRootKey>& Roots() const noexcept { return roots_; }

private:
    std::vector<ScriptRootKey> roots_;
};

// The text with each %NAME% replaced by its value and each %% by one percent sign. Values are inserted as
// they are, never scanned again. Throws kUnknownReplacement, or kScriptSyntaxError for a lone percent sign.
std::wstring ExpandReplacements(std::wstring_view text, const Replacements& replacements);

// The number of a d value: decimal, or hexadecimal after 0x, up to 32 bits. Throws kScriptSyntaxError.
DWORD ParseScriptNumber(std::wstring_view text);

// The bytes of a b value, two hexadecimal digits each. Throws kScriptSyntaxError.
std::vector<BYTE> ParseScriptBytes(std::wstring_view text);

}  // namespace com
