#pragma once
// Owning handle types: each frees its handle with the one call that fits it.

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace win {

template <class Handle, class Traits>
class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Handle{}; }

    void Reset(Handle handle = Handle{}) noexcept {
        if (handle_ != Handle{}) {
            Traits::Close(handle_);
        }
        handle_ = handle;
    }
    [[nodiscard]] Handle Release() noexcept { return std::exchange(handle_, Handle{}); }

private:
    Handle handle_{};
};

struct GdiObjectTraits {
    static void Close(HGDIOBJ object) noexcept { DeleteObject(object); }
};
struct IconTraits {
    static void Close(HICON icon) noexcept { DestroyIcon(icon); }
};
struct ModuleTraits {
    static void Close(HMODULE module) noexcept { FreeLibrary(module); }
};
struct HookTraits {
    static void Close(HHOOK hook) noexcept { UnhookWindowsHookEx(hook); }
};
struct RegistryKeyTraits {
    static void Close(HKEY key) noexcept { RegCloseKey(key); }
};
struct ImageListTraits {
    static void Close(HIMAGELIST list) noexcept { ImageList_Destroy(list); }
};
struct WindowTraits {
    static void Close(HWND window) noexcept { DestroyWindow(window); }
};
struct KernelHandleTraits {
    static void Close(HANDLE handle) noexcept { CloseHandle(handle); }
};
struct MemoryDCTraits {
    static void Close(HDC dc) noexcept { DeleteDC(dc); }
};

using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits>;
using UniquePen = UniqueHandle<HPEN, GdiObjectTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueModule = UniqueHandle<HMODULE, ModuleTraits>;
using UniqueHook = UniqueHandle<HHOOK, HookTraits>;
using UniqueRegistryKey = UniqueHandle<HKEY, RegistryKeyTraits>;
using UniqueImageList = UniqueHandle<HIMAGELIST, ImageListTraits>;
// A window that no object of ours stands behind (a tooltip control, a plain static).
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;
// A device context made with CreateCompatibleDC.
using UniqueMemoryDC = UniqueHandle<HDC, MemoryDCTraits>;

// A device context taken with GetDC and given back with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A GDI object selected into a device context for the lifetime of the scope.
class SelectObjectScope {
public:
    SelectObjectScope(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectObjectScope() { SelectObject(dc_, previous_); }
    SelectObjectScope(const SelectObjectScope&) = delete;
    SelectObjectScope& operator=(const SelectObjectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace win
