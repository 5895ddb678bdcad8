#pragma once
#include <windows.h>

#include <string>

namespace platform {

// The module (DLL or program) whose code calls this.
HMODULE ThisModule() noexcept;

// The full file name of a module, whatever its length; empty when the system does not know it.
std::wstring ModuleFileName(HMODULE module);

}  // namespace platform
