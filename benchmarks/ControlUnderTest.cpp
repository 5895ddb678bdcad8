/*
 * Brings a hosted control online against a business object with prepared answers, then drives it
 * through window messages. The constructor fills in the answers and hooks the recorded calls. Open
 * embeds the control, runs Init and dispatches messages until the home view exists, and only then
 * finds the timer window that Tick needs. Embedding, Init and selection raise through Require when
 * they fail.
 */
#include "benchmarks/ControlUnderTest.h"

#include <commctrl.h>

#include <stdexcept>

#include "benchmarks/Documents.h"
#include "tests/end_to_end/UserInput.h"
#include "tests/support/WindowFixtures.h"

namespace bench {

namespace {

constexpr DWORD kPatienceMs = 20000;
constexpr UINT_PTR kRefreshTimer = 100;
// Long enough that the system never ticks on its own during a run: the benchmark ticks.
constexpr wchar_t kCyclicInterval[] = L"100000000";
constexpr wchar_t kGetViewData[] = L"Data.GetViewData(";

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

}  // namespace

bool PumpUntil(const std::function<bool()>& condition) {
    return testing_support::PumpUntil(condition, kPatienceMs);
}

ControlUnderTest::ControlUnderTest(int width, int height)
    : business_(com::Make<testing_support::RecordingBusinessObject>()),
      control_(std::make_unique<end_to_end::HostedControl>(width, height)) {
    auto& answers = business_->answers;
    answers.texts = {{L"DTM_NAME", L"R512K Diagnosis"},
                     {L"MONITOR_FLAG", L"(M)"},
                     {L"TABHEADER_FIELDDIAGNOSIS", L"Field diagnosis"},
                     {L"TABHEADER_USERCONFIG", L"User configuration"},
                     {L"LABEL_LOW", L"Low"},
                     {L"LABEL_HIGH", L"High"}};
    answers.properties = {{L"CyclicTimeInterval", kCyclicInterval}, {L"DTMVersionNum", L"2.3.0"}};
    answers.dtmInfo = OnlineDtmInfo();
    answers.viewData = HomeData();
    // The documents are many and the runs long: the record is kept short, and each view description
    // gets the answer its source gives.
    business_->onCall = [this](const std::wstring& call) {
        // Until a source is set, the home data stays as the answer. The source gets the whole
        // recorded call and not just the description, so it has to search within the text.
        if (viewData_ && call.starts_with(kGetViewData)) {
            business_->answers.viewData = viewData_(call);
        }
        business_->ClearCalls();
    };
}

ControlUnderTest::~ControlUnderTest() {
    // Messages left over from closing are dispatched here, while business_ and control_ still
    // exist.
    control_->PrepareToRelease();
    control_->Close();
    testing_support::PumpMessages();
}

void ControlUnderTest::Open() {
    Embed();
    InitUntilHomeShows();
}

void ControlUnderTest::Embed() {
    Require(control_->Embed() == S_OK, "the container did not embed the control");
}

void ControlUnderTest::InitUntilHomeShows() {
    const end_to_end::FdtAnswer answer = control_->Init(business_->Unknown());
    Require(answer.code == S_OK && answer.result == VARIANT_TRUE, "Init failed");
    // A successful Init does not prove that the home view is there yet, so the timer window is
    // looked up only after this wait.
    Require(PumpUntil([&] { return control_->Frame().home != nullptr; }), "the home view did not show");
    timers_ = end_to_end::TimerWindow(control_->Frame());
    Require(timers_ != nullptr, "no timer window");
}

void ControlUnderTest::ChooseViewModeTab(int index) {
    const end_to_end::FrameWindows frame = Frame();
    // TCM_SETCURSEL does not raise TCN_SELCHANGE, so the notification a click would cause is built
    // by hand and sent to the tab control's host.
    SendMessageW(frame.tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR header{frame.tabs, static_cast<UINT_PTR>(GetDlgCtrlID(frame.tabs)),
                 static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(frame.navigationHost, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    testing_support::PumpMessages();
}

void ControlUnderTest::Select(std::wstring_view label) {
    Require(end_to_end::SelectTreeItem(Frame().tree, label), "no such tree entry");
    testing_support::PumpMessages();
}

void ControlUnderTest::Tick() {
    // Sent, not posted, so the tick has been handled when this returns. timers_ is null until
    // InitUntilHomeShows has run.
    SendMessageW(timers_, WM_TIMER, kRefreshTimer, 0);
}

void ControlUnderTest::Paint() {
    // Nothing is invalidated here: from the root window down, only what is already invalid gets
    // painted.
    RedrawWindow(GetAncestor(Window(), GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace bench
