#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace win {

// The first part of every name this module gives to what it registers in the process (window classes,
// window properties). The module that registers them sets it once, before its first window; without it
// the names start with their kind.
void SetNamePrefix(std::wstring_view prefix);

// The prefix, the parts and this module's address, joined with dots: two modules, or two copies of one,
// never share a name.
std::wstring ModuleScopedName(std::initializer_list<std::wstring_view> parts);

}  // namespace win
