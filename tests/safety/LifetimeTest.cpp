/*
 * Ends a control's life in different ways and checks that nothing of it stays behind or still
 * reacts. The first test uses the fixture's business object and pushes updates at a control that
 * has been released or has lost its window. The other two open demo sessions and compare process
 * levels taken before and after. For that comparison, the warm-up has to come before the first
 * measurement, and the sessions have to be destroyed before the second.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/safety/DemoSession.h"
#include "tests/safety/ProcessLevels.h"
#include "tests/support/WindowFixtures.h"

namespace safety {

namespace {

using end_to_end::HostedControl;

// The timer id that a test sends in WM_TIMER itself, to get a refresh without waiting for the
// period.
constexpr UINT_PTR kRefreshTimer = 100;

// A control opened and closed first, so that what the first one loads for the process (libraries, the
// system's caches) is there before the levels are taken.
void WarmUp() {
    DemoSession session;
    ASSERT_EQ(session.Open(), "");
    ASSERT_TRUE(session.Select(DemoSession::kSegment));
    ASSERT_TRUE(session.ShowGraph(true));
    ASSERT_EQ(session.Release(), "");
}

// Adds nothing of its own: it gives these tests their suite name, while business_ and Open come
// from the fixture.
class LifetimeTest : public end_to_end::ControlFixture {};

// What the business object may push, one of each kind the control knows, with a document it would read.
const struct {
    long kind;
    const wchar_t* text;
} kUpdates[] = {
    {end_to_end::kStateChanged, L"<DTMInfo state='Online' userLevel='observer'/>"},
    {end_to_end::kDataChanged, L"7"},
    {end_to_end::kSuppressedDuringMethod, L""},
    {end_to_end::kApplyEnable, L""},
    {end_to_end::kClearStatus, L""},
    {end_to_end::kViewMode, L"<ViewMode mode='0'/>"},
    {end_to_end::kMethodViewAlt, L""},
    {end_to_end::kMethodEndAlt, L""},
    {end_to_end::kMethodView, L"<UILayoutDescription/>"},
    {end_to_end::kMethodEnd, L""},
    {end_to_end::kOperationDone, L""},
    {end_to_end::kStopTimers, L""},
    {end_to_end::kErrorMessage, L"<ViewDescription errorMessage='late'/>"},
    {end_to_end::kProgress, L"<progress message='late' pos='50'/>"},
};

TEST_F(LifetimeTest, UpdatesAfterPrepareToReleaseOrOnceTheWindowIsGoneChangeNothingAndSaySo) {
    for (const bool destroyWindow : {false, true}) {
        SCOPED_TRACE(destroyWindow ? "window destroyed" : "after PrepareToRelease");
        // A new object for each pass, so that the reference count checked at the end belongs to
        // this control alone.
        business_ = end_to_end::MakeBusinessObject();
        HostedControl control;
        Open(control);
        // Taken while the window still exists; once it is destroyed these handles are stale, so
        // the status pane is read only in the other pass.
        const end_to_end::FrameWindows frame = control.Frame();
        if (destroyWindow) {
            DestroyWindow(control.Window());
        } else {
            ASSERT_EQ(control.PrepareToRelease().result, VARIANT_TRUE);
        }
        testing_support::PumpMessages();
        const std::wstring connection =
            destroyWindow ? L"" : end_to_end::PaneText(frame.status, end_to_end::kConnectionPane);
        // The baseline follows the teardown and the pump, so windows that went with the teardown
        // are not counted as a change made by an update.
        const long windows = MeasureLevels().windows;
        // Forgets the calls from opening and teardown, so that any call found below was caused by
        // an update.
        business_->ClearCalls();
        for (const auto& update : kUpdates) {
            SCOPED_TRACE(update.kind);
            EXPECT_EQ(control.UpdateUI(update.kind, update.text), E_UNEXPECTED);
            // Work that the update might have posted instead of doing at once shows up only after
            // this pump.
            testing_support::PumpMessages();
            EXPECT_TRUE(business_->Calls().empty()) << testing::PrintToString(business_->Calls());
            EXPECT_EQ(MeasureLevels().windows, windows);
            if (!destroyWindow) {
                EXPECT_EQ(end_to_end::PaneText(frame.status, end_to_end::kConnectionPane), connection);
            }
        }
        control.Close();
        // The one reference left is business_ itself. The HostedControl is still in scope here, so
        // Close alone must have made the control let go.
        EXPECT_EQ(business_->References(), 1u);
    }
}

TEST_F(LifetimeTest, AControlWhoseWindowWentWithoutPrepareToReleaseLetsGoOfEverything) {
    WarmUp();
    const ProcessLevels before = MeasureLevels();
    {
        DemoSession session;
        ASSERT_EQ(session.Open(), "");
        ASSERT_TRUE(session.Select(DemoSession::kSegment));
        // Takes the window away without PrepareToRelease, so the control has to clean up from the
        // destruction alone.
        DestroyWindow(session.Control().Window());
        // The business object goes on as it does while online; nothing of it reaches a control without
        // windows.
        session.Business().Tick();
        testing_support::PumpMessages();
        EXPECT_EQ(session.Business().RegisteredControl(), nullptr) << "the control unregistered as it closed";
        session.Control().Close();
        // Compared with the session's own starting count, since the session holds references too.
        EXPECT_EQ(session.References(), session.ReferencesAtStart());
    }
    testing_support::PumpMessages();
    const ProcessLevels after = MeasureLevels();
    // Growth answers an empty text when nothing rose beyond the allowances: the heap may move by
    // HeapNoise(), the other two levels not at all.
    EXPECT_EQ(Growth(before, after, {HeapNoise(), 0, 0}), "")
        << Describe(before) << " -> " << Describe(after);
}

TEST_F(LifetimeTest, TwoControlsOnlineClosedInEitherOrderLeaveNothingAndTheOtherRefreshes) {
    WarmUp();
    // Both sessions live inside this lambda, so they are destroyed before the caller measures
    // again. It returns nothing, as the ASSERT macros require.
    const auto closeInOrder = [](bool firstGoesFirst) {
        auto first = std::make_unique<DemoSession>();
        auto second = std::make_unique<DemoSession>();
        ASSERT_EQ(first->Open(), "");
        ASSERT_EQ(second->Open(), "");
        ASSERT_TRUE(first->Select(DemoSession::kSegment));
        ASSERT_TRUE(second->Select(DemoSession::kSegment));
        // Only the second session shows its graph, so over the two orders the graph is once in the
        // control that leaves and once in the one that stays.
        ASSERT_TRUE(second->ShowGraph(true));
        DemoSession& leaving = firstGoesFirst ? *first : *second;
        DemoSession& staying = firstGoesFirst ? *second : *first;
        EXPECT_EQ(leaving.Release(), "");

        // Counted after the other control has gone, so that only refreshes made without it are
        // measured.
        const long requests = staying.Business().ViewDataRequests();
        for (int refresh = 0; refresh < 5; ++refresh) {
            staying.Business().Tick();
            // SendMessageW returns once the timer message is handled, so each turn makes its
            // refresh before the next tick. From 12 requests the count must reach at least 17;
            // more is accepted, as the control's own timer may fire too.
            SendMessageW(staying.TimerWindow(), WM_TIMER, kRefreshTimer, 0);
            testing_support::PumpMessages();
        }
        EXPECT_GE(staying.Business().ViewDataRequests(), requests + 5) << "the other control refreshes";
        EXPECT_TRUE(staying.Select(L"Self test"));
        EXPECT_EQ(staying.Release(), "");
    };
    // Two controls at once make a few process-wide objects of their own the first time (at 32 bits, GDI
    // objects of the chart's drawing): one unmeasured round makes them.
    closeInOrder(true);
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "the first goes first" : "the second goes first");
        // Measured anew for each order, so that growth is reported against the order that caused
        // it.
        const ProcessLevels before = MeasureLevels();
        closeInOrder(firstGoesFirst);
        testing_support::PumpMessages();
        const ProcessLevels after = MeasureLevels();
        EXPECT_EQ(Growth(before, after, {HeapNoise(), 0, 0}), "")
            << Describe(before) << " -> " << Describe(after);
    }
}

}  // namespace

}  // namespace safety
