#pragma once
#include <windows.h>

#include <string>

// The room, in wide characters, that ReadRegistryString reads a value into, its terminator included.
inline constexpr std::size_t kRegistryStringCapacity = 255;

// The text of the value valueName of root\subKey, read whatever the value's registry type; the empty text
// when the key or value is missing or the value, terminator and all, does not fit kRegistryStringCapacity.
// A value stored without a terminator is read up to its size and no further.
std::wstring ReadRegistryString(HKEY root, const std::wstring& subKey, const std::wstring& valueName);
