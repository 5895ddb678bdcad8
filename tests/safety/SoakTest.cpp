/*
 * Drives the control through DemoSession again and again and checks that the process's levels do
 * not rise. One test makes, uses and releases whole sessions, then unloads the module and opens it
 * once more; the other keeps a single session open and refreshes three pages. Both warm up first,
 * take a baseline with MeasureLevels, carry on, measure again and expect Growth to return an empty
 * text.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/safety/DemoSession.h"
#include "tests/safety/ProcessLevels.h"
#include "tests/safety/SafetyRound.h"
#include "tests/support/WindowFixtures.h"

namespace safety {

namespace {

using end_to_end::DiagnosisModule;

// Cycles before the levels count: the first controls fill caches (icons, fonts, the XML parser's, GDI+'s).
constexpr int kWarmUpCycles = 3;
// Windows and GDI objects come back exactly; the heap within its noise.
Slack Allowed() {
    return Slack{HeapNoise(), 0, 0};
}
constexpr int kWarmUpRefreshes = 50;
constexpr UINT_PTR kRefreshTimer = 100;
constexpr long kStateChanged = 1;

class SoakTest : public testing::Test {
protected:
    void SetUp() override { DiagnosisModule::Get(); }
    void TearDown() override { testing_support::PumpMessages(); }
};

// Runs the four steps in order on a session of its own and stops at the first that returns a fault
// text. The session is destroyed on return, so nothing it holds itself is alive when the caller
// measures.
std::string Cycle() {
    DemoSession session;
    for (const auto& step :
         {&DemoSession::Open, &DemoSession::VisitEveryView, &DemoSession::RunMethod, &DemoSession::Release}) {
        if (std::string fault = (session.*step)(); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

TEST_F(SoakTest, ControlsMadeUsedAndReleasedLeaveNothingAndTheModuleUnloadsAndLoadsAgain) {
    // The warm-up comes on top of the count: 3 + 3 = 6 cycles in a short round, 203 in a full one.
    const int cycles = kWarmUpCycles + RoundCount(3, 200);
    ProcessLevels warm;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const std::string fault = Cycle();
        ASSERT_EQ(fault, "") << "cycle " << cycle;
        // Messages still queued are handled before the levels are taken, so that what they would
        // free is not counted as left over.
        testing_support::PumpMessages();
        if (cycle == kWarmUpCycles) {
            warm = MeasureLevels();
        }
    }
    const ProcessLevels end = MeasureLevels();
    EXPECT_EQ(Growth(warm, end, Allowed()), "")
        << "after warm-up: " << Describe(warm) << "; after " << cycles << " cycles: " << Describe(end);
    std::cout << "[ levels   ] after warm-up: " << Describe(warm) << "\n[ levels   ] after " << cycles
              << " cycles: " << Describe(end) << "\n";

    // Nothing of the module is left in the process, and it starts again from nothing.
    const std::wstring path = DiagnosisModule::Get().Path();
    // The checks below make sense only once the module is out, so a failed unload ends the test
    // here. The path is a copy of its own and can still be looked up afterwards.
    ASSERT_EQ(DiagnosisModule::Unload(), S_OK) << "DllCanUnloadNow and FreeLibrary";
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr) << "the module is gone from the process";
    testing_support::PumpMessages();
    DemoSession again;
    EXPECT_EQ(again.Open(), "");
    EXPECT_EQ(again.Release(), "");
}

TEST_F(SoakTest, RefreshesWithChangingAlertsOnEveryPageDoNotGrow) {
    DemoSession session;
    ASSERT_EQ(session.Open(), "");
    ASSERT_TRUE(session.Select(DemoSession::kSegment));
    const HWND timers = session.TimerWindow();
    ASSERT_NE(timers, nullptr);
    demo::BusinessObject& business = session.Business();
    long alertChanges = 0;
    // One step of the simulation, then the refresh as the model's timer makes it.
    const auto refresh = [&] {
        business.Tick();
        // Sent rather than posted: the call returns after the window has handled the message, so
        // each refresh is complete and does not wait for a real timer.
        SendMessageW(timers, WM_TIMER, kRefreshTimer, 0);
        testing_support::PumpMessages();
        for (const demo::PushedUpdate& update : business.Pushed()) {
            alertChanges += static_cast<long>(update.kind) == kStateChanged ? 1 : 0;
        }
        // Dropped after every refresh, once the updates are counted; records piling up in the
        // test's own business object would otherwise show as heap growth.
        business.ForgetRecords();
    };
    // Split over the three pages: 300 gives 100 measured refreshes each, 5000 gives 1666. The
    // warm-up comes on top for each page, max(50, 10) = 50 in a short round and max(50, 166) = 166
    // in a full one.
    const int refreshes = RoundCount(300, 5000);
    // Each page's first refreshes fill what the system keeps for its fonts and pictures.
    const int warmUp = std::max(kWarmUpRefreshes, refreshes / 30);
    const struct {
        const char* page;
        int mode;
        bool graph;
    } pages[] = {
        {"parameter page", DemoSession::kConfigurationMode, false},
        {"diagnosis page", DemoSession::kFieldDiagnosisMode, false},
        {"graph page", DemoSession::kFieldDiagnosisMode, true},
    };
    for (const auto& item : pages) {
        SCOPED_TRACE(item.page);
        ASSERT_TRUE(session.SelectViewMode(item.mode));
        ASSERT_TRUE(session.ShowGraph(item.graph));
        const long requestsBefore = business.ViewDataRequests();
        for (int count = 0; count < warmUp; ++count) {
            refresh();
        }
        const ProcessLevels warm = MeasureLevels();
        const int measured = refreshes / static_cast<int>(std::size(pages));
        for (int count = 0; count < measured; ++count) {
            refresh();
        }
        const ProcessLevels end = MeasureLevels();
        // The warm-up refreshes count as well, since requestsBefore was read ahead of them: at
        // least 50 + 100 = 150 requests in a short round.
        EXPECT_GE(business.ViewDataRequests() - requestsBefore, warmUp + measured)
            << "each refresh reads the page";
        EXPECT_EQ(Growth(warm, end, Allowed()), "") << "after warm-up: " << Describe(warm) << "; after "
                                                    << measured << " refreshes: " << Describe(end);
        std::cout << "[ levels   ] " << item.page << ": " << Describe(warm) << " -> " << Describe(end)
                  << "\n";
    }
    // Without this the test could pass on refreshes that had no changed state to show.
    EXPECT_GT(alertChanges, 0) << "the alerts changed while the pages refreshed";
    EXPECT_EQ(session.Release(), "");
}

}  // namespace

}  // namespace safety
