/*
 * Presses the tool bar and action buttons of a hosted control and compares the calls that reach a
 * recording business object with exact expected texts. A test typically prepares the business
 * object, opens the control, clears the recorded calls, clicks, and then reads Requests. The
 * preparation has to come before opening where it changes answers or withdraws interfaces, and the
 * clearing after it, or the calls made while opening would be counted too. Most expectations are
 * whole call lists, so an extra, missing or reordered call fails the test.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

// The request by which the home view fetches its data again. Its place at the end of an expected
// list shows that the view was refreshed after the action.
const std::wstring kHomeRefresh =
    L"Data.GetViewData(2, <ViewDescription blockIndex='11' deviceIndex='0' dataMode='0' paramID='0'/>)";
const std::wstring kCloseRequest = std::wstring(L"Services2.RequestCloseUI(") + kInvokeId + L")";
const std::wstring kDownloadQuestion =
    L"MessageBox.ShowMessageBox(0, Download, Write the changes to the device?, 4, 5)";

// Builds the text under which a command call is recorded. Without a document the last argument is
// empty but its comma stays: Command(2) gives "Data.ExecuteCommand(2, 2, )".
std::wstring Command(int code, const std::wstring& document = L"") {
    return L"Data.ExecuteCommand(2, " + std::to_wstring(code) + L", " + document + L")";
}

class ActionTest : public ControlFixture {
protected:
    // What the control asked of the business object since the calls were last cleared; text look-ups are
    // left out.
    std::vector<std::wstring> Requests() const {
        // Works on its own copy, so the record itself keeps the text look-ups. The pattern begins
        // with the dot and thus matches the look-ups of both Services and Services2.
        std::vector<std::wstring> calls = business_->Calls();
        std::erase_if(calls,
                      [](const std::wstring& call) { return call.find(L".GetText(") != std::wstring::npos; });
        return calls;
    }
};

TEST_F(ActionTest, ToolbarCommandsAndHelpReachTheBusinessObjectAndRefreshTheView) {
    const auto toolbar = [](int command) {
        // The inner lambda copies command, because it is called long after the outer one has
        // returned.
        return [command](const FrameWindows& frame) { ClickToolbarButton(frame.toolbar, command); };
    };
    const struct {
        const char* name;
        std::function<void(const FrameWindows&)> click;
        std::vector<BusinessInterface> withdrawn;
        // The refresh goes through the data interface as well. Without Data the expected list is
        // therefore empty, while without Help the command drops out and the refresh remains.
        std::vector<std::wstring> requests;
    } cases[] = {
        {"compare", toolbar(kCompareCommand), {}, {Command(25), kHomeRefresh}},
        {"export", toolbar(kExportCommand), {}, {Command(26), kHomeRefresh}},
        {"print", toolbar(kPrintCommand), {}, {Command(8), kHomeRefresh}},
        // The home view's context help.
        {"help on the tool bar", toolbar(kHelpCommand), {}, {L"Help.ShowHelp(12)", kHomeRefresh}},
        {"help button",
         [](const FrameWindows& frame) { Click(FindButton(frame.action, L"Help")); },
         {},
         {L"Help.ShowHelp(12)", kHomeRefresh}},
        {"compare without data", toolbar(kCompareCommand), {BusinessInterface::Data}, {}},
        {"print without data", toolbar(kPrintCommand), {BusinessInterface::Data}, {}},
        {"help without help", toolbar(kHelpCommand), {BusinessInterface::Help}, {kHomeRefresh}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // A new business object for each case keeps withdrawn interfaces and recorded calls from
        // leaking into the next one.
        business_ = MakeBusinessObject();
        for (const BusinessInterface which : item.withdrawn) {
            business_->Withdraw(which);
        }
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        // Drops the calls made while the control opened; what is left afterwards comes from the
        // click.
        business_->ClearCalls();
        item.click(control.Frame());
        EXPECT_EQ(Requests(), item.requests);
    }
}

TEST_F(ActionTest, ApplyAsksOnlyOnlineAndOkClosesHoweverApplyEnded) {
    const auto online = DtmInfoDocument({.state = L"Online"});
    const struct {
        const char* name;
        const wchar_t* button;
        std::wstring dtmInfo;
        long answer;
        std::vector<BusinessInterface> withdrawn;
        std::vector<std::wstring> requests;
        // Apply goes grey once Command(2) has been sent. In the cases where that command is never
        // sent, because the user answered no, pressed Cancel or had no message box interface, the
        // button stays enabled and the changes can still be applied.
        bool applyEnabledAfter;
    } cases[] = {
        {"apply offline", L"Apply", DtmInfoDocument({}), IDYES, {}, {Command(2), kHomeRefresh}, false},
        {"apply online", L"Apply", online, IDYES, {}, {kDownloadQuestion, Command(2), kHomeRefresh}, false},
        {"apply online answered no", L"Apply", online, IDNO, {}, {kDownloadQuestion, kHomeRefresh}, true},
        {"apply without message boxes",
         L"Apply",
         DtmInfoDocument({}),
         IDYES,
         {BusinessInterface::MessageBox},
         {kHomeRefresh},
         true},
        {"ok offline", L"OK", DtmInfoDocument({}), IDYES, {}, {Command(2), kCloseRequest}, false},
        {"ok online answered no", L"OK", online, IDNO, {}, {kDownloadQuestion, kCloseRequest}, true},
        {"cancel", L"Cancel", DtmInfoDocument({}), IDYES, {}, {Command(3), kCloseRequest}, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        // The online state and the prepared answer must be in place before Open, since the control
        // takes its device information from this object.
        business_->answers.dtmInfo = item.dtmInfo;
        business_->answers.messageBoxAnswer = item.answer;
        for (const BusinessInterface which : item.withdrawn) {
            business_->Withdraw(which);
        }
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const HWND apply = FindButton(control.Frame().action, L"Apply");
        business_->ClearCalls();
        // OK runs the same steps as Apply but ends with the close request instead of the refresh.
        // Answering no skips Command(2) and still closes: the list is then the question followed
        // by the close request.
        Click(FindButton(control.Frame().action, item.button));
        // Online, the refresh timer may fetch the navigation in between.
        std::vector<std::wstring> requests = Requests();
        std::erase_if(requests,
                      [](const std::wstring& call) { return call.starts_with(L"Data.GetNavigation"); });
        EXPECT_EQ(requests, item.requests);
        EXPECT_EQ(IsWindowEnabled(apply) != FALSE, item.applyEnabledAfter);
    }
}

TEST_F(ActionTest, CancelWithoutAnInvokeIdSendsNothingAndRefreshes) {
    HostedControl control;
    ASSERT_EQ(control.Embed(), S_OK);
    // Started by hand so that the last argument, the invoke id, can be empty. A close request
    // names that id, so without one there is nothing to send.
    ASSERT_EQ(control.Init(business_->Unknown(), kFunctionCall, L"").code, S_OK);
    // The click below must not come before the home view exists, because the expected refresh is
    // that view's own request.
    ASSERT_TRUE(Eventually([&] { return control.Frame().home != nullptr; }));
    business_->ClearCalls();
    Click(FindButton(control.Frame().action, L"Cancel"));
    // Neither the cancel command, Command(3), nor a close request may appear.
    EXPECT_EQ(Requests(), std::vector<std::wstring>{kHomeRefresh});
}

TEST_F(ActionTest, AUserWhoMayNotEditAppliesNothing) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    // Makes sure the button really was enabled under the first user level; otherwise the click
    // below would prove nothing about the check made when it is pressed.
    ASSERT_TRUE(IsWindowEnabled(FindButton(frame.action, L"Apply")));

    // The level changes after the buttons were set; the buttons may still be pressed.
    ASSERT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument({.userLevel = L"observer"})), S_OK);
    business_->ClearCalls();
    Click(FindButton(frame.action, L"Apply"));
    EXPECT_EQ(Requests(), std::vector<std::wstring>{kHomeRefresh});
    Click(FindButton(frame.action, L"OK"));
    // The calls are not cleared between the two clicks, so the first refresh is still at the
    // front. OK adds just the close request: no question and no command.
    EXPECT_EQ(Requests(), (std::vector<std::wstring>{kHomeRefresh, kCloseRequest}));
}

TEST_F(ActionTest, ApplyIsEnabledAgainOnlyForAUserWhoMayEdit) {
    const struct {
        const wchar_t* level;
        bool enabled;
    } cases[] = {{L"Maintenance", true}, {L"observer", false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::PrintToString(item.level));
        business_ = MakeBusinessObject();
        business_->answers.dtmInfo = DtmInfoDocument({.userLevel = item.level});
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const HWND apply = FindButton(control.Frame().action, L"Apply");
        Click(apply);
        // For the user who may edit, the click applied and greyed the button. For the observer it
        // is grey in any case, so both cases enter the notification below from the same state.
        EXPECT_FALSE(IsWindowEnabled(apply));
        EXPECT_EQ(control.UpdateUI(kApplyEnable, L""), S_OK);
        // The notification asks for the button to be enabled, but the user level has the last
        // word: Maintenance gets it back, observer does not.
        EXPECT_EQ(IsWindowEnabled(apply) != FALSE, item.enabled);
    }
}

TEST_F(ActionTest, NavigationButtonsMoveAmongSiblingsAndBetweenSegmentAndDevice) {
    business_->answers.navigation = ModuleNavigation();
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    // Holds the state of all four buttons as one value, so that a single comparison covers them
    // and a failure in any one shows up.
    struct Enabled {
        bool back, next, toDevice, toSegment;
        bool operator==(const Enabled&) const = default;
    };
    const auto enabled = [&] {
        const auto on = [&](const wchar_t* caption) {
            return IsWindowEnabled(FindButton(frame.action, caption)) != FALSE;
        };
        return Enabled{on(L"Back"), on(L"Next"), on(L"Go to device"), on(L"Go to segment")};
    };
    const auto click = [&](const wchar_t* caption) { Click(FindButton(frame.action, caption)); };
    EXPECT_EQ(SelectedTreeLabel(frame.tree), L"R512K");
    EXPECT_EQ(enabled(), (Enabled{false, false, false, false})) << "the module has no siblings";

    // The first of several segments: there is nothing before it, so Back is off, while Next and
    // the way down to a device are on.
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"Segment 1"));
    EXPECT_EQ(enabled(), (Enabled{false, true, true, false}));
    const struct {
        const wchar_t* button;
        const wchar_t* selected;
        Enabled after;
    } steps[] = {
        {L"Go to device", L"Device 1", {false, true, false, true}},
        {L"Next", L"Device 2", {true, false, false, true}},
        {L"Back", L"Device 1", {false, true, false, true}},
        {L"Go to segment", L"Segment 1", {false, true, true, false}},
        {L"Next", L"Segment 2", {true, true, true, false}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::PrintToString(step.button));
        click(step.button);
        EXPECT_EQ(SelectedTreeLabel(frame.tree), step.selected);
        EXPECT_EQ(enabled(), step.after);
    }

    // A device whose view does not exist leaves the buttons as they were; without such a sibling, Next and
    // Back keep the selection.
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"Device 3"));
    // These are still the values of Segment 2, where the last step ended, although the tree now
    // has Device 3 selected.
    EXPECT_EQ(enabled(), (Enabled{true, true, true, false}));
    click(L"Next");
    EXPECT_EQ(SelectedTreeLabel(frame.tree), L"Device 3");
    // The press moved nothing but brought the buttons into line with Device 3: no sibling to go
    // to, only the way up to its segment.
    EXPECT_EQ(enabled(), (Enabled{false, false, false, true}));
    click(L"Go to segment");
    EXPECT_EQ(SelectedTreeLabel(frame.tree), L"Segment 2");
    // Selecting the device again from Segment 2 brings back the outdated buttons, so that Back is
    // enabled and can be pressed for the same check.
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"Device 3"));
    click(L"Back");
    EXPECT_EQ(SelectedTreeLabel(frame.tree), L"Device 3");
}

TEST_F(ActionTest, AHelpMessageWithoutItsRecordIsIgnoredByEveryWindow) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    std::vector<HWND> windows = testing_support::DescendantWindows(control.Window());
    // The control's own window goes in front of its descendants, so the message is sent to it as
    // well.
    windows.insert(windows.begin(), control.Window());
    ASSERT_GT(windows.size(), 10u) << "the frame, its areas and every view";
    business_->ClearCalls();
    for (const HWND window : windows) {
        // The handles were collected beforehand; one that no longer exists when its turn comes is
        // passed over.
        if (IsWindow(window)) {
            // WM_HELP normally carries a pointer to a HELPINFO in lParam. Here it is null, so a
            // handler that reads the record without looking at the pointer first would crash the
            // test.
            SendMessageW(window, WM_HELP, 0, 0);
        }
    }
    EXPECT_EQ(business_->IndexOf(L"Help.ShowHelp("), -1);
    EXPECT_TRUE(IsWindow(control.Window()));
}

TEST_F(ActionTest, HexTwiceShowsTheOnImageAndThenTheOffImageAgain) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HWND toolbar = control.Frame().toolbar;
    // The index is read from the button instead of being written down, so the test does not depend
    // on where the image lies in the list. If it were 7, the on image would have to be 8.
    const int off = ToolbarImage(toolbar, kHexCommand);
    EXPECT_FALSE(ToolbarChecked(toolbar, kHexCommand));
    business_->ClearCalls();

    ClickToolbarButton(toolbar, kHexCommand);
    EXPECT_TRUE(ToolbarChecked(toolbar, kHexCommand));
    // The on image was added right after the button's own.
    EXPECT_EQ(ToolbarImage(toolbar, kHexCommand), off + 1);
    ClickToolbarButton(toolbar, kHexCommand);
    EXPECT_FALSE(ToolbarChecked(toolbar, kHexCommand));
    EXPECT_EQ(ToolbarImage(toolbar, kHexCommand), off);
    // Each switch shows the view again in the other notation.
    EXPECT_EQ(Requests(), (std::vector<std::wstring>{kHomeRefresh, kHomeRefresh}));
}

TEST_F(ActionTest, LayoutButtonsSendEditSessionsAndMonitoringChoices) {
    business_->answers.navigation = ModuleNavigation();
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    // Far longer than an ordinary tag, to show that the whole text arrives and is not cut to a
    // fixed length.
    const std::wstring longText(300, L'x');
    ASSERT_NO_FATAL_FAILURE(BuildViews(
        control, LayoutDocument({{1, L"<FdtCaptionControl label='Method'/>"},
                                 {kLayoutView,
                                  L"<FdtButtonControl label='Reset' tag='Reset'/>"
                                  L"<FdtButtonControl label='Only this' tag='SetMonitorThisSegOnly'/>"
                                  L"<FdtButtonControl label='All' tag='ResetMonitorThisSegOnly'/>"
                                  L"<FdtButtonControl label='Odd' tag=\"a&lt;b &amp; 'c'\"/>"
                                  L"<FdtButtonControl label='Long' tag='" +
                                      longText + L"'/>"}})));
    const FrameWindows frame = control.Frame();
    ASSERT_TRUE(SelectTreeItem(frame.tree, kLayoutEntry));
    const HWND view = FindView(frame.splitter, L"Reset");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(IsWindowVisible(view));
    const std::vector<HWND> buttons = FieldWindows(view, L"BUTTON");
    // The count guards the loop below, which pairs button and expected call by position: the
    // buttons must come in the order of the layout document.
    ASSERT_EQ(buttons.size(), 5u);

    // A library button's action id is -1, which the document carries unsigned.
    const std::wstring expected[] = {
        Command(21, L"<EditSession eventType='Reset' paramID='4294967295' />"),
        Command(30, L"<MonitorOnly checked='1' />"),
        Command(30, L"<MonitorOnly checked='0' />"),
        Command(21, L"<EditSession eventType='a&lt;b &amp; &apos;c&apos;' paramID='4294967295' />"),
        Command(21, L"<EditSession eventType='" + longText + L"' paramID='4294967295' />"),
    };
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        SCOPED_TRACE(index);
        business_->ClearCalls();
        Click(buttons[index]);
        // A single call is expected for each button, so a layout button must not be followed by a
        // refresh of the view.
        EXPECT_EQ(Requests(), std::vector<std::wstring>{expected[index]});
    }
}

TEST_F(ActionTest, WithoutEditRightsAPressOnADisabledButtonWritesNothing) {
    const struct {
        const char* name;
        const wchar_t* level;
        bool registered;
    } cases[] = {{"observer", L"observer", true}, {"registration refused", L"Maintenance", false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        business_->answers.navigation = ModuleNavigation();
        business_->answers.dtmInfo = DtmInfoDocument({.userLevel = item.level});
        business_->answers.acceptRegistration = item.registered;
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        ASSERT_NO_FATAL_FAILURE(
            BuildViews(control, LayoutDocument({{1, L"<FdtCaptionControl label='Method'/>"},
                                                {kLayoutView,
                                                 L"<FdtButtonControl label='Reset' tag='Reset'/>"
                                                 L"<FdtButtonControl label='Store' tag='StoreLimits'/>"}})));
        const FrameWindows frame = control.Frame();
        ASSERT_TRUE(SelectTreeItem(frame.tree, kLayoutEntry));
        const HWND view = FindView(frame.splitter, L"Reset");
        ASSERT_NE(view, nullptr);
        std::vector<HWND> buttons = FieldWindows(view, L"BUTTON");
        ASSERT_EQ(buttons.size(), 2u);
        // The frame's own buttons join those of the layout, so that both kinds go through the same
        // check.
        buttons.push_back(FindButton(frame.action, L"Apply"));
        buttons.push_back(FindButton(frame.action, L"OK"));
        for (const HWND button : buttons) {
            ASSERT_FALSE(IsWindowEnabled(button));
            business_->ClearCalls();
            // Windows ignores a click on a disabled button; Wine delivers it.
            Click(button);
            // Calls that write or ask are ruled out one by one instead of expecting an empty list,
            // because a press that is delivered may still cause harmless calls such as a refresh.
            for (const std::wstring& call : Requests()) {
                EXPECT_FALSE(call.starts_with(L"Data.ExecuteCommand") ||
                             call.starts_with(L"Data.WriteValue") || call.starts_with(L"MessageBox."))
                    << testing::PrintToString(call);
            }
        }
    }
}

TEST_F(ActionTest, AFailingOrMissingCallEndsTheActionAndTheInterfaceGoesOn) {
    const struct {
        const char* name;
        // Breaks one thing in the business object before the control opens, so the control meets
        // the failure from the start.
        std::function<void(RecordingBusinessObject&)> prepare;
        const wchar_t* button;
        std::vector<std::wstring> requests;
    } cases[] = {
        {"failed cancel command",
         [](RecordingBusinessObject& b) { b.Fail(L"Data.ExecuteCommand"); },
         L"Cancel",
         {Command(3)}},
        {"failed apply command",
         [](RecordingBusinessObject& b) { b.Fail(L"Data.ExecuteCommand"); },
         L"Apply",
         {Command(2)}},
        {"failed message box",
         [](RecordingBusinessObject& b) {
             b.answers.dtmInfo = DtmInfoDocument({.state = L"Online"});
             b.Fail(L"MessageBox.ShowMessageBox");
         },
         L"Apply",
         {kDownloadQuestion}},
        {"no data interface",
         [](RecordingBusinessObject& b) { b.Withdraw(BusinessInterface::Data); },
         L"Cancel",
         {}},
        // The help interface's answer is not read.
        {"failed help",
         [](RecordingBusinessObject& b) { b.Fail(L"Help.ShowHelp"); },
         L"Help",
         {L"Help.ShowHelp(12)", kHomeRefresh}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        item.prepare(*business_.Get());
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const FrameWindows frame = control.Frame();
        const HWND apply = FindButton(frame.action, L"Apply");
        business_->ClearCalls();
        Click(FindButton(frame.action, item.button));
        std::vector<std::wstring> requests = Requests();
        std::erase_if(requests,
                      [](const std::wstring& call) { return call.starts_with(L"Data.GetNavigation"); });
        // The navigation calls were removed because in the online case their timing is not fixed;
        // the rest must match exactly.
        EXPECT_EQ(requests, item.requests);
        EXPECT_TRUE(IsWindowEnabled(apply)) << "nothing was applied";

        // The next click is served as usual.
        business_->ClearCalls();
        ClickToolbarButton(frame.toolbar, kHelpCommand);
        // Index 0 means that the help call is the first one recorded after the clearing, so
        // nothing left over from the failed action comes before it. In the help case this call
        // fails again and is recorded all the same.
        EXPECT_EQ(business_->IndexOf(L"Help.ShowHelp("), 0);
    }
}

}  // namespace

}  // namespace end_to_end
