#pragma once
#include <windows.h>

#include <string>

// The full path of the folder that holds module, with its trailing backslash; paths of any length. The
// empty text when the system does not know the module.
std::wstring GetModuleDirectory(HMODULE module);
