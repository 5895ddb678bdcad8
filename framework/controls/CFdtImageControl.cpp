#include "framework/controls/CFdtImageControl.h"

#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/WindowPlacement.h"
#include "platform/core/Module.h"
#include "platform/win/StaticIcon.h"

namespace {
constexpr DWORD kImageStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP;
// A resource id names a resource by its low word.
constexpr unsigned kResourceNumberMask = 0xFFFF;
}  // namespace

CFdtImageControl::CFdtImageControl(int controlId, IApplicationView* hostView, IUIController* controller)
    : CFdtControlBase(controlId, hostView, controller, false) {}

CFdtImageControl::~CFdtImageControl() {
    // The window goes before the bitmap it shows.
    DestroyWindowNow();
}

void CFdtImageControl::SetSize(int width, int height) noexcept {
    width_ = width;
    height_ = height;
    ownSize_ = width == 0 || height == 0;
}

HBITMAP CFdtImageControl::LoadBitmap() const {
    const int cx = ownSize_ ? 0 : width_;
    const int cy = ownSize_ ? 0 : height_;
    const UINT sizing = ownSize_ ? LR_DEFAULTSIZE : 0;
    if (!imagePath_.empty()) {
        return static_cast<HBITMAP>(LoadImageW(nullptr, imagePath_.c_str(), IMAGE_BITMAP, cx, cy,
                                               LR_LOADFROMFILE | LR_CREATEDIBSECTION | sizing));
    }
    const auto number = static_cast<WORD>(static_cast<unsigned>(resourceId_) & kResourceNumberMask);
    return static_cast<HBITMAP>(LoadImageW(platform::ThisModule(), MAKEINTRESOURCEW(number), IMAGE_BITMAP, cx,
                                           cy, LR_CREATEDIBSECTION | sizing));
}

void CFdtImageControl::Create() {
    win::UniqueBitmap loaded(LoadBitmap());
    if (!loaded) {
        return;
    }
    if (ownSize_) {
        BITMAP description{};
        GetObjectW(loaded.Get(), sizeof description, &description);
        width_ = description.bmWidth;
        height_ = description.bmHeight;
    }
    if (!IsWindow()) {
        const HWND parent = HostWindow();
        Window::Create(win::WindowClass::Superclass(L"STATIC"), {parent, RECT{}, kImageStyle, 0, L"", 0});
    }
    // The window shows the new bitmap before the one it replaces is deleted.
    win::ShowBitmap(Hwnd(), loaded.Get(), bitmap_.Get());
    bitmap_ = std::move(loaded);
}

void CFdtImageControl::UpdateEnableState() {
    if (IsWindow()) {
        EnableWindow(Hwnd(), IsEditable() ? TRUE : FALSE);
    }
}

SIZE CFdtImageControl::GetSize() {
    return WindowSize(Hwnd());
}

POINT CFdtImageControl::GetPosition() {
    return WindowPosition(Hwnd(), HostWindow());
}

void CFdtImageControl::SetLocation(int x, int y) {
    MoveWindowTo(Hwnd(), x, y);
}

win::Result CFdtImageControl::OnMessage(const win::Message& message) {
    if (message.id == WM_DESTROY) {
        // Whatever destroys the window, a copy it made of the bitmap goes with it.
        win::ShowBitmap(Hwnd(), nullptr, bitmap_.Get());
        return win::NotHandled();
    }
    if (message.id == WM_LBUTTONUP && controller_ != nullptr && actionId_ != kNoAction) {
        CActionEventImpl event(actionId_);
        // The handler may remove the view and this picture; nothing here is touched after it returns.
        controller_->RaiseEvent(&event);
        return win::Handled(0);
    }
    return win::NotHandled();
}
