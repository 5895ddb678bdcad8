#pragma once
// Registration scripts carried as resources of type "REGISTRY".

#include <windows.h>

#include <string>
#include <string_view>

namespace com {

// The bytes of a script as text: UTF-16 after its byte-order mark (either order), else UTF-8 (with or
// without its mark) when the bytes are valid UTF-8, else the system's ANSI code page. Padding zeros at the
// end are dropped. Throws kScriptSyntaxError for UTF-16 of an odd length.
std::wstring DecodeRegistrationText(std::string_view bytes);

// The text of the script resource id of a module; throws com::Error with the loader's code when the module
// holds no such resource.
std::wstring LoadRegistrationResource(HMODULE module, UINT id);

}  // namespace com
