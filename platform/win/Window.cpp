#include "platform/win/Window.h"

#include <string>

#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/Dialog.h"
#include "platform/win/LifetimeAnchor.h"
#include "platform/win/ModuleNames.h"

namespace win {

namespace {

thread_local Window* creating = nullptr;

const wchar_t* ObjectProperty() {
    static const std::wstring name = ModuleScopedName({L"Object"});
    return name.c_str();
}

const wchar_t* PreviousProperty() {
    static const std::wstring name = ModuleScopedName({L"Previous"});
    return name.c_str();
}

int ExtraOffset(HWND window) noexcept {
    return static_cast<int>(GetClassLongPtrW(window, GCL_CBWNDEXTRA)) - kClassExtraBytes;
}

bool IsReflected(UINT id) noexcept {
    if (id < kReflectedBase) {
        return false;
    }
    switch (id - kReflectedBase) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_PARENTNOTIFY:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_COMPAREITEM:
        case WM_DELETEITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: return true;
        default: return false;
    }
}

// The child a parent's notification comes from, or null when it comes from no child window.
HWND NotifyingChild(const Message& message) noexcept {
    switch (message.id) {
        case WM_COMMAND:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: return reinterpret_cast<HWND>(message.lParam);
        case WM_NOTIFY:
            return message.lParam != 0 ? reinterpret_cast<const NMHDR*>(message.lParam)->hwndFrom : nullptr;
        case WM_PARENTNOTIFY: {
            const UINT event = LOWORD(message.wParam);
            return event == WM_CREATE || event == WM_DESTROY ? reinterpret_cast<HWND>(message.lParam)
                                                             : nullptr;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
            return item != nullptr && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
        }
        case WM_MEASUREITEM: {
            const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(message.lParam);
            return item != nullptr && item->CtlType != ODT_MENU
                       ? GetDlgItem(message.window, static_cast<int>(item->CtlID))
                       : nullptr;
        }
        case WM_COMPAREITEM:
            return message.lParam != 0 ? reinterpret_cast<const COMPAREITEMSTRUCT*>(message.lParam)->hwndItem
                                       : nullptr;
        case WM_DELETEITEM:
            return message.lParam != 0 ? reinterpret_cast<const DELETEITEMSTRUCT*>(message.lParam)->hwndItem
                                       : nullptr;
        default: return nullptr;
    }
}

}  // namespace

Window*& Window::CreatingWindow() noexcept {
    return creating;
}

Window::~Window() {
    if (window_ == nullptr) {
        return;
    }
    if (binding_ == Binding::Subclassed) {
        Unsubclass();
        return;
    }
    // Unbind first: the messages of the destruction must not reach a half-destroyed object.
    const HWND window = window_;
    Forget();
    ::DestroyWindow(window);
}

HWND Window::Create(const WindowClass& windowClass, const CreateArgs& args) {
    if (window_ != nullptr) {
        return nullptr;
    }
    binding_ = Binding::ClassExtra;
    default_ = windowClass.BaseProcedure();
    creating = this;
    const RECT& r = args.rect;
    const HWND window = CreateWindowExW(args.exStyle, windowClass.Name().c_str(), args.text, args.style,
                                        r.left, r.top, r.right - r.left, r.bottom - r.top, args.parent,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(args.id)),
                                        platform::ThisModule(), nullptr);
    if (creating == this) {
        creating = nullptr;
    }
    if (window == nullptr) {
        Forget();
    }
    return window_;
}

bool Window::Subclass(HWND window) {
    if (window_ != nullptr || ::IsWindow(window) == FALSE) {
        return false;
    }
    SetPropW(window, ObjectProperty(), this);
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::SubclassProcedure)));
    if (previous == nullptr) {
        RemovePropW(window, ObjectProperty());
        return false;
    }
    SetPropW(window, PreviousProperty(), reinterpret_cast<HANDLE>(previous));
    window_ = window;
    binding_ = Binding::Subclassed;
    default_ = previous;
    return true;
}

void Window::Unsubclass() noexcept {
    if (binding_ != Binding::Subclassed || window_ == nullptr) {
        return;
    }
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window_, GWLP_WNDPROC));
    if (current == &Window::SubclassProcedure) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(default_));
        RemovePropW(window_, PreviousProperty());
    }
    // When another procedure was put over ours, ours stays and forwards; the property is removed with
    // the window.
    RemovePropW(window_, ObjectProperty());
    window_ = nullptr;
    binding_ = Binding::None;
    default_ = nullptr;
}

void Window::DestroyWindowNow() noexcept {
    if (window_ == nullptr) {
        return;
    }
    if (binding_ == Binding::Subclassed) {
        const HWND window = window_;
        Unsubclass();
        ::DestroyWindow(window);
        return;
    }
    if (!::DestroyWindow(window_)) {
        const HWND window = window_;
        Forget();
        ::DestroyWindow(window);
    }
}

Window* Window::FromHandle(HWND window) noexcept {
    if (window == nullptr) {
        return nullptr;
    }
    const auto procedure = GetWindowLongPtrW(window, GWLP_WNDPROC);
    if (procedure == reinterpret_cast<LONG_PTR>(&Window::Procedure)) {
        return reinterpret_cast<Window*>(GetWindowLongPtrW(window, ExtraOffset(window)));
    }
    if (procedure == reinterpret_cast<LONG_PTR>(&Window::SubclassProcedure)) {
        return static_cast<Window*>(GetPropW(window, ObjectProperty()));
    }
    constexpr ULONG_PTR kDialogClassAtom = 32770;
    if (GetClassLongPtrW(window, GCW_ATOM) == kDialogClassAtom) {
        return Dialog::FromDialogHandle(window);
    }
    return nullptr;
}

Result Window::OnMessage(const Message&) {
    return NotHandled();
}

LRESULT Window::DefaultProcedure(const Message& message) noexcept {
    return CallWindowProcW(default_ != nullptr ? default_ : DefWindowProcW, message.window, message.id,
                           message.wParam, message.lParam);
}

LRESULT Window::Route(const Message& message, bool& handled) noexcept {
    Result result;
    try {
        result = OnMessage(message);
    } catch (...) {
        platform::NoteDroppedException();
        result = NotHandled();
    }
    LRESULT value = result.value;
    handled = result.handled;
    if (!handled && IsReflected(message.id)) {
        value = DefWindowProcW(message.window, message.id - kReflectedBase, message.wParam, message.lParam);
        handled = true;
    } else if (!handled) {
        value = DefaultProcedure(message);
    }
    if (message.id == WM_NCDESTROY) {
        Forget();
        OnFinalMessage();
    }
    return value;
}

void Window::Forget() noexcept {
    if (window_ != nullptr) {
        switch (binding_) {
            case Binding::ClassExtra: SetWindowLongPtrW(window_, ExtraOffset(window_), 0); break;
            case Binding::Dialog: SetWindowLongPtrW(window_, DWLP_USER, 0); break;
            case Binding::Subclassed: Unsubclass(); return;
            case Binding::None: break;
        }
    }
    window_ = nullptr;
    binding_ = Binding::None;
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept {
    const int offset = ExtraOffset(window);
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, offset));
    if (self == nullptr && creating != nullptr && creating->binding_ == Binding::ClassExtra &&
        creating->window_ == nullptr) {
        self = std::exchange(creating, nullptr);
        self->window_ = window;
        SetWindowLongPtrW(window, offset, reinterpret_cast<LONG_PTR>(self));
        SetWindowLongPtrW(window, offset + static_cast<int>(sizeof(LONG_PTR)),
                          reinterpret_cast<LONG_PTR>(self->default_));
    }
    if (self == nullptr) {
        const auto base =
            reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, offset + static_cast<int>(sizeof(LONG_PTR))));
        return CallWindowProcW(base != nullptr ? base : DefWindowProcW, window, id, wParam, lParam);
    }
    const AnchorScope anchor(window);
    const platform::DispatchScope scope;
    bool handled = false;
    return self->Route({window, id, wParam, lParam}, handled);
}

LRESULT CALLBACK Window::SubclassProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept {
    auto* self = static_cast<Window*>(GetPropW(window, ObjectProperty()));
    if (self == nullptr) {
        const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, PreviousProperty()));
        if (id == WM_NCDESTROY) {
            RemovePropW(window, PreviousProperty());
        }
        return CallWindowProcW(previous != nullptr ? previous : DefWindowProcW, window, id, wParam, lParam);
    }
    const AnchorScope anchor(window);
    const platform::DispatchScope scope;
    bool handled = false;
    return self->Route({window, id, wParam, lParam}, handled);
}

Result ReflectNotification(const Message& message) noexcept {
    const HWND child = NotifyingChild(message);
    if (child == nullptr || child == message.window || Window::FromHandle(child) == nullptr) {
        return NotHandled();
    }
    return Handled(SendMessageW(child, Reflected(message.id), message.wParam, message.lParam));
}

}  // namespace win
