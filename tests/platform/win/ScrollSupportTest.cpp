/*
 * Sends scroll bar, wheel and key messages to a live window and checks that the scroll offset, a
 * child's position and the system's scroll bar agree after each one. The fixture makes a 200 x 200
 * view inside a host window, places a static 500 pixels down in it and declares content of 150 x
 * 1000, so that only the vertical direction has anything to scroll. Messages are sent, not posted,
 * so their effect is complete when the call returns and can be read straight away.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win/ScrollSupport.h"
#include "platform/win/Window.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RectInParent;

class Scrolled : public win::Window {
public:
    win::ScrollSupport scroll;

protected:
    win::Result OnMessage(const win::Message& message) override { return scroll.OnMessage(message); }
};

class ScrollSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(view.Create(win::WindowClass::Own(L"Scrolled"),
                              {host.Hwnd(), RECT{0, 0, 200, 200}, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                               L"", 0}),
                  nullptr);
        child = CreateWindowExW(0, L"STATIC", L"row", WS_CHILD | WS_VISIBLE, 10, 500, 50, 20, view.Hwnd(),
                                nullptr, nullptr, nullptr);
        ASSERT_NE(child, nullptr);
        // The page height is read only after this call, because setting the content size is what
        // can bring up bars, and bars take space from the client area.
        view.scroll.SetContentSize(view.Hwnd(), SIZE{150, 1000});
        RECT client{};
        GetClientRect(view.Hwnd(), &client);
        page = client.bottom;
    }

    LONG ChildTop() const { return RectInParent(child).top; }
    void Send(UINT id, WPARAM wParam) { SendMessageW(view.Hwnd(), id, wParam, 0); }

    HostWindow host;
    Scrolled view;
    HWND child = nullptr;
    LONG page = 0;
};

TEST_F(ScrollSupportTest, BarRangeFollowsTheContentAndThePage) {
    SCROLLINFO info{sizeof info, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(view.Hwnd(), SB_VERT, &info));
    // The range includes both ends, so 1000 pixels of content run from 0 to 999.
    EXPECT_EQ(info.nMax, 999);
    EXPECT_EQ(static_cast<LONG>(info.nPage), page);
    // The vertical bar takes width, not height, and the content is narrow enough to need no horizontal bar.
    RECT client{};
    GetClientRect(view.Hwnd(), &client);
    EXPECT_LT(client.right, 200);
    EXPECT_EQ(page, 200);
    EXPECT_EQ(view.scroll.Offset().y, 0);
}

TEST_F(ScrollSupportTest, RequestsMoveTheContentAndTheChildrenWithIt) {
    const LONG line = 10;  // a hundredth of the content height
    struct Step {
        UINT message;
        WPARAM wParam;
        LONG expectedOffset;
    };
    // The furthest offset still fills the page: with a page of 200 it is 800, which shows the rows
    // 800 to 999.
    const LONG bottom = 1000 - page;
    // The steps build on one another, so their order matters. With a page of 200 the offsets run
    // 10, 210, 200, 800, 800, 770, 770, 740, 0, 200, 210, 0, 0; a full wheel notch counts as three
    // lines.
    const Step steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, line},
        {WM_VSCROLL, SB_PAGEDOWN, line + page},
        {WM_VSCROLL, SB_LINEUP, page},
        {WM_VSCROLL, SB_BOTTOM, bottom},
        {WM_VSCROLL, SB_LINEDOWN, bottom},  // clamped at the end
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), bottom - 3 * line},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), bottom - 3 * line},  // half a notch waits
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), bottom - 6 * line},
        {WM_KEYDOWN, VK_HOME, 0},
        {WM_KEYDOWN, VK_NEXT, page},
        {WM_KEYDOWN, VK_DOWN, page + line},
        {WM_VSCROLL, SB_TOP, 0},
        {WM_VSCROLL, SB_LINEUP, 0},  // clamped at the start
    };
    for (const Step& step : steps) {
        Send(step.message, step.wParam);
        EXPECT_EQ(view.scroll.Offset().y, step.expectedOffset)
            << "message " << step.message << " " << step.wParam;
        EXPECT_EQ(ChildTop(), 500 - step.expectedOffset);
        EXPECT_EQ(GetScrollPos(view.Hwnd(), SB_VERT), step.expectedOffset);
    }
}

TEST_F(ScrollSupportTest, NewContentSizeReturnsToTheOrigin) {
    // Scrolls away first, since a reset to the origin would not show from an offset of 0.
    Send(WM_VSCROLL, SB_PAGEDOWN);
    ASSERT_NE(ChildTop(), 500);
    view.scroll.SetContentSize(view.Hwnd(), SIZE{100, 100});
    EXPECT_EQ(view.scroll.Offset().y, 0);
    EXPECT_EQ(ChildTop(), 500);
    // Content that fits needs no bar and does not scroll.
    Send(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(view.scroll.Offset().y, 0);
    SCROLLBARINFO bar{sizeof bar};
    ASSERT_TRUE(GetScrollBarInfo(view.Hwnd(), OBJID_VSCROLL, &bar));
    // The first element of rgstate describes the bar as a whole, the later ones its parts.
    EXPECT_TRUE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

}  // namespace
