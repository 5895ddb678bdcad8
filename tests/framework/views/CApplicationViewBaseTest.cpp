#include <windows.h>

#include <gtest/gtest.h>

#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CUIController.h"
#include "framework/frame/TooltipRelay.h"
#include "framework/support/Xml.h"
#include "framework/views/CApplicationViewBase.h"
#include "platform/win/Handles.h"
#include "tests/support/FakeViews.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::FakeControl;
using testing_support::HostWindow;
using testing_support::RecordingEditModel;

class TestView : public CApplicationViewBase<TestView, IDD_TEST_VIEW> {};

class CApplicationViewBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller.SetEditModel(&model);
        view.SetViewId(7);
        view.SetUIController(&controller);
        ASSERT_NE(view.Create(host.Hwnd()), nullptr);
    }

    FakeControl* Add(int id, const std::wstring& tag) {
        auto control = platform::MakeOwned<FakeControl>(id, tag);
        FakeControl* raw = control.get();
        EXPECT_TRUE(view.AddControl(platform::Owned<IFdtControl>(control.release())));
        return raw;
    }

    HostWindow host;
    CUIController controller;
    RecordingEditModel model;
    TestView view;
};

TEST_F(CApplicationViewBaseTest, EachControlGetsTheFirstNodeOfItsOwnTagAsData) {
    FakeControl* plain = Add(1, L"a");
    FakeControl* quoted = Add(2, L"it's");
    FakeControl* shared = Add(3, L"a");
    FakeControl* missing = Add(4, L"none");
    FakeControl* injected = Add(5, L"x' or @tag='a");
    EXPECT_EQ(plain->viewId, 7);
    view.ApplyViewData(
        L"<ViewData><ControlData tag='a' value='first'/><ControlData tag='a' value='second'/>"
        L"<ControlData tag=\"it's\" value='quoted'/></ViewData>");
    EXPECT_EQ(plain->applied, std::vector<std::wstring>{L"first"});
    EXPECT_EQ(quoted->applied, std::vector<std::wstring>{L"quoted"});
    EXPECT_EQ(shared->applied, std::vector<std::wstring>{L"first"});
    EXPECT_TRUE(missing->applied.empty());
    EXPECT_TRUE(injected->applied.empty());
    view.ApplyViewData(L"<not xml");
    EXPECT_EQ(plain->applied.size(), 1u);
}

TEST_F(CApplicationViewBaseTest, ADuplicateControlIdIsRefusedAndStaysWithTheCaller) {
    Add(1, L"a");
    auto second = platform::MakeOwned<FakeControl>(1, L"b");
    platform::Owned<IFdtControl> offered(second.release());
    EXPECT_FALSE(view.AddControl(std::move(offered)));
    // NOLINTBEGIN(bugprone-use-after-move): the contract under test; a refused control is not taken
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->GetTag(), L"b");
    // NOLINTEND(bugprone-use-after-move)
    EXPECT_EQ(view.ControlCount(), 1u);
}

TEST_F(CApplicationViewBaseTest, StatusIsTheLargestOfTheControlsAndIsReportedOncePerChange) {
    FakeControl* first = Add(1, L"a");
    FakeControl* second = Add(2, L"b");
    view.RefreshStatus(1);
    EXPECT_TRUE(model.statusChanges.empty());  // still 0
    first->status = 1;
    second->status = 4;
    view.RefreshStatus(2);
    view.RefreshStatus(2);
    EXPECT_EQ(view.GetStatus(), 4);
    EXPECT_EQ(model.statusChanges, std::vector<int>{7});
}

TEST_F(CApplicationViewBaseTest, ListOfControlsNamesTheViewAndEachTagInIdOrder) {
    Add(20, L"second");
    Add(10, L"first");
    // The layout between the elements is the XML library's own.
    std::wstring text;
    for (const wchar_t c : view.GetListOfControls()) {
        if (!iswspace(c) || (!text.empty() && text.back() != L'>')) {
            text += c;
        }
    }
    EXPECT_EQ(text,
              L"<ListOfControls id=\"7\"><Control tag=\"first\"/><Control tag=\"second\"/></ListOfControls>");
}

TEST_F(CApplicationViewBaseTest, ActivationRegistersTheTooltipWithTheRelayOnce) {
    ASSERT_TRUE(IsWindow(view.GetToolTipWindow()));
    InstallTooltipRelayHook();
    view.Activate();
    view.Activate();
    EXPECT_FALSE(RegisterTooltipRelay(view.Hwnd(), view.GetToolTipWindow()));  // already there
    view.Deactivate();
    EXPECT_FALSE(UnregisterTooltipRelay(view.GetToolTipWindow()));
    view.Deactivate();
    UninstallTooltipRelayHook();
}

TEST_F(CApplicationViewBaseTest, ATooltipThatGoesWhileRegisteredLeavesNoRelayBehind) {
    InstallTooltipRelayHook();
    // A view whose window goes while it is active (its parent went, or the container deactivated the
    // control) takes its tooltip out of the relay.
    view.Activate();
    const HWND tooltip = view.GetToolTipWindow();
    DestroyWindow(view.Hwnd());
    EXPECT_FALSE(UnregisterTooltipRelay(tooltip)) << "the view's relay stayed after its window went";

    // A tooltip destroyed by someone who never unregisters it is forgotten with the next registration.
    const HWND other = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, host.Hwnd(),
                                       nullptr, nullptr, nullptr);
    const HWND next = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, host.Hwnd(), nullptr,
                                      nullptr, nullptr);
    EXPECT_TRUE(RegisterTooltipRelay(host.Hwnd(), other));
    DestroyWindow(other);
    EXPECT_TRUE(RegisterTooltipRelay(host.Hwnd(), next));
    EXPECT_FALSE(UnregisterTooltipRelay(other)) << "the relay of a destroyed tooltip stayed";
    EXPECT_TRUE(UnregisterTooltipRelay(next));
    DestroyWindow(next);
    UninstallTooltipRelayHook();
}

TEST_F(CApplicationViewBaseTest, TooltipsAreSetReplacedAndRemovedPerWindow) {
    const HWND field = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, view.Hwnd(),
                                       nullptr, nullptr, nullptr);
    const HWND tooltip = view.GetToolTipWindow();
    view.SetToolTip(field, L"first");
    view.SetToolTip(field, L"second");
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[64]{};
    TTTOOLINFOW tool{static_cast<UINT>(TTTOOLINFOW_V2_SIZE), TTF_IDISHWND, view.Hwnd(),
                     reinterpret_cast<UINT_PTR>(field)};
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"second");
    view.RemoveToolTip(field);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 0);
    view.RemoveToolTip(field);  // a window without a tool
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(CApplicationViewBaseTest, HelpKeyBecomesAHelpRequestWithTheViewId) {
    HELPINFO help{sizeof help};
    help.dwContextId = 13;
    SendMessageW(view.Hwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    ASSERT_EQ(model.helpRequests.size(), 1u);
    EXPECT_EQ(model.helpRequests[0], std::make_pair(7, 13));
    // A help message without its record asks for nothing.
    EXPECT_EQ(SendMessageW(view.Hwnd(), WM_HELP, 0, 0), TRUE);
    EXPECT_EQ(model.helpRequests.size(), 1u);
}

// The browser version in the registry decides whether tips are balloons.
TEST(CApplicationViewBaseRegistryTest, BrowserVersionChoosesBalloonTips) {
    struct Case {
        const wchar_t* version;
        bool balloon;
    };
    const Case cases[] = {
        {L"11.0.9600.16384", true}, {L"4.72.3110.0", false}, {L"", false}, {L"5", true}, {nullptr, false}};
    for (const Case& c : cases) {
        HKEY scratch = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\R512KTest\\BalloonTips", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &scratch, nullptr),
                  ERROR_SUCCESS);
        win::UniqueRegistryKey root(scratch);
        if (c.version != nullptr) {
            HKEY browser = nullptr;
            RegCreateKeyExW(scratch, L"SOFTWARE\\Microsoft\\Internet Explorer", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &browser, nullptr);
            RegSetValueExW(browser, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.version),
                           static_cast<DWORD>((wcslen(c.version) + 1) * sizeof(wchar_t)));
            RegCloseKey(browser);
        }
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, scratch), ERROR_SUCCESS);
        HostWindow host;
        TestView view;
        view.Create(host.Hwnd());
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        root.Reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\R512KTest\\BalloonTips");
        const bool balloon = (GetWindowLongPtrW(view.GetToolTipWindow(), GWL_STYLE) & TTS_BALLOON) != 0;
        EXPECT_EQ(balloon, c.balloon) << (c.version != nullptr ? c.version : L"(none)");
    }
}

}  // namespace
