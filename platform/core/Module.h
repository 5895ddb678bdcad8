#pragma once
#include <windows.h>

#include <string>

namespace platform {

// The module (DLL or program) whose code calls this.
HMODULE ThisModule() noexcept;

// The full file name of a module, whatever its length; empty when the system does not know it.
std::wstring ModuleFileName(HMODULE module);

// An icon of this module's resources, size pixels square; null when there is none. The caller destroys it.
HICON LoadModuleIcon(int id, int size) noexcept;

}  // namespace platform
