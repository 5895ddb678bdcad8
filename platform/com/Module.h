#pragma once
#include <windows.h>

namespace com {

// The lock count of this COM server: live objects that count and LockServer calls. DllCanUnloadNow
// answers S_OK only at zero.
class Module {
public:
    static void Lock() noexcept;
    static void Unlock() noexcept;
    static long LockCount() noexcept;
};

// Holds one lock on the module for its lifetime; a member of each object that keeps the DLL loaded.
class ModuleLock {
public:
    ModuleLock() noexcept { Module::Lock(); }
    ~ModuleLock() { Module::Unlock(); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
};

}  // namespace com
