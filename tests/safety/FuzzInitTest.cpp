// Init and the first display with each business-object call failing in turn, in each way, and then with
// randomly spoilt answers: the control comes up as far as it can, shows no crash, and releases.

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Module.h"
#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/end_to_end/HostedControl.h"
#include "tests/safety/MutatingBusinessObject.h"
#include "tests/safety/SafetyRound.h"
#include "tests/safety/StepWatch.h"
#include "tests/support/WindowFixtures.h"

namespace safety {

namespace {

using end_to_end::HostedControl;

// The time limit given to StepWatch for one step, which runs from Begin to End and covers a whole
// cycle.
constexpr DWORD kStepBoundMs = 60000;
// Running out of this wait is no failure: Cycle ignores what PumpUntil answers and goes on to
// release.
constexpr DWORD kFirstDisplayMs = 2000;
constexpr int kShortRandomInits = 10;
constexpr int kFullRandomInits = 300;
constexpr double kChance = 0.3;

// Each name is forced with each of the five faults below, which makes 8 x 5 = 40 cycles.
constexpr std::array<std::wstring_view, 8> kOperations = {
    L"QueryInterface", L"RegisterUI",    L"GetText",     L"GetDtmInfo",
    L"GetProperty",    L"GetNavigation", L"GetViewData", L"UnregisterUI",
};
constexpr std::array<Fault, 5> kFaults = {Fault::Mutate, Fault::Fail, Fault::BadPointer, Fault::QuietFailure,
                                          Fault::NullAnswer};

std::wstring ProgramFolder() {
    const std::wstring program = platform::ModuleFileName(nullptr);
    return program.substr(0, program.find_last_of(L"\\/"));
}

// A new wrapper around a new demo object for each cycle, so that neither a forced fault nor a
// leftover registration reaches the next one.
com::Ptr<MutatingBusinessObject> MakeBusiness(std::uint32_t seed) {
    return com::Make<MutatingBusinessObject>(
        seed, com::Make<demo::BusinessObject>(demo::ModuleModel::Simulated(), ProgramFolder()));
}

// Embeds, initialises, lets the first display happen, and releases; answers whether Init succeeded.
bool Cycle(MutatingBusinessObject& business) {
    HostedControl control;
    EXPECT_EQ(control.Embed(), S_OK);
    const end_to_end::FdtAnswer answer = control.Init(business.Unknown());
    // Both parts count: the call can return S_OK while its result still says that Init failed.
    const bool initialised = answer.code == S_OK && answer.result == VARIANT_TRUE;
    // The first view follows Init through the message loop; a control whose navigation failed shows none.
    testing_support::PumpUntil([&] { return !initialised || control.Frame().home != nullptr; },
                               kFirstDisplayMs);
    // The control goes first and the registration after it, since UnregisterUI may be the very
    // call that is being spoilt. The last pump handles messages still queued while the caller
    // holds the business object.
    control.PrepareToRelease();
    control.Close();
    business.DropRegistration();
    testing_support::PumpMessages();
    return initialised;
}

TEST(FuzzInit, EachCallFailingInTurnOrAnsweringBadlyLeavesAControlThatComesUpAndReleases) {
    end_to_end::DiagnosisModule::Get();
    const std::uint32_t seed = RoundSeed();
    StepWatch watch(seed, kStepBoundMs);
    for (const std::wstring_view operation : kOperations) {
        for (const Fault fault : kFaults) {
            // The number is the enumerator's value, not its position in kFaults.
            const std::wstring step = std::wstring(operation) + L" answering with fault " +
                                      std::to_wstring(static_cast<int>(fault));
            watch.Begin(step);
            const auto business = MakeBusiness(seed);
            business->Force(operation, fault);
            business->onSpoilt = [&](const std::wstring& spoilt) { watch.Add(spoilt); };
            // The answer is dropped on purpose: a failed Init is acceptable here, a crash or a
            // hang is not.
            Cycle(*business.Get());
            watch.End();
        }
    }
    for (int round = 0; round < RoundCount(kShortRandomInits, kFullRandomInits); ++round) {
        watch.Begin(L"init " + std::to_wstring(round) + L" with spoilt answers");
        // Each round has its own seed, so round 3 of seed 100 runs with 103 and can be repeated
        // from the printed seed.
        const auto business = MakeBusiness(seed + static_cast<std::uint32_t>(round));
        business->onSpoilt = [&](const std::wstring& spoilt) { watch.Add(spoilt); };
        business->SetMutating(true, kChance);
        Cycle(*business.Get());
        watch.End();
    }
    // And a good one still comes up whole.
    watch.Begin(L"good init");
    const auto business = MakeBusiness(seed);
    HostedControl control;
    ASSERT_EQ(control.Embed(), S_OK);
    ASSERT_EQ(control.Init(business->Unknown()).result, VARIANT_TRUE) << watch.Repeat();
    EXPECT_TRUE(testing_support::PumpUntil(
        [&] {
            // The windows are looked up again at each poll, because they appear while the messages
            // are pumped.
            const end_to_end::FrameWindows frame = control.Frame();
            return frame.home != nullptr && end_to_end::FindTreeItem(frame.tree, L"Segment 1") != nullptr;
        },
        10000))
        << watch.Repeat();
    control.PrepareToRelease();
    control.Close();
    business->DropRegistration();
    watch.End();
}

}  // namespace

}  // namespace safety
