#include "framework/views/CTabbedControl.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "platform/core/Module.h"

namespace {

constexpr LONG kAngle90 = 900;
constexpr LONG kAngle270 = 2700;
// The metrics record without the padded border of later systems, as every version accepts it.
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);

void HideAndDisable(HWND window) {
    if (::IsWindow(window)) {
        EnableWindow(window, FALSE);
        ShowWindow(window, SW_HIDE);
    }
}

// Shows the page window above the tab control, which leaves the page area to it.
void ShowAbove(HWND window) {
    EnableWindow(window, TRUE);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
}

HWND WindowOf(IApplicationView* page) {
    return page != nullptr ? page->GetHwnd() : nullptr;
}

void MoveTo(HWND window, const RECT& rect) {
    if (::IsWindow(window)) {
        MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

}  // namespace

CTabbedControl::~CTabbedControl() {
    ReleasePages();
    DestroyWindowNow();
}

void CTabbedControl::ReleasePages() noexcept {
    std::fill(pages_.begin(), pages_.end(), nullptr);
    currentWindow_ = nullptr;
}

HWND CTabbedControl::Create(HWND parent, DWORD style, DWORD exStyle) {
    return Window::Create(win::WindowClass::Superclass(WC_TABCONTROLW),
                          {parent, RECT{}, style != 0 ? style : kDefaultStyle, exStyle, L"", 0});
}

IApplicationView* CTabbedControl::GetPage(int index) const noexcept {
    if (index < 0 || index >= GetPageCount()) {
        return nullptr;
    }
    return pages_[static_cast<std::size_t>(index)];
}

int CTabbedControl::AddPage(const std::wstring& title, IApplicationView* page, bool select, int image,
                            LPARAM param) {
    HideAndDisable(WindowOf(page));
    pages_.push_back(page);
    std::wstring text = title;
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    if (image != kNoImage) {
        item.mask |= TCIF_IMAGE;
        item.iImage = image;
    }
    if (param != 0) {
        item.mask |= TCIF_PARAM;
        item.lParam = param;
    }
    const int last = GetPageCount() - 1;
    const int index = static_cast<int>(
        SendMessageW(Hwnd(), TCM_INSERTITEMW, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&item)));
    MoveTo(WindowOf(page), DisplayRectInParent());
    if (select || last == 0) {
        SelectPage(last);
    }
    return index;
}

bool CTabbedControl::SetPage(int index, IApplicationView* page) {
    if (index < 0 || index >= GetPageCount()) {
        return false;
    }
    IApplicationView* old = std::exchange(pages_[static_cast<std::size_t>(index)], page);
    if (old == page) {
        return false;
    }
    if (old != nullptr) {
        HideAndDisable(old->GetHwnd());
        old->Deactivate();
    }
    IApplicationView* added = page;
    const HWND window = WindowOf(added);
    if (index == static_cast<int>(SendMessageW(Hwnd(), TCM_GETCURSEL, 0, 0))) {
        currentWindow_ = window;
        if (::IsWindow(window) && !IsWindowVisible(window)) {
            added->Activate();
            MoveTo(window, DisplayRectInParent());
            ShowAbove(window);
        }
    }
    return false;
}

void CTabbedControl::SelectPage(int index) {
    if (index < 0 || index >= GetPageCount() || index == current_) {
        return;
    }
    bool focusWasInside = false;
    if (::IsWindow(currentWindow_)) {
        const HWND focus = GetFocus();
        focusWasInside = focus != nullptr && (focus == currentWindow_ || IsChild(currentWindow_, focus));
        HideAndDisable(currentWindow_);
    }
    currentWindow_ = WindowOf(GetPage(index));
    current_ = index;
    if (SendMessageW(Hwnd(), TCM_GETCURSEL, 0, 0) != index) {
        SendMessageW(Hwnd(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    if (::IsWindow(currentWindow_)) {
        ShowAbove(currentWindow_);
    }
    if (focusWasInside) {
        const HWND first =
            ::IsWindow(currentWindow_) ? GetNextDlgTabItem(currentWindow_, nullptr, FALSE) : nullptr;
        SetFocus(first != nullptr ? first : Hwnd());
    }
    if (::IsWindow(currentWindow_)) {
        InvalidateRect(currentWindow_, nullptr, TRUE);
    }
}

void CTabbedControl::OnSelChange() {
    IApplicationView* old = GetCurrentPage();
    SelectPage(static_cast<int>(SendMessageW(Hwnd(), TCM_GETCURSEL, 0, 0)));
    // The handler may replace pages; the control itself stays until the dispatch has ended.
    if (handler_ != nullptr) {
        handler_->OnTabChanged(GetCurrentPage(), old);
    }
    if (::IsWindow(currentWindow_)) {
        InvalidateRect(currentWindow_, nullptr, TRUE);
    }
}

RECT CTabbedControl::GetDisplayRect() const {
    RECT rect{};
    GetClientRect(Hwnd(), &rect);
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) {
        return rect;
    }
    RECT item{};
    SendMessageW(Hwnd(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const LONG rows = static_cast<LONG>(SendMessageW(Hwnd(), TCM_GETROWCOUNT, 0, 0));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_STYLE));
    const bool vertical = (style & TCS_VERTICAL) != 0;
    const LONG band = kTabExtra + rows * (vertical ? item.right - item.left : item.bottom - item.top);
    rect.left += kMargin;
    rect.top += kMargin;
    rect.right -= kMargin;
    rect.bottom -= kMargin;
    if (vertical && (style & TCS_RIGHT) != 0) {
        rect.right += kMargin - band;
    } else if (vertical) {
        rect.left += band - kMargin;
    } else if ((style & TCS_BOTTOM) != 0) {
        rect.bottom += kMargin - band;
    } else {
        rect.top += band - kMargin;
    }
    return rect;
}

RECT CTabbedControl::DisplayRectInParent() const {
    RECT rect = GetDisplayRect();
    MapWindowPoints(Hwnd(), GetParent(Hwnd()), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CTabbedControl::PlacePages() {
    if (!IsWindow()) {
        return;
    }
    const RECT rect = DisplayRectInParent();
    for (IApplicationView* page : pages_) {
        MoveTo(WindowOf(page), rect);
    }
}

win::Result CTabbedControl::OnCreate(const win::Message& message) {
    const LRESULT created = DefaultProcedure(message);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = kNonClientMetricsSize;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0)) {
        LOGFONTW font = metrics.lfMessageFont;
        normalFont_.Reset(CreateFontIndirectW(&font));
        font.lfEscapement = font.lfOrientation = kAngle90;
        font90_.Reset(CreateFontIndirectW(&font));
        font.lfEscapement = font.lfOrientation = kAngle270;
        font270_.Reset(CreateFontIndirectW(&font));
    }
    const auto style = reinterpret_cast<const CREATESTRUCTW*>(message.lParam)->style;
    HFONT font = normalFont_.Get();
    if ((style & TCS_VERTICAL) != 0) {
        font = (style & TCS_RIGHT) != 0 ? font270_.Get() : font90_.Get();
    }
    SendMessageW(message.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return win::Handled(created);
}

win::Result CTabbedControl::OnPaint(const win::Message& message) {
    // The page area belongs to the page shown there.
    const RECT display = GetDisplayRect();
    ValidateRect(Hwnd(), &display);
    DefaultProcedure(message);
    return win::Handled(0);
}

win::Result CTabbedControl::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_CREATE: return OnCreate(message);
        case WM_PAINT: return OnPaint(message);
        case WM_WINDOWPOSCHANGED: PlacePages(); return win::NotHandled();
        case win::Reflected(WM_NOTIFY):
            if (const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
                header != nullptr && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
                OnSelChange();
                return win::Handled(0);
            }
            return win::NotHandled();
        default: return win::NotHandled();
    }
}
