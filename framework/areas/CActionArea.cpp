#include "framework/areas/CActionArea.h"

#include <algorithm>

#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "platform/core/Module.h"
#include "platform/win/FittedText.h"
#include "resource.h"

namespace {

constexpr DWORD kButtonStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | BS_PUSHBUTTON;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 28;
// Each button starts this far after the one before it.
constexpr int kButtonPitch = 110;
// The caption (or picture) sits this far from the pane's top and left edges, and its height leaves as
// much free below it. Left-aligned buttons start this far from the left edge too.
constexpr int kMargin = 10;
// Room between the end of a caption and the first left-aligned button.
constexpr int kCaptionGap = 13;
// Measured text gets a little room so that its last glyph is not cut.
constexpr int kCaptionSlack = 3;
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_NOPREFIX;
// The buttons' control ids start here, clear of the dialog manager's IDOK and IDCANCEL, so that Enter on a
// focused button reaches that button and Escape none of them.
constexpr int kFirstControlId = 1000;

// The picture at another size, shrunk with half-tone averaging so that it does not lose its lines.
win::UniqueBitmap Scale(HBITMAP picture, SIZE from, SIZE to) {
    const win::WindowDC screen(nullptr);
    win::UniqueBitmap scaled(CreateCompatibleBitmap(screen.Get(), to.cx, to.cy));
    if (!scaled) {
        return scaled;
    }
    const win::UniqueMemoryDC source(CreateCompatibleDC(screen.Get()));
    const win::UniqueMemoryDC target(CreateCompatibleDC(screen.Get()));
    const win::SelectObjectScope selectSource(source.Get(), picture);
    const win::SelectObjectScope selectTarget(target.Get(), scaled.Get());
    SetStretchBltMode(target.Get(), HALFTONE);
    SetBrushOrgEx(target.Get(), 0, 0, nullptr);
    StretchBlt(target.Get(), 0, 0, to.cx, to.cy, source.Get(), 0, 0, from.cx, from.cy, SRCCOPY);
    return scaled;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}
int Width(const RECT& rect) {
    return rect.right - rect.left;
}

}  // namespace

CActionArea::CActionArea() = default;

CActionArea::~CActionArea() {
    DestroyWindowNow();
}

HWND CActionArea::Create(HWND parent) {
    return Dialog::Create(platform::ThisModule(), IDD_ACTION_AREA, parent);
}

win::Result CActionArea::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: {
            RECT window{};
            GetWindowRect(Hwnd(), &window);
            paneHeight_ = Height(window);
            captionHeight_ = paneHeight_ - 2 * kMargin;
            return win::Handled(TRUE);
        }
        case WM_SIZE: Layout(); return win::Handled(0);
        case WM_PAINT: OnPaint(); return win::Handled(0);
        case WM_PRINTCLIENT:
            // A container's picture of the control shows the caption too.
            PaintCaption(reinterpret_cast<HDC>(message.wParam));
            return win::Handled(0);
        case WM_COMMAND: {
            const HWND sender = reinterpret_cast<HWND>(message.lParam);
            if (HIWORD(message.wParam) != BN_CLICKED || sender == nullptr ||
                std::none_of(buttons_.begin(), buttons_.end(),
                             [&](const Button& button) { return button.window == sender; })) {
                return win::NotHandled();
            }
            OnButtonClicked(sender);
            return win::Handled(0);
        }
        case DM_GETDEFID: {
            // Enter presses the focused button, as Space does.
            const HWND focus = GetFocus();
            const bool ours = std::any_of(buttons_.begin(), buttons_.end(),
                                          [&](const Button& button) { return button.window == focus; });
            if (ours) {
                return win::Handled(MAKELONG(GetDlgCtrlID(focus), DC_HASDEFID));
            }
            return win::Handled(0);
        }
        case WM_HELP: {
            const auto* help = reinterpret_cast<const HELPINFO*>(message.lParam);
            if (controller_ != nullptr && help != nullptr) {
                controller_->ShowHelp(0, static_cast<int>(help->dwContextId));
            }
            return win::Handled(TRUE);
        }
        case WM_DESTROY: buttons_.clear(); return win::NotHandled();
        default: return Dialog::OnMessage(message);
    }
}

CActionArea::Button* CActionArea::Find(int id) {
    const auto found =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.id == id; });
    return found == buttons_.end() ? nullptr : &*found;
}

// The first control id that no button holds: ids stay as few as the buttons however often the pane is made
// again, and never run into the dialog manager's.
int CActionArea::FreeControlId() const {
    int id = kFirstControlId;
    while (std::any_of(buttons_.begin(), buttons_.end(),
                       [&](const Button& button) { return GetDlgCtrlID(button.window) == id; })) {
        ++id;
    }
    return id;
}

bool CActionArea::AddButton(int id, const std::wstring& caption, bool leftAligned) {
    if (Find(id) != nullptr) {
        return false;
    }
    const HWND button = CreateWindowExW(
        0, L"BUTTON", caption.c_str(), kButtonStyle, 0, 0, kButtonWidth, kButtonHeight, Hwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(FreeControlId())), platform::ThisModule(), nullptr);
    if (button == nullptr) {
        return false;
    }
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    SetWindowTextW(button, win::FittedButtonCaption(button, caption).c_str());
    ShowWindow(button, SW_SHOW);
    buttons_.push_back({button, id, leftAligned});
    Layout();
    return true;
}

bool CActionArea::RemoveButton(int id) {
    const auto found =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.id == id; });
    if (found == buttons_.end()) {
        return false;
    }
    const HWND window = found->window;
    buttons_.erase(found);
    DestroyWindow(window);
    Layout();
    return true;
}

void CActionArea::RemoveAllButtons() {
    // Emptied before the windows go, so that nothing reached while they are destroyed finds a dead entry.
    const std::vector<Button> removed = std::move(buttons_);
    buttons_.clear();
    for (const Button& button : removed) {
        DestroyWindow(button.window);
    }
}

void CActionArea::EnableButton(int id, bool enable) {
    if (const Button* button = Find(id)) {
        EnableWindow(button->window, enable ? TRUE : FALSE);
    }
}

void CActionArea::EnableAllButtons(bool enable) {
    for (const Button& button : buttons_) {
        EnableWindow(button.window, enable ? TRUE : FALSE);
    }
}

bool CActionArea::SetButtonText(const std::wstring& text, int id) {
    const Button* button = Find(id);
    return button != nullptr &&
           SetWindowTextW(button->window, win::FittedButtonCaption(button->window, text).c_str()) != FALSE;
}

bool CActionArea::SetCaption(const std::wstring& text, const LOGFONTW* font, COLORREF colour) {
    captionText_ = text;
    if (font != nullptr) {
        captionFont_ = *font;
    } else {
        // Without a description the caption is drawn in the stock font of the buttons.
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof captionFont_, &captionFont_);
    }
    captionColour_ = colour;
    mode_ = Mode::Caption;
    captionRect_ = {};
    captionGdiFont_.Reset();
    Layout();
    InvalidateRect(Hwnd(), nullptr, TRUE);
    return true;
}

bool CActionArea::SetImage(const std::wstring& bitmapPath) {
    win::UniqueBitmap picture(static_cast<HBITMAP>(
        LoadImageW(nullptr, bitmapPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    BITMAP info{};
    if (!picture || GetObjectW(picture.Get(), sizeof info, &info) == 0 || info.bmWidth == 0 ||
        info.bmHeight == 0) {
        return false;
    }
    {
        const win::UniqueMemoryDC memory(CreateCompatibleDC(nullptr));
        const win::SelectObjectScope select(memory.Get(), picture.Get());
        transparentColour_ = GetPixel(memory.Get(), 0, 0);
    }
    SIZE size{info.bmWidth, info.bmHeight};
    if (captionHeight_ > 0 && size.cy > captionHeight_) {
        const SIZE scaled{MulDiv(size.cx, captionHeight_, size.cy), captionHeight_};
        // Scaled once here, so that painting copies it unstretched.
        if (win::UniqueBitmap smaller = Scale(picture.Get(), size, scaled)) {
            picture = std::move(smaller);
            size = scaled;
        }
    }
    picture_ = std::move(picture);
    captionRect_ = {0, 0, size.cx, size.cy};
    mode_ = Mode::Picture;
    Layout();
    InvalidateRect(Hwnd(), nullptr, TRUE);
    return true;
}

void CActionArea::Layout() {
    if (!IsWindow() || paneHeight_ == 0 || buttons_.empty()) {
        return;
    }
    if (mode_ == Mode::Caption && Width(captionRect_) == 0) {
        captionRect_ = {0, 0, 0, captionHeight_};
        if (!captionText_.empty()) {
            LOGFONTW font = captionFont_;
            font.lfHeight = captionHeight_;
            captionGdiFont_.Reset(CreateFontIndirectW(&font));
            const win::WindowDC dc(Hwnd());
            const win::SelectObjectScope select(dc.Get(), captionGdiFont_.Get());
            SIZE extent{};
            GetTextExtentPoint32W(dc.Get(), captionText_.c_str(), static_cast<int>(captionText_.size()),
                                  &extent);
            captionRect_.right = extent.cx + kCaptionSlack;
        }
    }
    OffsetRect(&captionRect_, kMargin - captionRect_.left, kMargin - captionRect_.top);
    const int captionWidth = Width(captionRect_);
    const int left = (captionWidth > 0 ? captionWidth + kCaptionGap : 0) + kMargin;

    RECT client{};
    GetClientRect(Hwnd(), &client);
    const int top = client.bottom / 2 - kButtonHeight / 2;
    const int rightAligned = static_cast<int>(
        std::count_if(buttons_.begin(), buttons_.end(), [](const Button& b) { return !b.leftAligned; }));
    int leftIndex = 0;
    int rightIndex = 0;
    for (const Button& button : buttons_) {
        const int x = button.leftAligned ? left + kButtonPitch * leftIndex++
                                         : client.right - kButtonPitch * (rightAligned - rightIndex++);
        MoveWindow(button.window, x, top, kButtonWidth, kButtonHeight, TRUE);
    }
}

void CActionArea::OnPaint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(Hwnd(), &paint);
    PaintCaption(dc);
    EndPaint(Hwnd(), &paint);
}

void CActionArea::PaintCaption(HDC dc) {
    if (mode_ == Mode::Picture && picture_) {
        const win::UniqueMemoryDC memory(CreateCompatibleDC(dc));
        const win::SelectObjectScope select(memory.Get(), picture_.Get());
        TransparentBlt(dc, captionRect_.left, captionRect_.top, Width(captionRect_), Height(captionRect_),
                       memory.Get(), 0, 0, Width(captionRect_), Height(captionRect_), transparentColour_);
    } else if (mode_ == Mode::Caption && !captionText_.empty() && captionGdiFont_) {
        const win::SelectObjectScope select(dc, captionGdiFont_.Get());
        SetTextColor(dc, captionColour_);
        SetBkMode(dc, TRANSPARENT);
        RECT rect = captionRect_;
        DrawTextW(dc, captionText_.c_str(), static_cast<int>(captionText_.size()), &rect, kCaptionFormat);
    }
}

void CActionArea::OnButtonClicked(HWND button) {
    const auto found =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.window == button; });
    // BM_CLICK and a sent BN_CLICKED reach a disabled button too; it does nothing however it is pressed.
    if (found == buttons_.end() || !IsWindowEnabled(button)) {
        return;
    }
    if (controller_ != nullptr) {
        CActionEventImpl event(found->id);
        // The handler may remove the button, all buttons or the pane itself.
        controller_->RaiseEvent(&event);
    }
    // A button that the handler disabled gives the focus on instead (the control's focus watch).
    if (::IsWindow(button) && IsWindowEnabled(button) != FALSE) {
        SetFocus(button);
    }
}
