/*
 * Checks when the control's refresh and report timers start and stop, and what a tick of each asks
 * of the business object. State updates passed through UpdateUI drive the timers; Ran then looks
 * at a timer by killing it, and Tick stands in for the system by sending WM_TIMER. Because looking
 * ends the timer, a test must send another update before it can expect the same timer to run
 * again. The recorded calls, cleared just before the step of interest, show what a tick fetched or
 * reported.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/support/SentMessages.h"

namespace end_to_end {

namespace {

constexpr UINT_PTR kRefreshTimer = 100;
constexpr UINT_PTR kReportTimer = 101;

// Only the state is named; the other members of the argument keep their defaults.
const std::wstring kOnline = DtmInfoDocument({.state = L"Online"});
const std::wstring kOffline = DtmInfoDocument({.state = L"Disconnected"});

// Builds the full text of a recorded call, since the tests compare it whole: Report(11, 0) has
// blockIndex='11' and deviceIndex='0'.
std::wstring Report(int block, int device) {
    return L"Data.ExecuteCommand(2, 23, <ViewDescription blockIndex='" + std::to_wstring(block) +
           L"' deviceIndex='" + std::to_wstring(device) + L"' dataMode='2' paramID='0'/>)";
}

class TimerTest : public ControlFixture {
protected:
    // Whether the window timer ran; finding out ends it.
    static bool Ran(HWND window, UINT_PTR id) { return KillTimer(window, id) != FALSE; }

    // The timers' window receives a tick of timer id, as the system delivers it.
    static void Tick(HWND window, UINT_PTR id) { SendMessageW(window, WM_TIMER, id, 0); }
};

TEST_F(TimerTest, StateUpdatesStartRestartAndStopTheTimers) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HWND timers = TimerWindow(control.Frame());
    ASSERT_NE(timers, nullptr);
    EXPECT_FALSE(Ran(timers, kRefreshTimer)) << "offline at the start";
    EXPECT_FALSE(Ran(timers, kReportTimer));

    // The steps share one control and depend on their order. Both timers are dead when a step
    // begins, as the checks of the step before killed them, so true means that this step's updates
    // started the timer. The online state does carry over: an operation done starts the report
    // timer after the online steps, but not after going offline.
    const struct {
        const char* name;
        std::vector<std::pair<long, std::wstring>> updates;
        bool refresh, report;
    } steps[] = {
        {"going online", {{kStateChanged, kOnline}}, true, true},
        {"every state update while online",
         {{kStateChanged, DtmInfoDocument({.state = L"GoingOnline"})}},
         true,
         true},
        {"operation done", {{kOperationDone, L""}}, false, true},
        {"error message", {{kErrorMessage, L"<ViewDescription errorMessage='Timeout'/>"}}, false, true},
        {"error message of another document", {{kErrorMessage, L"<Other/>"}}, false, true},
        {"a state update without a state", {{kStateChanged, DtmInfoDocument({.state = L""})}}, false, false},
        {"stop", {{kStateChanged, kOnline}, {kStopTimers, L""}}, false, false},
        {"going offline", {{kStateChanged, kOnline}, {kStateChanged, kOffline}}, false, false},
        {"operation done offline", {{kOperationDone, L""}}, false, false},
        {"error message offline",
         {{kErrorMessage, L"<ViewDescription errorMessage='Timeout'/>"}},
         false,
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        for (const auto& [kind, text] : step.updates) {
            ASSERT_EQ(control.UpdateUI(kind, text), S_OK);
        }
        EXPECT_EQ(Ran(timers, kRefreshTimer), step.refresh);
        EXPECT_EQ(Ran(timers, kReportTimer), step.report);
    }
}

TEST_F(TimerTest, GoingOnlineRunsTheTimersAndNamesTheDeviceWhateverTheNavigationDoes) {
    const struct {
        const char* name;
        std::function<void(RecordingBusinessObject&)> prepare;
    } cases[] = {
        {"navigation refused", [](RecordingBusinessObject& b) { b.Fail(L"Data.GetNavigation"); }},
        {"navigation that does not read", [](RecordingBusinessObject& b) { b.answers.navigation = L"<Nav"; }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        // The failure is set up after opening, so the control opens with a good navigation and
        // meets the bad one only when the device goes online.
        item.prepare(*business_.Get());
        const FrameWindows frame = control.Frame();
        const HWND timers = TimerWindow(frame);
        EXPECT_EQ(control.UpdateUI(kStateChanged, kOnline), S_OK);
        EXPECT_EQ(PaneText(frame.status, kDataSourcePane), L"Device");
        EXPECT_TRUE(Ran(timers, kRefreshTimer));
        EXPECT_TRUE(Ran(timers, kReportTimer));
    }
}

TEST_F(TimerTest, ANavigationWhoseMergeFailedIsMergedAgainAtTheNextTick) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    // Markup that breaks off inside a tag: the call succeeds, but its answer cannot be read.
    business_->answers.navigation = L"<Nav";
    business_->ClearCalls();
    ASSERT_EQ(control.UpdateUI(kStateChanged, kOnline), S_OK);
    // The same answer again: not taken as applied, so the tree is updated again (its drawing held meanwhile).
    const testing_support::SentMessages sent;
    Tick(TimerWindow(frame), kRefreshTimer);
    // One WM_SETREDRAW turns the tree's drawing off and the other turns it on again. Of the two
    // navigation calls, the first comes from the state update and the second from the tick.
    EXPECT_EQ(sent.To(frame.tree, WM_SETREDRAW), 2);
    EXPECT_EQ(business_->CallsTo(L"Data.GetNavigation").size(), 2u);
}

TEST_F(TimerTest, OnlineFromTheStartTheRefreshTimerFetchesNavigationAndViewAtTheCyclicInterval) {
    // Set before the control opens, so the timers start without an UpdateUI. This test lets the
    // system deliver the ticks instead of sending them.
    business_->answers.dtmInfo = kOnline;
    business_->answers.properties[L"CyclicTimeInterval"] = L"20";
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    business_->ClearCalls();
    ASSERT_TRUE(Eventually([&] { return business_->CallsTo(L"Data.GetViewData").size() >= 3; }));
    // Each tick asks for the navigation, then shows the view again.
    const auto calls = business_->Calls();
    const auto first = std::find_if(calls.begin(), calls.end(), [](const std::wstring& call) {
        return call.starts_with(L"Data.GetNavigation");
    });
    ASSERT_NE(first, calls.end());
    // The entry after the first navigation exists, because at least three view calls have been
    // recorded and each tick's view call follows its navigation call.
    EXPECT_TRUE(first[1].starts_with(L"Data.GetViewData"));

    const HWND timers = TimerWindow(control.Frame());
    EXPECT_TRUE(Ran(timers, kRefreshTimer));
    EXPECT_TRUE(Ran(timers, kReportTimer)) << "its first tick is ten seconds away";
}

TEST_F(TimerTest, TheReportTimerTicksOnceAndReportsTheSelectedEntry) {
    business_->answers.navigation = ModuleNavigation();
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    const HWND timers = TimerWindow(frame);

    // Offline a tick does nothing, nor does a tick of another timer online.
    business_->ClearCalls();
    Tick(timers, kReportTimer);
    Tick(timers, kRefreshTimer);
    ASSERT_EQ(control.UpdateUI(kStateChanged, kOnline), S_OK);
    // The id 7 belongs to neither timer.
    Tick(timers, 7);
    EXPECT_TRUE(business_->CallsTo(L"Data.ExecuteCommand").empty());
    EXPECT_TRUE(business_->CallsTo(L"Data.GetViewData").empty());

    const struct {
        const wchar_t* selected;
        std::vector<std::wstring> reports;
    } cases[] = {
        {L"R512K", {Report(11, 0)}},
        {L"Device 1", {Report(1, 1)}},
        // An entry whose view does not exist is not reported.
        {L"Segment 2", {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::PrintToString(item.selected));
        ASSERT_TRUE(SelectTreeItem(frame.tree, item.selected));
        // Starts both timers anew: the report timer ended with the last round's tick, and the
        // refresh timer with its check.
        ASSERT_EQ(control.UpdateUI(kStateChanged, kOnline), S_OK);
        // Cleared only now, so that calls made by the selection and the state update are not taken
        // for those of the tick.
        business_->ClearCalls();
        Tick(timers, kReportTimer);
        EXPECT_EQ(business_->CallsTo(L"Data.ExecuteCommand"), item.reports);
        // Nothing in this round has called Ran on the report timer yet, so false means that the
        // control ended it at the tick. This holds for Segment 2 as well, where nothing is
        // reported.
        EXPECT_FALSE(Ran(timers, kReportTimer)) << "one tick, then it waits for a new start";
        EXPECT_TRUE(Ran(timers, kRefreshTimer));
    }

    // A failing report changes nothing else.
    business_->Fail(L"Data.ExecuteCommand");
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"R512K"));
    ASSERT_EQ(control.UpdateUI(kStateChanged, kOnline), S_OK);
    business_->ClearCalls();
    Tick(timers, kReportTimer);
    // The call is recorded although it fails, and a single entry shows that it is not tried again
    // within the tick.
    EXPECT_EQ(business_->CallsTo(L"Data.ExecuteCommand"), std::vector<std::wstring>{Report(11, 0)});
    EXPECT_FALSE(Ran(timers, kReportTimer));
}

TEST_F(TimerTest, ReleasingTheControlStopsBothTimers) {
    business_->answers.dtmInfo = kOnline;
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HWND timers = TimerWindow(control.Frame());
    // The result must be VARIANT_TRUE, meaning that the control agrees to be released, before the
    // state of its timers is looked at.
    ASSERT_EQ(control.PrepareToRelease().result, VARIANT_TRUE);
    EXPECT_FALSE(Ran(timers, kRefreshTimer));
    EXPECT_FALSE(Ran(timers, kReportTimer));
}

}  // namespace

}  // namespace end_to_end
