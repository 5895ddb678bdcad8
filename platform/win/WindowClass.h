#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace win {

// A window class registered by this module: either one of its own or a superclass of a system class
// ("EDIT", "STATIC", "BUTTON", "COMBOBOX", ...). Classes are registered on first use under generated names
// and unregistered when the module unloads.
class WindowClass {
public:
    struct OwnClassStyle {
        UINT style = CS_DBLCLKS;
        LPCWSTR cursor = IDC_ARROW;
        HBRUSH background = nullptr;
    };

    // Our own class, identified by key, with DefWindowProc behind it.
    static const WindowClass& Own(std::wstring_view key, const OwnClassStyle& style);
    static const WindowClass& Own(std::wstring_view key) { return Own(key, OwnClassStyle{}); }
    // A superclass of the named system class, which keeps handling what our objects leave unhandled.
    static const WindowClass& Superclass(std::wstring_view systemClass);

    const std::wstring& Name() const noexcept { return name_; }
    WNDPROC BaseProcedure() const noexcept { return base_; }

    // Offset of the two pointers this module keeps in each window of its classes: the object, then the
    // base procedure. They sit after the base class's own extra bytes.
    int ExtraOffset() const noexcept { return extraOffset_; }

    WindowClass(std::wstring name, WNDPROC base, int extraOffset)
        : name_(std::move(name)), base_(base), extraOffset_(extraOffset) {}

private:
    std::wstring name_;
    WNDPROC base_;
    int extraOffset_;
};

// The bytes appended to each window of our classes.
constexpr int kClassExtraBytes = 2 * static_cast<int>(sizeof(LONG_PTR));

}  // namespace win
