#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "framework/contracts/UpdateKind.h"
#include "framework/navigation/CNavigationAreaHost.h"
#include "resource.h"
#include "tests/framework/navigation/NavigationFixture.h"
#include "tests/support/WindowFixtures.h"

namespace {

using navigation_testing::NavigationFixture;
using testing_support::RectInParent;

constexpr int kFieldDiagnosis = 2;
constexpr int kUserConfiguration = 0;
constexpr int kOddMode = -1;

// A window's place in its parent as "x,y wxh".
std::wstring Place(HWND window) {
    const RECT r = RectInParent(window);
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L" " +
           std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top);
}

class CNavigationAreaHostTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        tabs = GetDlgItem(host.Hwnd(), IDC_NAVIGATION_TABS);
        ASSERT_NE(tabs, nullptr);
        const std::pair<const wchar_t*, int> inserted[] = {{L"Field diagnosis", kFieldDiagnosis},
                                                           {L"User configuration", kUserConfiguration},
                                                           {L"Odd", kOddMode}};
        int index = 0;
        for (const auto& [text, mode] : inserted) {
            TCITEMW item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<wchar_t*>(text);
            item.lParam = mode;
            ASSERT_EQ(host.InsertTab(index, item), index);
            ++index;
        }
    }

    // Selects the tab and notifies the host as the tab control does.
    void PickTab(int index) {
        SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
        NMHDR header{tabs, IDC_NAVIGATION_TABS, TCN_SELCHANGE};
        EXPECT_EQ(
            SendMessageW(host.Hwnd(), WM_NOTIFY, IDC_NAVIGATION_TABS, reinterpret_cast<LPARAM>(&header)), 0);
    }

    void ClickTab(int index) {
        RECT rect{};
        ASSERT_TRUE(TabCtrl_GetItemRect(tabs, index, &rect));
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(tabs, WM_LBUTTONUP, 0, point);
    }

    std::size_t ViewModeUpdates() const {
        return static_cast<std::size_t>(
            std::count_if(model.updates.begin(), model.updates.end(),
                          [](const auto& u) { return u.first == UpdateKind::ViewMode; }));
    }

    HWND tabs = nullptr;
};

TEST_F(CNavigationAreaHostTest, TheTreeSitsAboveTheTabsAndStartsInFieldDiagnosis) {
    const HWND tree = Tree().Hwnd();
    EXPECT_EQ(GetParent(tree), host.Hwnd());
    EXPECT_EQ(GetWindow(host.Hwnd(), GW_CHILD), tree);  // first in the sibling order
    const auto treeStyle = static_cast<DWORD>(GetWindowLongPtrW(tree, GWL_STYLE));
    const DWORD wanted = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                         TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    EXPECT_EQ(treeStyle & wanted, wanted);
    EXPECT_NE(GetWindowLongPtrW(tabs, GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_EQ(Tree().GetViewMode(), kFieldDiagnosis);
    EXPECT_EQ(ViewModeUpdates(), 0u);
}

TEST_F(CNavigationAreaHostTest, TheTreeLeavesTheTabStripVisibleBelowIt) {
    struct Case {
        int width;
        int height;
        const wchar_t* tree;
        const wchar_t* tabs;
    };
    const Case cases[] = {
        {200, 400, L"0,0 200x378", L"0,0 200x400"},
        {333, 250, L"0,0 333x228", L"0,0 333x250"},
        {120, 10, L"0,0 120x0", L"0,0 120x10"},  // too low for the strip: the tree keeps no height
    };
    for (const Case& c : cases) {
        MoveWindow(host.Hwnd(), 0, 0, c.width, c.height, TRUE);
        EXPECT_EQ(Place(Tree().Hwnd()), c.tree);
        EXPECT_EQ(Place(tabs), c.tabs);
    }
}

TEST_F(CNavigationAreaHostTest, PickingATabSendsItsModeToTheController) {
    struct Case {
        int tab;
        const wchar_t* document;
        int mode;
    };
    const Case cases[] = {
        {1, L"<ViewMode mode='0'/>", kUserConfiguration},
        {2, L"<ViewMode mode='-1'/>", kOddMode},
        {0, L"<ViewMode mode='2'/>", kFieldDiagnosis},
    };
    for (const Case& c : cases) {
        SetFocus(tabs);
        const std::size_t before = ViewModeUpdates();
        PickTab(c.tab);
        ASSERT_EQ(ViewModeUpdates(), before + 1) << c.tab;
        EXPECT_EQ(model.updates.back().second, c.document);
        EXPECT_EQ(Tree().GetViewMode(), c.mode);
        EXPECT_EQ(GetFocus(), Tree().Hwnd());
    }
}

TEST_F(CNavigationAreaHostTest, ClickingTheSelectedTabSendsNothing) {
    ClickTab(1);
    ASSERT_EQ(ViewModeUpdates(), 1u);
    EXPECT_EQ(model.updates.back().second, L"<ViewMode mode='0'/>");
    ClickTab(1);
    EXPECT_EQ(ViewModeUpdates(), 1u);
    ClickTab(0);
    EXPECT_EQ(ViewModeUpdates(), 2u);
    EXPECT_EQ(Tree().GetViewMode(), kFieldDiagnosis);
}

TEST_F(CNavigationAreaHostTest, WithoutTheFrameControllerATabChangeDoesNothing) {
    host.SetUIController(nullptr);
    PickTab(1);
    EXPECT_EQ(ViewModeUpdates(), 0u);
    EXPECT_EQ(Tree().GetViewMode(), kFieldDiagnosis);
}

TEST_F(CNavigationAreaHostTest, HelpGoesToTheControllerForNoView) {
    constexpr DWORD kContext = 11;
    HELPINFO help{sizeof help, HELPINFO_WINDOW, 0, Tree().Hwnd(), kContext, {0, 0}};
    EXPECT_EQ(SendMessageW(host.Hwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help)), TRUE);
    ASSERT_EQ(model.helpRequests.size(), 1u);
    EXPECT_EQ(model.helpRequests[0], (std::pair<int, int>{0, static_cast<int>(kContext)}));
}

}  // namespace
