/*
 * Drives one embedded control from opening to release and reports failures as a text, empty
 * meaning success, or as false. Navigation sends selections and tab clicks to the control's
 * windows, then waits until the business object counts a further request for view data, the sign
 * that the view has come to read it. The count is therefore taken before each action. Open comes
 * first; Release compares the business object's references with the number taken before the
 * control existed.
 */
#include "tests/safety/DemoSession.h"

#include <commctrl.h>

#include <vector>

#include "demo/business/AlarmOptimization.h"
#include "demo/frame/Tour.h"
#include "platform/core/Module.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/support/WindowFixtures.h"

namespace safety {

namespace {

using end_to_end::Eventually;
using end_to_end::FrameWindows;

constexpr int kGraphTab = 1;
constexpr int kFirstTab = 0;
// The data mode a view asks for while the segment's graph shows.
constexpr long kGraphMode = 3;
constexpr std::wstring_view kTabClass = L"SysTabControl32";

std::wstring ProgramFolder() {
    const std::wstring program = platform::ModuleFileName(nullptr);
    return program.substr(0, program.find_last_of(L"\\/"));
}

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text) {
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

HTREEITEM FindEntry(HWND tree, std::wstring_view label) {
    for (const HTREEITEM item : demo::TreeItemsInOrder(tree)) {
        // A monitored segment carries a mark in front of its label.
        const std::wstring text = demo::TreeItemText(tree, item);
        // The comparison is on the end of the text: for the label Segment 3 (9 characters) an
        // entry of 11 characters is compared from position 2. The first match in tree order wins,
        // so a label must be one that no earlier entry ends with.
        if (text.size() >= label.size() &&
            text.compare(text.size() - label.size(), label.size(), label) == 0) {
            return item;
        }
    }
    return nullptr;
}

HTREEITEM SelectedItem(HWND tree) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

}  // namespace

// The tab control of the view shown right of the tree (the segment view's), not the navigation's own.
HWND ViewTabs(const FrameWindows& frame) {
    // IsChild leaves out the tab control inside the navigation, which has the same class; hidden
    // tab controls are passed over too.
    for (const HWND window : testing_support::DescendantWindows(frame.splitter)) {
        if (demo::IsClassOf(end_to_end::ClassName(window), kTabClass) && IsWindowVisible(window) &&
            !IsChild(frame.navigationHost, window)) {
            return window;
        }
    }
    return nullptr;
}

// Release returns the count after its own decrement, so the pair leaves the object as it was and
// yields the present number. This needs an object whose Release returns its true count.
ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

// The members are initialised in their declared order: the count is taken once front_ exists, so a
// reference that front_ keeps belongs to the baseline, and before control_ is made.
DemoSession::DemoSession(Host host, bool relayed)
    : business_(com::Make<demo::BusinessObject>(demo::ModuleModel::Simulated(), ProgramFolder())),
      front_(relayed ? com::Make<MutatingBusinessObject>(0, business_) : nullptr),
      referencesAtStart_(References()),
      control_(std::make_unique<end_to_end::HostedControl>(kWidth, kHeight, host)) {}

DemoSession::~DemoSession() {
    control_.reset();
    if (front_) {
        front_->DropRegistration();
    }
    // A control left registered holds the business object, and it the control.
    business_->DropRegistration();
}

std::string DemoSession::Open() {
    if (const HRESULT code = control_->Embed(); code != S_OK) {
        return "the container refused the control: " + std::to_string(code);
    }
    const end_to_end::FdtAnswer answer = control_->Init(front_ ? front_->Unknown() : business_->Unknown());
    if (answer.code != S_OK || answer.result != VARIANT_TRUE) {
        return "Init answered " + std::to_string(answer.code);
    }
    if (!Eventually([&] { return control_->Frame().home != nullptr; })) {
        return "the home view did not show";
    }
    return {};
}

bool DemoSession::WaitForData(long requestsBefore) {
    // Polls for a strictly higher count, so a caller must read requestsBefore before it acts. Read
    // afterwards, a request made while the message was handled would be missed and the wait would
    // run out.
    return Eventually([&] { return business_->ViewDataRequests() > requestsBefore; });
}

bool DemoSession::Select(std::wstring_view label) {
    const HWND tree = control_->Frame().tree;
    const HTREEITEM item = FindEntry(tree, label);
    if (item == nullptr) {
        return false;
    }
    const long before = business_->ViewDataRequests();
    // Selecting the entry that is already selected causes no selection change and so no new
    // request; waiting for one would fail.
    const bool already = SelectedItem(tree) == item;
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    return SelectedItem(tree) == item && (already || WaitForData(before));
}

bool DemoSession::SelectViewMode(int mode) {
    const FrameWindows frame = control_->Frame();
    const int tab = mode == kFieldDiagnosisMode ? 0 : 1;
    // A tab that is already current returns at once, with no request to wait for and no look at
    // the data mode.
    if (SendMessageW(frame.tabs, TCM_GETCURSEL, 0, 0) == tab) {
        return true;
    }
    const long before = business_->ViewDataRequests();
    ClickTab(frame.tabs, tab);
    return WaitForData(before) && business_->LastViewRequest().dataMode == mode;
}

bool DemoSession::ShowGraph(bool graph) {
    const HWND tabs = ViewTabs(control_->Frame());
    if (tabs == nullptr) {
        return false;
    }
    const int tab = graph ? kGraphTab : kFirstTab;
    if (SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == tab) {
        return true;
    }
    const long before = business_->ViewDataRequests();
    ClickTab(tabs, tab);
    // The last comparison works both ways: with graph true the mode asked for must be 3, with
    // graph false anything but 3.
    return WaitForData(before) && (business_->LastViewRequest().dataMode == kGraphMode) == graph;
}

std::string DemoSession::VisitEveryView() {
    const std::wstring_view entries[] = {L"Resource block", L"Transducer block", L"Self test"};
    for (const std::wstring_view entry : entries) {
        if (!Select(entry)) {
            return "the view of \"" + Narrow(entry) + "\" did not show";
        }
    }
    for (const int mode : {kConfigurationMode, kFieldDiagnosisMode}) {
        if (!Select(kSegment) || !SelectViewMode(mode)) {
            return "the segment's page of view mode " + std::to_string(mode) + " did not show";
        }
        // Ends on the first tab, so that in the next round ShowGraph(true) again has a tab to
        // change and a request to wait for.
        if (!ShowGraph(true) || !ShowGraph(false)) {
            return "the segment's graph did not show in view mode " + std::to_string(mode);
        }
    }
    // The segment's first device, then back to the module.
    const HWND tree = control_->Frame().tree;
    const HTREEITEM segment = FindEntry(tree, kSegment);
    const auto device = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(segment)));
    if (device == nullptr || !Select(demo::TreeItemText(tree, device))) {
        return "the device view did not show";
    }
    const auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    if (root == nullptr || !Select(demo::TreeItemText(tree, root)) || control_->Frame().home == nullptr) {
        return "the home view did not show again";
    }
    return {};
}

std::string DemoSession::RunMethod() {
    using demo::AlarmOptimization;
    HWND button = nullptr;
    const HWND control = control_->Window();
    // The button is looked for afresh at each poll, and the handle found stays in button for the
    // click.
    if (!Select(kSegment) || !Eventually([&] {
            return (button = demo::FindButton(control, AlarmOptimization::kButtonLabel)) != nullptr;
        })) {
        return "the segment page shows no method button";
    }
    SendMessageW(button, BM_CLICK, 0, 0);
    for (int step = 1; step <= AlarmOptimization::kStepCount; ++step) {
        const std::wstring_view onward = step == AlarmOptimization::kStepCount
                                             ? AlarmOptimization::kFinishLabel
                                             : AlarmOptimization::kNextLabel;
        HWND next = nullptr;
        if (!Eventually([&] {
                // Steps before the last share one onward label, so finding a button is not enough:
                // without the step number and the delivered updates the click could land on the
                // page just left. The last step looks for kFinishLabel instead.
                const AlarmOptimization* method = business_->RunningMethod();
                return method != nullptr && method->Step() == step && business_->UpdatesDelivered() &&
                       (next = demo::FindButton(control, onward)) != nullptr;
            })) {
            return "the method view of step " + std::to_string(step) + " did not show";
        }
        SendMessageW(next, BM_CLICK, 0, 0);
    }
    const HWND tree = control_->Frame().tree;
    if (!Eventually([&] {
            return business_->RunningMethod() == nullptr && business_->UpdatesDelivered() &&
                   IsWindowVisible(tree) != FALSE;
        })) {
        return "the control did not return from the method";
    }
    return {};
}

HWND DemoSession::TimerWindow() const {
    return end_to_end::TimerWindow(control_->Frame());
}

std::string DemoSession::Release() {
    const end_to_end::FdtAnswer answer = control_->PrepareToRelease();
    if (answer.code != S_OK || answer.result != VARIANT_TRUE) {
        return "PrepareToRelease answered " + std::to_string(answer.code);
    }
    control_->Close();
    // Counted after Close, since the control's own references would otherwise be in the number.
    if (References() != referencesAtStart_) {
        return "the business object keeps " + std::to_string(References()) + " references, it began with " +
               std::to_string(referencesAtStart_);
    }
    return {};
}

}  // namespace safety
