#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/safety/ProcessLevels.h"

namespace end_to_end {

namespace {

using Kind = testing_support::ActiveXContainer::Kind;

constexpr UINT_PTR kRefreshTimer = 100;
constexpr DWORD kSegmentHelp = 14;
constexpr int kGraphTab = 1;
constexpr int kUserConfigurationTab = 1;
constexpr int kCommunicatingPane = 1;

const std::wstring kOnline = DtmInfoDocument({.state = L"Online"});

// The module with segment 3 (the segment view) and a device below it (the device view).
std::wstring SegmentNavigation() {
    return NavigationDocument({{L"R512K",
                                L"720896",
                                1006,
                                {{L"Segment 3", L"196608", 1003, {{L"Device 5", L"196613", 1004, {}}}},
                                 {L"Self test", L"786432", 1005, {}}}}});
}

std::vector<std::wstring> TreeLabels(HWND tree) {
    std::vector<std::wstring> labels;
    std::vector<HTREEITEM> pending;
    for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr;) {
        labels.push_back(TreeItemLabel(tree, item));
        if (const HTREEITEM child = TreeView_GetChild(tree, item)) {
            pending.push_back(item);
            item = child;
            continue;
        }
        item = TreeView_GetNextSibling(tree, item);
        while (item == nullptr && !pending.empty()) {
            item = TreeView_GetNextSibling(tree, pending.back());
            pending.pop_back();
        }
    }
    return labels;
}

// What the user sees of the control, as far as a re-activation must keep it.
struct Shown {
    std::vector<std::wstring> entries;
    std::wstring selected;
    DWORD viewHelp = 0;  // the help context of the view in the right pane, which names the view
    int viewTab = -1;    // the segment view's tab; -1 for a view without tabs
    int modeTab = -1;    // the navigation's view-mode tab
    bool treeShown = false;
    bool toolbarShown = false;
    bool hexChecked = false;
    DWORD navigationHelp = 0;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "{entries " << testing::PrintToString(shown.entries) << ", selected "
         << testing::PrintToString(shown.selected) << ", view " << shown.viewHelp << ", tab " << shown.viewTab
         << ", mode " << shown.modeTab << ", tree " << shown.treeShown << ", tool bar " << shown.toolbarShown
         << ", hex " << shown.hexChecked << ", navigation help " << shown.navigationHelp << "}";
}

HWND ShownView(const FrameWindows& frame) {
    for (HWND child = GetWindow(frame.splitter, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (child != frame.navigationHost && IsWindowVisible(child)) {
            return child;
        }
    }
    return nullptr;
}

HWND ViewTabs(HWND view) {
    for (HWND child = GetWindow(view, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child).find(WC_TABCONTROLW) != std::wstring::npos) {
            return child;
        }
    }
    return nullptr;
}

Shown WhatIsShown(HostedControl& control) {
    const FrameWindows frame = control.Frame();
    Shown shown;
    shown.entries = TreeLabels(frame.tree);
    shown.selected = SelectedTreeLabel(frame.tree);
    const HWND view = ShownView(frame);
    shown.viewHelp = view != nullptr ? GetWindowContextHelpId(view) : 0;
    const HWND tabs = view != nullptr ? ViewTabs(view) : nullptr;
    shown.viewTab = tabs != nullptr ? static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : -1;
    shown.modeTab = static_cast<int>(SendMessageW(frame.tabs, TCM_GETCURSEL, 0, 0));
    shown.treeShown = IsWindowVisible(frame.navigationHost) != FALSE;
    RECT bar{};
    GetWindowRect(frame.toolbar, &bar);
    shown.toolbarShown = bar.bottom > bar.top;
    shown.hexChecked = ToolbarChecked(frame.toolbar, kHexCommand);
    shown.navigationHelp = GetWindowContextHelpId(frame.navigationHost);
    return shown;
}

class ContainerTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        business_->answers.navigation = SegmentNavigation();
    }

    // Embeds the control in our own container and initialises it; the home view shows.
    void OpenOwn(HostedControl& control) {
        ASSERT_NO_FATAL_FAILURE(Open(control));
        registrations_ = business_->CallsTo(L"Registration.RegisterUI").size();
    }

    // The container re-creates its window: the control leaves the old one and comes back in a new one.
    void Reactivate(HostedControl& control) {
        testing_support::ActiveXContainer& host = control.Container();
        ASSERT_EQ(host.InPlaceDeactivate(), S_OK);
        ASSERT_EQ(control.Window(), nullptr);
        const HWND parent = host.NewParent();
        ASSERT_EQ(host.DoVerb(OLEIVERB_INPLACEACTIVATE), S_OK);
        ASSERT_NE(control.Window(), nullptr);
        ASSERT_EQ(GetParent(control.Window()), parent);
        testing_support::PumpMessages();
    }

    // The business object saw one registration and no release.
    void ExpectStillRegistered() {
        EXPECT_EQ(business_->CallsTo(L"Registration.RegisterUI").size(), registrations_);
        EXPECT_TRUE(business_->CallsTo(L"Registration.UnregisterUI").empty());
    }

    std::size_t registrations_ = 0;
};

TEST_F(ContainerTest, ADialogHostMovesTheFocusDeactivatesClosesAndTheControlLetsGoOnlyAtClose) {
    const ULONG before = business_->References();
    HostedControl control(805, 600, Kind::Own);
    testing_support::ActiveXContainer& host = control.Container();
    ASSERT_NO_FATAL_FAILURE(OpenOwn(control));
    ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Segment 3"));
    const Shown shown = WhatIsShown(control);
    EXPECT_EQ(shown.viewHelp, kSegmentHelp);

    // The focus comes to the control, leaves it and comes back.
    host.ClearSiteCalls();
    EXPECT_EQ(host.DoVerb(OLEIVERB_UIACTIVATE), S_OK);
    EXPECT_EQ(host.UIDeactivate(), S_OK);
    EXPECT_EQ(host.DoVerb(OLEIVERB_UIACTIVATE), S_OK);
    EXPECT_EQ(host.SiteCalls(), (std::vector<std::string>{"OnUIActivate", "OnUIDeactivate", "OnUIActivate"}));
    EXPECT_EQ(WhatIsShown(control), shown);

    host.ClearSiteCalls();
    EXPECT_EQ(host.InPlaceDeactivate(), S_OK);
    EXPECT_EQ(host.SiteCalls(), (std::vector<std::string>{"OnUIDeactivate", "OnInPlaceDeactivate"}));
    EXPECT_EQ(control.Window(), nullptr);
    ExpectStillRegistered();
    EXPECT_GT(business_->References(), before) << "deactivated, the control keeps its business object";

    EXPECT_EQ(host.CloseControl(), S_OK);
    EXPECT_EQ(business_->CallsTo(L"Registration.UnregisterUI").size(), 1u) << "closing lets go";
    EXPECT_EQ(host.DropClientSite(), S_OK);
    EXPECT_EQ(business_->CallsTo(L"Registration.UnregisterUI").size(), 1u) << "once";
    EXPECT_EQ(control.UpdateUI(kStateChanged, kOnline), E_UNEXPECTED);
    control.Close();
    EXPECT_EQ(business_->References(), before);
}

TEST_F(ContainerTest, TakingTheSiteAwayLetsGoOfTheBusinessObjectWithoutClose) {
    const ULONG before = business_->References();
    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenOwn(control));
    EXPECT_EQ(control.Container().DropClientSite(), S_OK);
    EXPECT_EQ(control.Window(), nullptr);
    EXPECT_EQ(business_->CallsTo(L"Registration.UnregisterUI").size(), 1u);
    EXPECT_EQ(business_->References(), before) << "the model, the views and the frame let go";
    control.Close();
    EXPECT_EQ(business_->References(), before);
}

TEST_F(ContainerTest, AHostThatRecreatesItsWindowTenTimesGetsBackWhatWasShown) {
    const struct {
        const char* name;
        std::function<void(HostedControl&)> prepare;
    } cases[] = {
        {"a device in user configuration",
         [](HostedControl& control) {
             ClickTab(control.Frame().tabs, kUserConfigurationTab);
             ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Device 5"));
             ClickToolbarButton(control.Frame().toolbar, kHexCommand);
         }},
        {"the graph tab",
         [](HostedControl& control) {
             ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Segment 3"));
             ClickTab(ViewTabs(ShownView(control.Frame())), kGraphTab);
         }},
        {"a method running",
         [](HostedControl& control) {
             ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Segment 3"));
             StartMethod(control);
             ASSERT_EQ(
                 control.UpdateUI(kMethodView, LayoutDocument({{1, L"<FdtCaptionControl label='Step'/>"}})),
                 S_OK);
             ASSERT_NE(FindView(control.Frame().splitter, L"Step"), nullptr);
         }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        business_->answers.navigation = SegmentNavigation();
        const ULONG before = business_->References();
        HostedControl control(805, 600, Kind::Own);
        ASSERT_NO_FATAL_FAILURE(OpenOwn(control));
        ASSERT_NO_FATAL_FAILURE(item.prepare(control));
        testing_support::PumpMessages();
        const Shown shown = WhatIsShown(control);
        const HWND methodStep = FindView(control.Frame().splitter, L"Step");
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(round);
            ASSERT_NO_FATAL_FAILURE(Reactivate(control));
            EXPECT_EQ(WhatIsShown(control), shown);
            EXPECT_EQ(FindView(control.Frame().splitter, L"Step") != nullptr, methodStep != nullptr);
            EXPECT_EQ(control.UpdateUI(kDataChanged, L"1"), S_OK);
        }
        ExpectStillRegistered();
        if (methodStep == nullptr) {
            // The buttons work: Next moves to the next entry, as before.
            const HWND next = FindButton(control.Frame().action, L"Next");
            if (next != nullptr && IsWindowEnabled(next)) {
                const std::wstring was = SelectedTreeLabel(control.Frame().tree);
                Click(next);
                EXPECT_NE(SelectedTreeLabel(control.Frame().tree), was);
            }
        }
        control.Close();
        EXPECT_EQ(business_->References(), before);
    }
}

TEST_F(ContainerTest, UpdatesWhileDeactivatedAreAnsweredAndShownOnceTheWindowIsBack) {
    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenOwn(control));
    ASSERT_EQ(control.Container().InPlaceDeactivate(), S_OK);
    const struct {
        long kind;
        const wchar_t* text;
    } updates[] = {
        {kDataChanged, L"7"},
        {kSuppressedDuringMethod, L""},
        {kApplyEnable, L""},
        {kClearStatus, L""},
        {kViewMode, L"<ViewMode mode='0'/>"},
        {kMethodViewAlt, L""},
        {kMethodEndAlt, L""},
        {kMethodView, L"<UILayoutDescription/>"},
        {kMethodEnd, L""},
        {kOperationDone, L""},
        {kErrorMessage, L"<ViewDescription errorMessage='late'/>"},
        {kProgress, L"<progress message='late' pos='50'/>"},
        {kStopTimers, L""},
        {kStateChanged, L"<DTMInfo state='Online' isCommunicating='1' modifiedInDevice='1'/>"},
    };
    for (const auto& update : updates) {
        SCOPED_TRACE(update.kind);
        EXPECT_EQ(control.UpdateUI(update.kind, update.text), S_OK);
    }
    EXPECT_EQ(control.UpdateUI(kStateChanged, L"not XML"), E_FAIL) << "a broken document is still refused";

    // The state reached the model while it had no window: back, the frame shows it and the timers ran on.
    business_->answers.dtmInfo = kOnline;
    business_->ClearCalls();
    const HWND parent = control.Container().NewParent();
    ASSERT_EQ(control.Container().DoVerb(OLEIVERB_INPLACEACTIVATE), S_OK);
    ASSERT_EQ(GetParent(control.Window()), parent);
    const FrameWindows frame = control.Frame();
    EXPECT_EQ(PaneText(frame.status, kConnectionPane), L"Connected");
    EXPECT_NE(PaneIcon(frame.status, kCommunicatingPane), nullptr) << "what only the push told is shown too";
    const HWND ticking = TimerWindow(frame);
    ASSERT_NE(ticking, nullptr);
    EXPECT_TRUE(KillTimer(ticking, kRefreshTimer)) << "the timer went on through the deactivation";
    EXPECT_TRUE(business_->CallsTo(L"Registration.RegisterUI").empty()) << "no second registration";
}

TEST_F(ContainerTest, AMethodThatStepsOnOrEndsWhileDeactivatedShowsWhereItIsOnceTheWindowIsBack) {
    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenOwn(control));
    ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Segment 3"));
    const Shown before = WhatIsShown(control);
    StartMethod(control);
    ASSERT_EQ(control.UpdateUI(kMethodView, LayoutDocument({{1, L"<FdtCaptionControl label='First'/>"}})),
              S_OK);

    ASSERT_EQ(control.Container().InPlaceDeactivate(), S_OK);
    EXPECT_EQ(control.UpdateUI(kMethodView, LayoutDocument({{1, L"<FdtCaptionControl label='Second'/>"}})),
              S_OK);
    ASSERT_EQ(control.Container().DoVerb(OLEIVERB_INPLACEACTIVATE), S_OK);
    EXPECT_NE(FindView(control.Frame().splitter, L"Second"), nullptr) << "the step pushed meanwhile";
    EXPECT_EQ(FindView(control.Frame().splitter, L"First"), nullptr);
    EXPECT_FALSE(WhatIsShown(control).treeShown);

    ASSERT_EQ(control.Container().InPlaceDeactivate(), S_OK);
    EXPECT_EQ(control.UpdateUI(kMethodEnd, L""), S_OK);
    ASSERT_EQ(control.Container().DoVerb(OLEIVERB_INPLACEACTIVATE), S_OK);
    testing_support::PumpMessages();
    EXPECT_EQ(WhatIsShown(control), before) << "the frame as it was before the method";
    EXPECT_EQ(FindView(control.Frame().splitter, L"Second"), nullptr);
}

TEST_F(ContainerTest, AQuickActivatingHostSetsTheExtentAndTheControlFillsIt) {
    HostedControl control(805, 600, Kind::Own);
    testing_support::ActiveXContainer& host = control.Container();
    ASSERT_EQ(host.QuickActivate(control.Unknown()), S_OK);
    const SIZEL extent{15000, 10000};
    ASSERT_EQ(host.SetExtent(extent), S_OK);
    ASSERT_EQ(host.DoVerb(OLEIVERB_INPLACEACTIVATE), S_OK);
    ASSERT_NE(control.Window(), nullptr);
    const FdtAnswer answer = control.Init(business_->Unknown());
    EXPECT_EQ(answer.code, S_OK);
    ASSERT_TRUE(Eventually([&] { return control.Frame().home != nullptr; }));

    SIZEL kept{};
    const auto object = com::Query<IOleObject>(control.Unknown());
    EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, &kept), S_OK);
    EXPECT_EQ(kept.cx, extent.cx);
    EXPECT_EQ(kept.cy, extent.cy);
    RECT parent{};
    GetClientRect(host.Parent(), &parent);
    RECT window{};
    GetClientRect(control.Window(), &window);
    EXPECT_EQ(window.right, parent.right);
    EXPECT_EQ(window.bottom, parent.bottom);
    EXPECT_TRUE(control.Frame().Complete());
    EXPECT_EQ(WhatIsShown(control).selected, L"R512K");
}

TEST_F(ContainerTest, FiftyReactivationsLeaveWindowsGdiObjectsAndHeapLevel) {
    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenOwn(control));
    ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Segment 3"));
    ClickTab(ViewTabs(ShownView(control.Frame())), kGraphTab);
    // The first rounds fill what the system keeps for fonts, pictures and classes.
    // The recording business object's own records are let go of each round, so that only the control's
    // heap is measured.
    for (int round = 0; round < 5; ++round) {
        ASSERT_NO_FATAL_FAILURE(Reactivate(control));
        business_->ClearCalls();
    }
    const safety::ProcessLevels before = safety::MeasureLevels();
    for (int round = 0; round < 50; ++round) {
        ASSERT_NO_FATAL_FAILURE(Reactivate(control));
        business_->ClearCalls();
    }
    const safety::ProcessLevels after = safety::MeasureLevels();
    EXPECT_EQ(safety::Growth(before, after, {safety::HeapNoise(), 0, 0}), "")
        << safety::Describe(before) << " -> " << safety::Describe(after);
    EXPECT_EQ(WhatIsShown(control).viewTab, kGraphTab);
    EXPECT_EQ(WhatIsShown(control).viewHelp, kSegmentHelp);
}

TEST_F(ContainerTest, TheSystemContainerDeactivatesAndReleasesWithoutLeavingAnything) {
    const ULONG before = business_->References();
    {
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Segment 3"));
        control.Close();
    }
    EXPECT_EQ(business_->CallsTo(L"Registration.UnregisterUI").size(), 1u);
    EXPECT_EQ(business_->References(), before);
}

}  // namespace

}  // namespace end_to_end
