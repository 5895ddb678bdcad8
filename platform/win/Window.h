#pragma once
// The window object behind every window of the system.
//
// A Window is bound to one window handle and is its window procedure. Messages go to OnMessage; what it
// leaves unhandled goes to the default procedure of the window's kind: DefWindowProc for our own classes,
// the system class for a superclass, the replaced procedure for a subclassed window, the dialog manager
// for a dialog. No exception leaves a procedure. A window object is held through platform::Owned, so that
// removing it during a dispatch destroys its window at once and frees it when the outermost handler
// has returned.

#include <windows.h>

#include "platform/core/DeferredDelete.h"
#include "platform/win/Message.h"
#include "platform/win/WindowClass.h"

namespace win {

struct CreateArgs {
    HWND parent = nullptr;
    RECT rect{};
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    LPCWSTR text = L"";
    UINT id = 0;
};

class Window {
public:
    Window() noexcept = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Hwnd() const noexcept { return window_; }
    // True while this object is bound to a window that exists.
    bool IsWindow() const noexcept { return window_ != nullptr && ::IsWindow(window_) != FALSE; }

    // Creates a window of one of our classes, bound to this object; null on failure.
    HWND Create(const WindowClass& windowClass, const CreateArgs& args);
    // Binds this object to an existing window by replacing its window procedure.
    bool Subclass(HWND window);
    // Puts the replaced procedure back and forgets the window (a subclassed window only).
    void Unsubclass() noexcept;
    // Destroys the bound window, if any. The object stays and may create a window again.
    void DestroyWindowNow() noexcept;
    // Called by platform::Retire: the window goes at once, the object later.
    void OnRetire() noexcept { DestroyWindowNow(); }

    // The object bound to a window of this module, or null.
    static Window* FromHandle(HWND window) noexcept;

    static LRESULT CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;

protected:
    // The message map. Handlers return Handled(value) or NotHandled(); derived classes chain to their base.
    virtual Result OnMessage(const Message& message);
    // After WM_NCDESTROY, with the window forgotten. The object may not be freed here.
    virtual void OnFinalMessage() noexcept {}
    // What an unhandled message gets. Dialogs answer 0 and let the dialog manager go on.
    virtual LRESULT DefaultProcedure(const Message& message) noexcept;

    // Binds a window created through the system's dialog manager (see Dialog).
    static Window*& CreatingWindow() noexcept;

private:
    friend class Dialog;
    enum class Binding { None, ClassExtra, Subclassed, Dialog };

    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT Route(const Message& message, bool& handled) noexcept;
    void Forget() noexcept;

    HWND window_ = nullptr;
    Binding binding_ = Binding::None;
    WNDPROC default_ = nullptr;
};

// Answers the parent's notification by sending it back to the child that sent it, when that child is a
// window of ours (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM, the scroll and item messages). The
// child receives Reflected(id); what it leaves unhandled gets DefWindowProc with the original id.
Result ReflectNotification(const Message& message) noexcept;

// The procedure that a window of ours runs with no object bound to it (before binding, after the object
// went): the base behaviour of its kind.
LRESULT CallUnbound(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;

}  // namespace win
