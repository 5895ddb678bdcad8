#include "framework/areas/CToolbarArea.h"

#include <algorithm>
#include <array>

#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/TextId.h"
#include "framework/contracts/UIEvents.h"
#include "platform/core/Module.h"

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_TOOLTIPS;
// The bar is one stop of the keyboard order; the arrows move among its buttons.
constexpr LONG_PTR kTabStop = WS_TABSTOP;
// The focused button's tooltip hangs this far below the button.
constexpr int kFocusTipGap = 2;
// Once it has taken its height, the frame places the tool bar: it must not size or move itself to its
// parent, yet it learns every size it gets, so that it paints all of itself when it comes back from 0.
constexpr LONG_PTR kPlacedByFrame = CCS_NORESIZE | CCS_NOPARENTALIGN;
constexpr int kImageSize = 16;
constexpr int kInitialImages = 4;
constexpr int kImageGrowth = 4;
constexpr COLORREF kMaskColour = RGB(0, 0, 0);
// A tooltip keeps this many characters; a longer one is cut and marked.
constexpr std::size_t kToolTipLength = 255;
constexpr wchar_t kCutMark[] = L"...";
// Room for the longest tooltip, its mark and the two zeros that end the control's string list.
constexpr std::size_t kToolTipBuffer = 260;
// Stored in a button's data when it has no tooltip text.
constexpr LONG_PTR kNoText = -1;

struct ButtonLook {
    BYTE state;
    BYTE style;
};

ButtonLook LookOf(ToolbarButtonType type) {
    switch (type) {
        case ToolbarButtonType::CheckedCheckButton: return {TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_CHECK};
        case ToolbarButtonType::CheckButton: return {TBSTATE_ENABLED, BTNS_CHECK};
        case ToolbarButtonType::PushButton: return {TBSTATE_ENABLED, BTNS_BUTTON};
        default: return {0, BTNS_BUTTON};
    }
}

}  // namespace

CToolbarArea::CToolbarArea() = default;

CToolbarArea::~CToolbarArea() {
    // The window goes before the image list it shows.
    DestroyWindowNow();
}

HWND CToolbarArea::Create(HWND parent) {
    // The host may not have asked for the bar classes; the superclass needs the system's class registered.
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    if (Window::Create(win::WindowClass::Superclass(TOOLBARCLASSNAMEW),
                       {parent, RECT{}, kStyle, 0, L"", 0}) == nullptr) {
        return nullptr;
    }
    SendMessageW(Hwnd(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    pooledTexts_.clear();
    RECT rect{};
    GetWindowRect(Hwnd(), &rect);
    height_ = rect.bottom - rect.top;
    SetWindowLongPtrW(Hwnd(), GWL_STYLE, GetWindowLongPtrW(Hwnd(), GWL_STYLE) | kPlacedByFrame | kTabStop);
    images_.Reset(
        ImageList_Create(kImageSize, kImageSize, ILC_COLOR32 | ILC_MASK, kInitialImages, kImageGrowth));
    SendMessageW(Hwnd(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.Get()));
    return Hwnd();
}

win::Result CToolbarArea::OnMessage(const win::Message& message) {
    switch (message.id) {
        case win::Reflected(WM_COMMAND):
            if (HIWORD(message.wParam) == BN_CLICKED) {
                OnButtonClicked(LOWORD(message.wParam));
                return win::Handled(0);
            }
            return win::NotHandled();
        case WM_ERASEBKGND: {
            // The control's own window leaves its background alone and the tool bar clears only where a
            // theme or its parent draws: its face is filled here, or it would show whatever the screen
            // held there last.
            RECT client{};
            GetClientRect(Hwnd(), &client);
            FillRect(reinterpret_cast<HDC>(message.wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
            DefaultProcedure(message);
            return win::Handled(1);
        }
        case TB_GETHOTITEM:
            // While the bar has the focus, the button the keyboard is at (the mouse's hot button otherwise).
            if (GetFocus() == Hwnd() && IsPressable(focused_)) {
                return win::Handled(focused_);
            }
            return Window::OnMessage(message);
        case WM_GETDLGCODE: {
            // The arrows move among the buttons; Enter presses the focused one.
            const auto* keystroke = reinterpret_cast<const MSG*>(message.lParam);
            const bool enter =
                keystroke != nullptr && keystroke->message == WM_KEYDOWN && keystroke->wParam == VK_RETURN;
            return win::Handled(DLGC_WANTARROWS | (enter ? DLGC_WANTMESSAGE : 0));
        }
        case WM_SETFOCUS:
            DefaultProcedure(message);
            if (!IsPressable(focused_)) {
                focused_ = NextPressable(-1, 1);
            }
            ShowFocus(true);
            return win::Handled(0);
        case WM_KILLFOCUS:
            DefaultProcedure(message);
            ShowFocus(false);
            return win::Handled(0);
        case WM_KEYDOWN:
            if (OnKey(static_cast<UINT>(message.wParam))) {
                return win::Handled(0);
            }
            return Window::OnMessage(message);
        case WM_CHAR:
            if (message.wParam == L' ' || message.wParam == L'\r') {
                return win::Handled(0);  // pressed on its key-down
            }
            return Window::OnMessage(message);
        case win::Reflected(WM_NOTIFY): {
            const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
            if (header == nullptr || header->hwndFrom != Hwnd() || header->code != NM_CUSTOMDRAW) {
                return win::NotHandled();
            }
            return win::Handled(OnCustomDraw(*reinterpret_cast<NMTBCUSTOMDRAW*>(message.lParam)));
        }
        case WM_DESTROY: focusTip_.Destroy(); return Window::OnMessage(message);
        default: return Window::OnMessage(message);
    }
}

int CToolbarArea::ButtonCount() const noexcept {
    return static_cast<int>(SendMessageW(Hwnd(), TB_BUTTONCOUNT, 0, 0));
}

bool CToolbarArea::IsPressable(int index) const noexcept {
    TBBUTTON button{};
    return index >= 0 && index < ButtonCount() &&
           SendMessageW(Hwnd(), TB_GETBUTTON, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&button)) != FALSE &&
           (button.fsStyle & BTNS_SEP) == 0 && (button.fsState & TBSTATE_ENABLED) != 0 &&
           (button.fsState & TBSTATE_HIDDEN) == 0;
}

int CToolbarArea::NextPressable(int from, int step) const noexcept {
    const int count = ButtonCount();
    for (int index = from + step; index >= 0 && index < count; index += step) {
        if (IsPressable(index)) {
            return index;
        }
    }
    return from;
}

int CToolbarArea::FocusedCommand() const noexcept {
    TBBUTTON button{};
    if (GetFocus() != Hwnd() || !IsPressable(focused_) ||
        SendMessageW(Hwnd(), TB_GETBUTTON, static_cast<WPARAM>(focused_),
                     reinterpret_cast<LPARAM>(&button)) == FALSE) {
        return -1;
    }
    return button.idCommand;
}

bool CToolbarArea::OnKey(UINT key) {
    switch (key) {
        case VK_LEFT:
        case VK_UP: MoveFocus(NextPressable(focused_, -1)); return true;
        case VK_RIGHT:
        case VK_DOWN: MoveFocus(NextPressable(focused_, 1)); return true;
        case VK_HOME: MoveFocus(NextPressable(-1, 1)); return true;
        case VK_END: MoveFocus(NextPressable(ButtonCount(), -1)); return true;
        case VK_SPACE:
        case VK_RETURN: PressFocused(); return true;
        default: return false;
    }
}

void CToolbarArea::MoveFocus(int index) {
    if (index == focused_ || !IsPressable(index)) {
        return;
    }
    ShowFocus(false);
    focused_ = index;
    ShowFocus(true);
}

void CToolbarArea::PressFocused() {
    const int command = FocusedCommand();
    if (command < 0) {
        return;
    }
    TBBUTTON button{};
    SendMessageW(Hwnd(), TB_GETBUTTON, static_cast<WPARAM>(focused_), reinterpret_cast<LPARAM>(&button));
    if ((button.fsStyle & BTNS_CHECK) != 0) {
        // As a click does: the button toggles before its command is raised.
        SendMessageW(Hwnd(), TB_CHECKBUTTON, static_cast<WPARAM>(command),
                     MAKELPARAM((button.fsState & TBSTATE_CHECKED) == 0 ? TRUE : FALSE, 0));
    }
    OnButtonClicked(command);
}

RECT CToolbarArea::FocusedRect() const noexcept {
    RECT rect{};
    SendMessageW(Hwnd(), TB_GETITEMRECT, static_cast<WPARAM>(focused_), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

LRESULT CToolbarArea::OnCustomDraw(NMTBCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return GetFocus() == Hwnd() ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
        case CDDS_ITEMPREPAINT:
            return FocusedCommand() == static_cast<int>(draw.nmcd.dwItemSpec) ? CDRF_NOTIFYPOSTPAINT
                                                                              : CDRF_DODEFAULT;
        case CDDS_ITEMPOSTPAINT: {
            // The focus rectangle inside the focused button, drawn with the button into the paint DC.
            RECT rect = draw.nmcd.rc;
            InflateRect(&rect, -2, -2);
            SetTextColor(draw.nmcd.hdc, GetSysColor(COLOR_BTNTEXT));
            SetBkColor(draw.nmcd.hdc, GetSysColor(COLOR_BTNFACE));
            DrawFocusRect(draw.nmcd.hdc, &rect);
            return CDRF_DODEFAULT;
        }
        default: return CDRF_DODEFAULT;
    }
}

void CToolbarArea::ShowFocus(bool shown) {
    // The whole bar, now: the button that had the focus loses its rectangle.
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ShowFocusTip(shown);
}

void CToolbarArea::ShowFocusTip(bool shown) {
    NMTTDISPINFOW request{};
    if (!shown || FocusedCommand() < 0 || GetToolTipText(FocusedCommand(), &request) == 0 ||
        request.lpszText == nullptr) {
        focusTip_.Hide();
        return;
    }
    // A tip of its own, placed by the bar: the control's tip follows the mouse, not the focus.
    const RECT rect = FocusedRect();
    POINT below{rect.left, rect.bottom + kFocusTipGap};
    ClientToScreen(Hwnd(), &below);
    focusTip_.Show(Hwnd(), request.lpszText, below);
}

int CToolbarArea::AddButton(int command, HICON icon, ToolbarButtonType type, const std::wstring& tooltip) {
    if (!IsWindow() || icon == nullptr) {
        return -1;
    }
    const int image = ImageList_AddIcon(images_.Get(), icon);
    InsertButton(command, image, type, tooltip);
    return image;
}

int CToolbarArea::AddButtonFromResource(int command, int bitmapId, ToolbarButtonType type,
                                        const std::wstring& tooltip) {
    const HMODULE module = platform::ThisModule();
    if (module == nullptr || !IsWindow()) {
        return -1;
    }
    return AddBitmapButton(command,
                           static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(bitmapId), IMAGE_BITMAP,
                                                           kImageSize, kImageSize, 0)),
                           type, tooltip);
}

int CToolbarArea::AddButtonFromFile(int command, const std::wstring& bitmapPath, ToolbarButtonType type,
                                    const std::wstring& tooltip) {
    if (!IsWindow()) {
        return -1;
    }
    return AddBitmapButton(command,
                           static_cast<HBITMAP>(LoadImageW(nullptr, bitmapPath.c_str(), IMAGE_BITMAP,
                                                           kImageSize, kImageSize, LR_LOADFROMFILE)),
                           type, tooltip);
}

int CToolbarArea::AddBitmapButton(int command, HBITMAP bitmap, ToolbarButtonType type,
                                  const std::wstring& tooltip) {
    // The image list keeps its own copy.
    const win::UniqueBitmap loaded(bitmap);
    if (!loaded) {
        return -1;
    }
    const int image = ImageList_AddMasked(images_.Get(), loaded.Get(), kMaskColour);
    InsertButton(command, image, type, tooltip);
    return image;
}

void CToolbarArea::InsertButton(int command, int image, ToolbarButtonType type, const std::wstring& tooltip) {
    if (image < 0) {
        return;
    }
    LONG_PTR text = kNoText;
    // An empty list would add no string, and its index would name the next button's text.
    if (!tooltip.empty()) {
        std::wstring shown = tooltip.substr(0, kToolTipLength);
        if (tooltip.size() > kToolTipLength) {
            shown += kCutMark;
        }
        text = PooledText(shown);
    }
    const ButtonLook look = LookOf(type);
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = look.state;
    button.fsStyle = look.style;
    button.dwData = static_cast<DWORD_PTR>(text);
    button.iString = -1;
    SendMessageW(Hwnd(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
}

LONG_PTR CToolbarArea::PooledText(const std::wstring& text) {
    const auto known = std::find(pooledTexts_.begin(), pooledTexts_.end(), text);
    if (known != pooledTexts_.end()) {
        return known - pooledTexts_.begin();
    }
    // The control reads a list of texts, each ended by a zero, and the list by a second one.
    std::array<wchar_t, kToolTipBuffer> buffer{};
    std::copy_n(text.begin(), std::min(text.size(), buffer.size() - 2), buffer.begin());
    const LRESULT index = SendMessageW(Hwnd(), TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(buffer.data()));
    if (index >= 0 && static_cast<std::size_t>(index) == pooledTexts_.size()) {
        pooledTexts_.push_back(text);
    }
    return index;
}

void CToolbarArea::RemoveAllButtons() noexcept {
    if (!IsWindow()) {
        return;
    }
    ShowFocusTip(false);
    focused_ = -1;
    while (ButtonCount() > 0) {
        if (SendMessageW(Hwnd(), TB_DELETEBUTTON, 0, 0) == FALSE) {
            break;
        }
    }
    if (images_) {
        ImageList_RemoveAll(images_.Get());
    }
}

void CToolbarArea::RemoveButton(int command) {
    const LRESULT index = SendMessageW(Hwnd(), TB_COMMANDTOINDEX, command, 0);
    if (index >= 0) {
        SendMessageW(Hwnd(), TB_DELETEBUTTON, index, 0);
    }
}

void CToolbarArea::EnableButton(int command, bool enable) {
    SendMessageW(Hwnd(), TB_ENABLEBUTTON, command, MAKELPARAM(enable ? TRUE : FALSE, 0));
}

void CToolbarArea::AddSeparator() {
    if (!IsWindow()) {
        return;
    }
    TBBUTTON separator{};
    separator.fsStyle = BTNS_SEP;
    separator.dwData = static_cast<DWORD_PTR>(kNoText);
    separator.iString = -1;
    SendMessageW(Hwnd(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&separator));
}

int CToolbarArea::AddImage(HICON icon) {
    if (!images_ || icon == nullptr) {
        return -1;
    }
    return ImageList_AddIcon(images_.Get(), icon);
}

void CToolbarArea::SetButtonImage(int command, int imageIndex) {
    SendMessageW(Hwnd(), TB_CHANGEBITMAP, command, MAKELPARAM(imageIndex, 0));
}

int CToolbarArea::GetToolTipText(int command, NMTTDISPINFOW* request) {
    if (request == nullptr || !IsWindow()) {
        return 0;
    }
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STATE | TBIF_STYLE | TBIF_LPARAM;
    if (SendMessageW(Hwnd(), TB_GETBUTTONINFOW, command, reinterpret_cast<LPARAM>(&info)) == -1 ||
        (info.fsStyle & BTNS_SEP) != 0) {
        return 0;
    }
    std::wstring text;
    if ((info.fsState & TBSTATE_ENABLED) != 0) {
        const auto index = static_cast<LONG_PTR>(info.lParam);
        if (index < 0) {
            return 0;
        }
        std::array<wchar_t, kToolTipBuffer> buffer{};
        // The control takes the buffer's size in bytes.
        const LRESULT length = SendMessageW(Hwnd(), TB_GETSTRINGW, MAKEWPARAM(sizeof buffer, index),
                                            reinterpret_cast<LPARAM>(buffer.data()));
        if (length < 0) {
            return 0;
        }
        text.assign(buffer.data(), std::min(static_cast<std::size_t>(length), buffer.size() - 1));
    } else if (textResource_ != nullptr) {
        text = textResource_->GetTextById(kTextButtonDisabled);
    }
    lastToolTip_ = std::move(text);
    request->lpszText = lastToolTip_.data();
    request->hinst = nullptr;
    return 1;
}

void CToolbarArea::OnButtonClicked(int command) {
    if (controller_ == nullptr) {
        return;
    }
    CActionEventImpl event(command);
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STYLE | TBIF_STATE;
    if (SendMessageW(Hwnd(), TB_GETBUTTONINFOW, command, reinterpret_cast<LPARAM>(&info)) != -1 &&
        (info.fsStyle & BTNS_CHECK) != 0) {
        event.SetCheckState((info.fsState & TBSTATE_CHECKED) != 0 ? ActionCheckState::Checked
                                                                  : ActionCheckState::Unchecked);
    }
    controller_->RaiseEvent(&event);
}
