/*
 * Copies a live page once and then rebuilds the copy as often as asked. The constructor records
 * the direct children with their class, text, styles and place, so the source page may be gone
 * afterwards. Build reads those records without changing them, and Clear must run between two
 * builds, since only one page window is remembered. The destructor calls Clear as well.
 */
#include "benchmarks/PageFloor.h"

#include <stdexcept>

#include "benchmarks/Floors.h"

namespace bench {

namespace {

constexpr int kClassNameLength = 128;
constexpr int kTextLength = 512;

std::wstring ClassName(HWND window) {
    wchar_t name[kClassNameLength]{};
    GetClassNameW(window, name, kClassNameLength);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[kTextLength]{};
    GetWindowTextW(window, text, kTextLength);
    return text;
}

}  // namespace

std::wstring SystemClassOf(HWND window) {
    std::wstring name = ClassName(window);
    const std::wstring upper = [&] {
        std::wstring copy = name;
        CharUpperW(copy.data());
        return copy;
    }();
    // The search runs on an upper-case copy, the cut on the real name. In "Foo.SUPER.Edit.3" the
    // mark is at 3, so start is 3 + 7 = 10 and the next dot at 14 gives "Edit". With no further
    // dot the length is too large and substr stops at the end.
    const std::wstring::size_type super = upper.find(L".SUPER.");
    if (super == std::wstring::npos) {
        return name;
    }
    const std::wstring::size_type start = super + 7;
    return name.substr(start, name.find(L'.', start) - start);
}

PageFloor::PageFloor(HWND page, std::wstring viewData) : viewData_(std::move(viewData)) {
    RECT client{};
    GetClientRect(page, &client);
    pageSize_ = SIZE{client.right, client.bottom};
    for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        Shape shape{SystemClassOf(child), TextOf(child),
                    static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE)),
                    static_cast<DWORD>(GetWindowLongPtrW(child, GWL_EXSTYLE)), RECT{}};
        GetWindowRect(child, &shape.rect);
        MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&shape.rect), 2);
        children_.push_back(std::move(shape));
    }
    ShowWindow(host_.Hwnd(), SW_SHOWNOACTIVATE);
    SetWindowPos(host_.Hwnd(), nullptr, 0, 0, pageSize_.cx + 40, pageSize_.cy + 60,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Done here so that the host's own first paint does not fall into the first Build.
    UpdateWindow(host_.Hwnd());
}

PageFloor::~PageFloor() {
    Clear();
}

void PageFloor::Build() {
    ParseOnce(viewData_);
    page_ = CreateWindowExW(WS_EX_CONTROLPARENT, L"#32770", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                            0, pageSize_.cx, pageSize_.cy, host_.Hwnd(), nullptr, nullptr, nullptr);
    if (page_ == nullptr) {
        throw std::runtime_error("the floor's page window was not made");
    }
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    std::vector<HWND> made;
    made.reserve(children_.size());
    for (const Shape& shape : children_) {
        // Made where a page's controls are made, at the origin, and moved into place below.
        const HWND window = CreateWindowExW(shape.exStyle, shape.className.c_str(), shape.text.c_str(),
                                            shape.style, 0, 0, 0, 0, page_, nullptr, nullptr, nullptr);
        if (window == nullptr) {
            throw std::runtime_error("a floor window was not made");
        }
        SendMessageW(window, WM_SETFONT, font, FALSE);
        made.push_back(window);
    }
    HDWP moves = BeginDeferWindowPos(static_cast<int>(made.size()));
    // DeferWindowPos may return a new handle, and null when it fails. The batch is gone then, so
    // the loop ends and EndDeferWindowPos is not called.
    for (std::size_t index = 0; index < made.size() && moves != nullptr; ++index) {
        const RECT& rect = children_[index].rect;
        moves = DeferWindowPos(moves, made[index], nullptr, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves == nullptr || !EndDeferWindowPos(moves)) {
        throw std::runtime_error("the floor's moves failed");
    }
    RedrawWindow(host_.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void PageFloor::Clear() {
    // Destroying the page window destroys its children too, so Build keeps no list of them, even
    // when it throws halfway.
    if (page_ != nullptr) {
        DestroyWindow(page_);
        page_ = nullptr;
    }
}

}  // namespace bench
