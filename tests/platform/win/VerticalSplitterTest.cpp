/*
 * Drives a splitter window with sent mouse and key messages and reads the result from the widths
 * and edges of its two panes. The fixture creates the splitter first, because the panes are its
 * children, then attaches them and puts the bar at its default place. Expected positions are
 * worked out from the bar's measured width, so they hold for whatever width the splitter gives it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win/VerticalSplitter.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RectInParent;

class VerticalSplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(
            splitter.Create(host.Hwnd(), RECT{0, 0, 404, 200}, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0),
            nullptr);
        left = MakePane();
        right = MakePane();
        splitter.SetPanes(left, right);
        // Called without an argument, this puts the bar at the default position, which the first
        // test finds to be the middle.
        splitter.SetSplitterPosition();
        bar = splitter.BarWidth();
    }

    HWND MakePane() {
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, splitter.Hwnd(),
                               nullptr, nullptr, nullptr);
    }
    LONG Width(HWND window) const {
        const RECT rect = RectInParent(window);
        return rect.right - rect.left;
    }
    // The button flag is left out for a release, as the button is already up when the system
    // reports it. The height of 50 is arbitrary within the bar's 200.
    void Mouse(UINT id, int x) {
        SendMessageW(splitter.Hwnd(), id, id == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, 50));
    }
    void Resize(int width) {
        SetWindowPos(splitter.Hwnd(), nullptr, 0, 0, width, 200, SWP_NOZORDER | SWP_NOMOVE);
    }

    HostWindow host;
    win::VerticalSplitter splitter;
    HWND left = nullptr;
    HWND right = nullptr;
    int bar = 0;
};

TEST_F(VerticalSplitterTest, DefaultPositionIsTheMiddleAndPanesShareTheRest) {
    // An odd pixel goes to the right pane: a bar 5 wide leaves 399, so the left pane gets 199 and
    // the right one 200.
    const int middle = (404 - bar) / 2;
    EXPECT_EQ(splitter.GetSplitterPosition(), middle);
    EXPECT_EQ(Width(left), middle);
    EXPECT_EQ(RectInParent(right).left, middle + bar);
    EXPECT_EQ(RectInParent(right).right, 404);
}

TEST_F(VerticalSplitterTest, BarKeepsItsProportionWhenResized) {
    splitter.SetSplitterPosition(100);
    // Doubles the space the panes share while the bar keeps its width. With a bar of 4 the window
    // grows from 404 to 804 and the shared space from 400 to 800, so position 100 becomes 200.
    Resize(2 * (404 - bar) + bar);
    EXPECT_EQ(splitter.GetSplitterPosition(), 200);
    EXPECT_EQ(Width(left), 200);
}

TEST_F(VerticalSplitterTest, WithoutFullDragOnlyTheReleaseResizesThePanes) {
    splitter.SetFullDrag(false);
    const int start = splitter.GetSplitterPosition();
    // The bar is grabbed one pixel in from its left edge, and that distance is kept: a release at
    // 121 puts the edge at 120.
    Mouse(WM_LBUTTONDOWN, start + 1);
    ASSERT_TRUE(splitter.IsDragging());
    Mouse(WM_MOUSEMOVE, 121);
    EXPECT_EQ(splitter.GetSplitterPosition(), start);
    EXPECT_EQ(Width(left), start);
    Mouse(WM_LBUTTONUP, 121);
    EXPECT_FALSE(splitter.IsDragging());
    EXPECT_EQ(splitter.GetSplitterPosition(), 120);
    EXPECT_EQ(Width(left), 120);
}

TEST_F(VerticalSplitterTest, FullDragResizesWhileMovingAndEscapeCancels) {
    splitter.SetFullDrag(true);
    const int start = splitter.GetSplitterPosition();
    Mouse(WM_LBUTTONDOWN, start);
    Mouse(WM_MOUSEMOVE, 60);
    EXPECT_EQ(Width(left), 60);
    SendMessageW(splitter.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(splitter.IsDragging());
    // The message still claims a pressed button, so this shows that the move is ignored because
    // the drag has ended. The pane stays at 60, where Escape left it, and does not go back to the
    // start.
    Mouse(WM_MOUSEMOVE, 90);
    EXPECT_EQ(Width(left), 60);
}

TEST_F(VerticalSplitterTest, DoubleClickReturnsToTheDefaultPosition) {
    splitter.SetSplitterPosition(50);
    SendMessageW(splitter.Hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(52, 10));
    EXPECT_EQ(splitter.GetSplitterPosition(), (404 - bar) / 2);
}

TEST_F(VerticalSplitterTest, SinglePaneModeShowsOnePaneOverTheWholeWindow) {
    splitter.SetSinglePaneMode(win::VerticalSplitter::kRightPane);
    EXPECT_FALSE(IsWindowVisible(left));
    EXPECT_EQ(RectInParent(right).left, 0);
    EXPECT_EQ(Width(right), 404);
    // No bar to drag in that mode.
    Mouse(WM_LBUTTONDOWN, splitter.GetSplitterPosition() + 1);
    EXPECT_FALSE(splitter.IsDragging());
    splitter.SetSinglePaneMode(win::VerticalSplitter::kBothPanes);
    EXPECT_TRUE(IsWindowVisible(left));
    // The left pane was hidden, so its width has to be laid out again from the splitter position.
    EXPECT_EQ(Width(left), splitter.GetSplitterPosition());
}

}  // namespace
