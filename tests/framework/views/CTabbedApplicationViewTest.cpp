/*
 * Drives a tabbed view and its tab control through real windows and checks which page shows, which
 * page gets the calls, where the focus goes and how pages are placed. The pages are fakes that log
 * their calls as strings, and the model records the events that reach it through the controller,
 * so a test can read both back. Tabs are switched by sending messages directly, without a message
 * loop. The tests own the pages, while the view and the tab control are handed raw pointers.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "framework/frame/CUIController.h"
#include "framework/views/CTabbedApplicationViewBase.h"
#include "platform/win/Handles.h"
#include "tests/support/FakeViews.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::FakeView;
using testing_support::HostWindow;
using testing_support::RecordingEditModel;

// A message that the base does not handle goes on to ReflectNotification, which offers a
// notification back to the control that sent it. The base comes first, and a result it marks as
// handled ends the matter.
class TestTabbedView : public CTabbedApplicationViewBase {
protected:
    win::Result OnMessage(const win::Message& message) override {
        if (const win::Result result = CTabbedApplicationViewBase::OnMessage(message); result.handled) {
            return result;
        }
        return win::ReflectNotification(message);
    }
};

class CTabbedApplicationViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller.SetEditModel(&model);
        view.SetViewId(1003);
        view.SetUIController(&controller);
        ASSERT_NE(view.Create(host.Hwnd()), nullptr);
        // The page rectangles expected below are worked out from these 400 x 300 pixels. The view
        // must also be shown, since IsWindowVisible answers true for a page only when its parents
        // are visible too.
        MoveWindow(view.Hwnd(), 0, 0, 400, 300, TRUE);
        ShowWindow(view.Hwnd(), SW_SHOW);
    }

    // Tabs are numbered from 0 in the order of these calls, which is how the tests address them.
    FakeView* Add(const std::wstring& title, int viewId) {
        FakeView* page = Make(viewId);
        view.AddPage(title, page);
        return page;
    }
    // A page the test owns, as the derived view owns the pages of its tabs.
    FakeView* Make(int viewId) {
        pages.push_back(platform::MakeOwned<FakeView>(viewId, view.Hwnd()));
        return pages.back().get();
    }
    // Asks the control where the tab lies and presses in its middle, so the point follows the
    // title and the font. Both the rectangle and the mouse messages use client coordinates of the
    // tab control, so nothing needs converting.
    void Click(int index) {
        const HWND tabs = view.TabControl().Hwnd();
        RECT item{};
        SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(tabs, WM_LBUTTONUP, 0, point);
    }
    // Changes the tab as the keyboard does, without moving the focus.
    void Pick(int index) {
        const HWND tabs = view.TabControl().Hwnd();
        // TCM_SETCURSEL changes the selection without sending TCN_SELCHANGE, so the notification
        // is built by hand and sent to the view; without it the view would not learn of the
        // change.
        SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
        NMHDR header{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageW(view.Hwnd(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
    // Keeps the order and any repeats, so a page that is shown twice appears twice.
    std::vector<int> Activations() const {
        std::vector<int> ids;
        for (const auto& event : model.events) {
            if (event.type == UIEventType::ViewActivated) {
                ids.push_back(event.id);
            }
        }
        return ids;
    }

    // Members are destroyed from the last to the first, so the host window goes after the view and
    // the pages that live inside it.
    HostWindow host{640, 480};
    CUIController controller;
    RecordingEditModel model;
    std::vector<platform::Owned<FakeView>> pages;  // outlive the view that shows them
    TestTabbedView view;
};

TEST_F(CTabbedApplicationViewTest, TheFirstPageShowsUnderTheTabsAndLaterOnesWait) {
    FakeView* first = Add(L"First", 11);
    FakeView* second = Add(L"Second", 12);
    EXPECT_EQ(view.GetCurrentPageIndex(), 0);
    EXPECT_TRUE(IsWindowVisible(first->Hwnd()));
    EXPECT_TRUE(IsWindowEnabled(first->Hwnd()));
    EXPECT_FALSE(IsWindowVisible(second->Hwnd()));
    EXPECT_FALSE(IsWindowEnabled(second->Hwnd()));
    RECT item{};
    SendMessageW(view.TabControl().Hwnd(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const RECT page = testing_support::RectInParent(first->Hwnd());
    // The page fills the view but for 3 pixels at the left, right and bottom: 400 - 3 = 397 and
    // 300 - 3 = 297. Its top depends on the measured tab height; a tab 20 high would put it at 25.
    EXPECT_EQ(page.left, 3);
    EXPECT_EQ(page.top, 5 + item.bottom - item.top);
    EXPECT_EQ(page.right, 397);
    EXPECT_EQ(page.bottom, 297);
    EXPECT_EQ(testing_support::RectInParent(second->Hwnd()).top, page.top);  // every page is placed

    view.Activate();
    EXPECT_EQ(first->calls.back(), L"Activate");
    EXPECT_EQ(Activations(), std::vector<int>{11});
    view.ApplyViewData(L"<ViewData/>");
    view.UpdateUI(UpdateKind::DataChanged, L"7");
    // ApplyViewData and UpdateUI log one entry each, so the data is the last but one.
    EXPECT_EQ(first->calls.at(first->calls.size() - 2), L"Data:<ViewData/>");
    EXPECT_EQ(first->calls.back(), L"Update:100:7");
    // Has to be checked before UpdateEnableState, the one call here that also reaches the waiting
    // page.
    EXPECT_TRUE(second->calls.empty());
    view.UpdateEnableState();
    EXPECT_EQ(first->calls.back(), L"Enable");
    EXPECT_EQ(second->calls.back(), L"Enable");  // every tab's page
}

TEST_F(CTabbedApplicationViewTest, PickingATabSwitchesPagesAndTakesTheFocusAlong) {
    FakeView* first = Add(L"First", 11);
    FakeView* second = Add(L"Second", 12);
    const HWND field = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 5, 50, 20,
                                       first->Hwnd(), nullptr, nullptr, nullptr);
    // A tab stop on the second page, so that there is a window for the focus to move to.
    const HWND target = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 5, 50, 20,
                                        second->Hwnd(), nullptr, nullptr, nullptr);
    // The focus must lie inside the page that is about to be hidden, or the switch would leave it
    // alone.
    SetFocus(field);
    Pick(1);
    EXPECT_EQ(view.GetCurrentPageIndex(), 1);
    EXPECT_FALSE(IsWindowVisible(first->Hwnd()));
    EXPECT_TRUE(IsWindowVisible(second->Hwnd()));
    EXPECT_EQ(first->calls.back(), L"Deactivate");
    EXPECT_EQ(second->calls.back(), L"Activate");
    // Only 12 is listed: adding the first page showed it without a ViewActivated event.
    EXPECT_EQ(Activations(), std::vector<int>{12});
    EXPECT_EQ(GetFocus(), target);

    SetFocus(host.Hwnd());  // focus outside the pages stays where it is
    Pick(0);
    EXPECT_EQ(GetFocus(), host.Hwnd());
    // Here the tab control finds the tab and notifies the view itself, unlike in Pick. The second
    // 12 shows that going back to a page is reported again.
    Click(1);  // the mouse works the same
    EXPECT_TRUE(IsWindowVisible(second->Hwnd()));
    EXPECT_EQ(Activations(), (std::vector<int>{12, 11, 12}));
}

TEST_F(CTabbedApplicationViewTest, AReplacedPageShowsAtOnceOnlyInTheSelectedTab) {
    FakeView* first = Add(L"First", 11);
    FakeView* second = Add(L"Second", 12);
    // Made without Add, so it has no tab of its own and comes in only through SetPage.
    FakeView* waiting = Make(21);
    EXPECT_FALSE(view.SetPage(1, waiting));  // the answer says nothing
    EXPECT_EQ(view.TabControl().GetPage(1), waiting);
    // The old page is told to deactivate although its tab was never selected.
    EXPECT_EQ(second->calls.back(), L"Deactivate");
    EXPECT_TRUE(::IsWindow(second->Hwnd()));  // left to its owner, not destroyed
    EXPECT_FALSE(IsWindowVisible(second->Hwnd()));
    EXPECT_FALSE(IsWindowVisible(waiting->Hwnd()));
    EXPECT_TRUE(waiting->calls.empty());

    FakeView* now = Make(22);
    EXPECT_FALSE(view.SetPage(0, now));
    EXPECT_TRUE(::IsWindow(first->Hwnd()));
    EXPECT_FALSE(IsWindowVisible(first->Hwnd()));
    EXPECT_TRUE(IsWindowVisible(now->Hwnd()));
    // Tab 0 is selected, so the new page is activated exactly once, even though the view itself
    // was never activated in this test.
    EXPECT_EQ(now->calls, std::vector<std::wstring>{L"Activate"});
    EXPECT_EQ(view.TabControl().GetCurrentPage(), now);

    // An index beyond the last tab changes nothing: no tab is added, and the count stays at 2.
    EXPECT_FALSE(view.SetPage(5, first));
    EXPECT_EQ(view.TabControl().GetPageCount(), 2);
}

TEST(CTabbedControlTest, TabsAtTheRightUseTheTurnedFontAndLeaveThePagesToTheLeft) {
    HostWindow host{640, 480};
    CTabbedControl tabs(nullptr);
    ASSERT_NE(
        tabs.Create(host.Hwnd(), CTabbedControl::kDefaultStyle | TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE),
        nullptr);
    MoveWindow(tabs.Hwnd(), 0, 0, 400, 300, TRUE);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tabs.Hwnd(), WM_GETFONT, 0, 0)), sizeof font, &font);
    // Escapement counts tenths of a degree, so 2700 is a turn of 270 degrees counterclockwise, and
    // the titles read downwards.
    EXPECT_EQ(font.lfEscapement, 2700);
    auto page = platform::MakeOwned<FakeView>(1, host.Hwnd());
    FakeView* raw = page.get();
    tabs.AddPage(L"Only", raw);
    RECT item{};
    SendMessageW(tabs.Hwnd(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const RECT placed = testing_support::RectInParent(raw->Hwnd());
    EXPECT_EQ(placed.left, 3);
    EXPECT_EQ(placed.top, 3);
    // The tabs take their width from the right side, with 5 pixels beside them; tabs 20 wide would
    // leave 400 - 5 - 20 = 375. The other three sides keep their 3 pixels.
    EXPECT_EQ(placed.right, 400 - 5 - (item.right - item.left));
    EXPECT_EQ(placed.bottom, 297);
}

TEST(CTabbedControlTest, AReflectedNotificationWithoutAHeaderIsLeftAlone) {
    HostWindow host{640, 480};
    CTabbedControl tabs(nullptr);
    ASSERT_NE(tabs.Create(host.Hwnd(), CTabbedControl::kDefaultStyle), nullptr);
    // The last argument is where the pointer to the NMHDR would be. The control has to test it
    // before reading the notification code and answer 0.
    EXPECT_EQ(SendMessageW(tabs.Hwnd(), win::Reflected(WM_NOTIFY), 0, 0), 0);
    EXPECT_TRUE(IsWindow(tabs.Hwnd()));
}

TEST(CTabbedApplicationViewEmptyTest, WithoutAPageNothingIsForwarded) {
    HostWindow host;
    // No controller is set either, so the calls below must manage with neither a page nor a
    // controller.
    TestTabbedView view;
    ASSERT_NE(view.Create(host.Hwnd()), nullptr);
    EXPECT_EQ(view.GetCurrentPageIndex(), CTabbedControl::kNoTab);
    EXPECT_EQ(view.GetListOfControls(), L"");
    view.Activate();
    view.ApplyViewData(L"<ViewData/>");
    view.UpdateUI(UpdateKind::DataChanged, L"1");
    // Activation is remembered by the view itself, even with no page to pass it on to.
    EXPECT_TRUE(view.IsActive());
    EXPECT_EQ(view.GetStatus(), 0);
}

}  // namespace
