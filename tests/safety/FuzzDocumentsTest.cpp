// Mutation runs through the real control in a real container: a business object that answers like the
// simulated module spoils its documents, texts and calls by a seeded plan, while the test drives what reads
// them (view changes, view modes, updates, timers, clicks and typing). After each batch the good documents
// must show correctly again. A crash or a hang ends the process with the seed and the step; every failure
// message names them too.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "demo/business/AlarmOptimization.h"
#include "demo/frame/Tour.h"
#include "platform/com/Bstr.h"
#include "platform/core/Module.h"
#include "resource.h"
#include "tests/demo/XmlTestDocument.h"
#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/end_to_end/HostedControl.h"
#include "tests/end_to_end/UserInput.h"
#include "tests/safety/DemoSession.h"
#include "tests/safety/MutatingBusinessObject.h"
#include "tests/safety/SafetyRound.h"
#include "tests/safety/StepWatch.h"
#include "tests/support/WindowFixtures.h"

namespace safety {

namespace {

using end_to_end::FrameWindows;
using end_to_end::HostedControl;
using testing_support::XmlTestDocument;

// What is counted is spoilt answers, not steps: 300 take at most 12 batches that reach their 25,
// and more when a batch ends on kMostStepsPerBatch.
constexpr int kShortMutations = 300;
constexpr int kFullMutations = 20000;
constexpr int kBatchMutations = 25;
// A batch that spoils nothing in this many steps ends anyway, so that a plan that finds no answer to
// spoil cannot run on.
constexpr int kMostStepsPerBatch = 200;
// No step of the control takes a second; under full load of the machine it may take some.
constexpr DWORD kStepBoundMs = 60000;
// The restoring after a batch waits most often within one watched span: three calls of Settle and
// one Wait, 40 s together, which stays below kStepBoundMs. A longer patience or another wait there
// has to keep that distance.
constexpr DWORD kPatienceMs = 10000;
constexpr double kChance = 0.5;

constexpr long kStateChanged = 1;
constexpr long kDataChanged = 100;
constexpr long kSuppressedDuringMethod = 120;
constexpr long kApplyEnable = 502;
constexpr long kClearStatus = 503;
constexpr long kViewMode = 1000;
constexpr long kMethodView = 5000;
constexpr long kMethodEnd = 5001;
constexpr long kOperationDone = 6004;
constexpr long kStopTimers = 6011;
constexpr long kErrorMessage = 6013;
constexpr long kProgress = 6014;
constexpr int kDataTab = 0;
constexpr int kFieldDiagnosisTab = 0;
constexpr int kGraphTab = 1;
constexpr std::wstring_view kSegmentPrefix = L"Segment";
constexpr UINT_PTR kRefreshTimer = 100;
constexpr UINT_PTR kReportTimer = 101;
constexpr std::array<int, 5> kToolbarCommands = {11, 12, 13, 14, 15};
constexpr std::array<std::wstring_view, 5> kStates = {L"Online", L"Disconnected", L"CommunicationSet",
                                                      L"GoingOffline", L"Aborted"};
// What is typed into a field.
constexpr std::array<std::wstring_view, 8> kTyped = {L"12.5",        L"",  L"-1",   L"1e308", L"abc",
                                                     L"99999999999", L"0", L"'\"&<"};

std::wstring ProgramFolder() {
    const std::wstring program = platform::ModuleFileName(nullptr);
    return program.substr(0, program.find_last_of(L"\\/"));
}

com::Ptr<demo::BusinessObject> GoodBusinessObject() {
    return com::Make<demo::BusinessObject>(demo::ModuleModel::Simulated(), ProgramFolder());
}

std::wstring Lines(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) {
        text += L"\n  " + line;
    }
    return text;
}

// Line breaks are kept because a batch's record has a line for each step and each log entry; other
// characters outside printable ASCII become ?.
std::string Printable(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text) {
        narrow += c >= L' ' && c < 0x7F ? static_cast<char>(c) : (c == L'\n' ? '\n' : '?');
    }
    return narrow;
}

// The level a navigation entry's alert bits give, failure first, alerts before pre-alerts.
int LevelOf(unsigned long bits) {
    // The first mask that matches decides, from the gravest down: 20 (0x14) holds the failure bit
    // and gives 3, 10 gives 2, 5 gives 1 and 0 gives 0.
    constexpr unsigned long kFailure = 0x10;
    constexpr unsigned long kAlerts = 0x0A;
    constexpr unsigned long kPreAlerts = 0x05;
    return (bits & kFailure) != 0 ? 3 : (bits & kAlerts) != 0 ? 2 : (bits & kPreAlerts) != 0 ? 1 : 0;
}

struct Entry {
    std::wstring label;
    int level = 0;
    // A segment monitored on its own shows the flag before its label.
    bool monitored = false;
};

// The entries of a good navigation document, as the tree shows them.
std::vector<Entry> Entries(const std::wstring& navigation) {
    // Document order is kept, and ExpectGoodDisplay relies on it when it takes the first label for
    // the module's own entry. A missing attribute counts as an empty label, status 0 or not
    // monitored.
    std::vector<Entry> entries;
    const XmlTestDocument document(navigation);
    for (const auto& node : document.Nodes(L"//Entry")) {
        const auto label = XmlTestDocument::Attribute(node.Get(), L"label");
        const auto status = XmlTestDocument::Attribute(node.Get(), L"alertStatus");
        const auto monitored = XmlTestDocument::Attribute(node.Get(), L"Monitored");
        entries.push_back({label.value_or(L""),
                           LevelOf(std::wcstoul(status.value_or(L"0").c_str(), nullptr, 10)),
                           monitored.value_or(L"0") == L"1"});
    }
    return entries;
}

int ItemImage(HWND tree, HTREEITEM item) {
    TVITEMW data{};
    data.mask = TVIF_IMAGE | TVIF_HANDLE;
    data.hItem = item;
    TreeView_GetItem(tree, &data);
    return data.iImage;
}

// The visible windows of one system class below window, the tree and tab control of the frame excluded.
void Collect(HWND window, std::vector<HWND>& found) {
    // A hidden window is left out with everything below it. The system class is asked for, since a
    // control built on a system one may be registered under a name of its own, and both spellings
    // are listed because the comparison minds case.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        wchar_t name[64] = {};
        RealGetWindowClassW(child, name, static_cast<UINT>(std::size(name)));
        const std::wstring_view system(name);
        if (system == L"Button" || system == L"BUTTON" || system == L"Edit" || system == L"EDIT" ||
            system == L"ComboBox" || system == L"COMBOBOX") {
            found.push_back(child);
        }
        Collect(child, found);
    }
}

// What a step did, without its particulars: "select", "graph of", "method of", "update", ...
std::string StepKind(const std::wstring& done) {
    // These prefixes are tried first, because the cut at the first blank would count "method of"
    // and "method view" alike as "method". "select Segment 3" has no such prefix and gives
    // "select".
    for (const std::wstring_view kind : {L"graph of", L"method of", L"method view", L"view-mode", L"tool bar",
                                         L"no graph", L"no method", L"nothing to"}) {
        if (done.starts_with(kind)) {
            return Printable(kind);
        }
    }
    return Printable(done.substr(0, done.find(L' ')));
}

// Holds one control on a business object that can spoil what it answers, for the whole run. Run
// repeats batches: each step acts through the windows or pushes an update, Settle lets the
// consequences arrive, and TakeLog collects what was spoilt. ExpectGoodDisplay then switches the
// spoiling off and compares the tree and the home view with the good object's own documents. The
// watch's Begin and End bracket each step, each restoring and the release.
class FuzzDocuments : public testing::Test {
protected:
    void SetUp() override {
        end_to_end::DiagnosisModule::Get();
        business_ = com::Make<MutatingBusinessObject>(seed_, GoodBusinessObject());
        // Passes each spoilt answer to the watch as it happens, within the step, so that it is
        // noted even when the step does not return. The callback holds this, so it must not be
        // called once the fixture is gone.
        business_->onSpoilt = [this](const std::wstring& spoilt) { watch_.Add(spoilt); };
        ASSERT_EQ(control_.Embed(), S_OK);
        const end_to_end::FdtAnswer answer = control_.Init(business_->Unknown());
        ASSERT_EQ(answer.code, S_OK);
        ASSERT_EQ(answer.result, VARIANT_TRUE);
        ASSERT_TRUE(Wait([&] { return control_.Frame().home != nullptr; })) << watch_.Repeat();
        // Asked of the good object directly, past the one that spoils, so that the labels are the
        // true ones whatever the control has been given.
        com::Bstr navigation;
        com::Query<IDtmUiData>(business_->Good().Unknown())
            ->GetNavigation(com::Bstr(end_to_end::kProgId).Get(), 2, navigation.Out());
        for (const Entry& entry : Entries(navigation.Str())) {
            labels_.push_back(entry.label);
        }
        com::Bstr flag;
        business_->Good().GetText(com::Bstr(L"MONITOR_FLAG").Get(), flag.Out());
        monitoredPrefix_ = flag.Str();
    }

    // Also runs after a failed SetUp, hence the test for an open control. The control is closed
    // before the registration is dropped, and the last pump handles messages still queued while
    // the watch is on.
    void TearDown() override {
        watch_.Begin(L"releasing the control");
        if (control_.IsOpen()) {
            control_.PrepareToRelease();
        }
        control_.Close();
        business_->DropRegistration();
        testing_support::PumpMessages();
        watch_.End();
    }

    bool Wait(const std::function<bool()>& condition) {
        return testing_support::PumpUntil(condition, kPatienceMs);
    }

    // Needs a bound of at least 1, as the distribution takes no empty range; the steps that pick a
    // window or a list entry therefore test for none first.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    template <class Table>
    const auto& Pick(const Table& table) {
        return table[static_cast<std::size_t>(Below(static_cast<int>(std::size(table))))];
    }

    static void ChooseViewModeTab(const FrameWindows& frame, int tab) {
        // TCM_SETCURSEL moves the tab but sends no notification, so the TCN_SELCHANGE that a click
        // would cause is sent to the parent by hand.
        TabCtrl_SetCurSel(frame.tabs, tab);
        NMHDR header{};
        header.hwndFrom = frame.tabs;
        header.idFrom = IDC_NAVIGATION_TABS;
        header.code = TCN_SELCHANGE;
        SendMessageW(GetParent(frame.tabs), WM_NOTIFY, IDC_NAVIGATION_TABS,
                     reinterpret_cast<LPARAM>(&header));
    }

    // A segment's entry, whose view has the graph tab and the method button.
    const std::wstring& PickSegment() {
        std::vector<const std::wstring*> segments;
        for (const std::wstring& label : labels_) {
            if (label.starts_with(kSegmentPrefix)) {
                segments.push_back(&label);
            }
        }
        // Pick returns a pointer held in the local vector, but the string behind it lives in
        // labels_, so the returned reference stays valid. Without a segment some other entry is
        // taken.
        return segments.empty() ? Pick(labels_) : *Pick(segments);
    }

    // Lets the business object's queued updates reach the control, as the frame's loop would.
    void Settle() {
        // The result is not tested: when the patience runs out the step simply goes on. The pump
        // afterwards handles messages that the updates left behind.
        Wait([&] { return business_->Good().UpdatesDelivered(); });
        testing_support::PumpMessages();
    }

    std::wstring StateDocument(std::wstring_view state) {
        return L"<DTMInfo state='" + std::wstring(state) + L"' userLevel='Maintenance'/>";
    }

    void Announce(const std::wstring& step) { watch_.Add(step); }

    // One thing a user or the business object does, announced before it is done; answers what it was.
    std::wstring Step() {
        // Fetched anew at each step, since the step before may have replaced windows.
        const FrameWindows frame = control_.Frame();
        // The number of labels is the weight: clicking has 3 of 15 draws, selecting, the graph and
        // the method 2 each, and the number 10 goes to default.
        switch (Below(15)) {
            case 0:
            case 1: {
                const std::wstring& label = Pick(labels_);
                Announce(L"select " + label);
                end_to_end::SelectTreeItem(frame.tree, label);
                return L"select " + label;
            }
            case 2: {
                const int tab = Below(2);
                Announce(L"view-mode tab " + std::to_wstring(tab));
                ChooseViewModeTab(frame, tab);
                return L"view-mode tab " + std::to_wstring(tab);
            }
            case 3: {
                const std::wstring_view state = Pick(kStates);
                Announce(L"state " + std::wstring(state));
                business_->Push(kStateChanged, StateDocument(state));
                return L"state " + std::wstring(state);
            }
            case 4: {
                // The whole table is built before one row is picked, so updateNumber_ grows at
                // each visit, whichever update is pushed, and a data change never repeats an
                // earlier number.
                const struct {
                    long kind;
                    std::wstring text;
                } updates[] = {
                    {kDataChanged, std::to_wstring(++updateNumber_)},
                    {kViewMode, L"<ViewMode mode='2'/>"},
                    {kErrorMessage, L"<ViewDescription errorMessage='The device refused'/>"},
                    {kProgress, L"<progress message='Reading' pos='40'/>"},
                    {kOperationDone, L""},
                    {kApplyEnable, L""},
                    {kClearStatus, L""},
                    {kStopTimers, L""},
                    {kSuppressedDuringMethod, L""},
                    {kMethodEnd, L""},
                };
                const auto& update = Pick(updates);
                Announce(L"update " + std::to_wstring(update.kind));
                business_->Push(update.kind, update.text);
                return L"update " + std::to_wstring(update.kind);
            }
            case 5:
            case 6:
            case 7: {
                // A button, a field or a list of the views: writes, commands, method steps.
                std::vector<HWND> fields;
                Collect(frame.splitter, fields);
                Collect(frame.action, fields);
                if (fields.empty()) {
                    return L"nothing to click";
                }
                const HWND field = Pick(fields);
                // Read before the click, which may destroy the window; the step's text needs it
                // afterwards.
                const std::wstring text = end_to_end::WindowText(field);
                wchar_t name[64] = {};
                RealGetWindowClassW(field, name, static_cast<UINT>(std::size(name)));
                const std::wstring system = name;
                if (system == L"Edit" || system == L"EDIT") {
                    const std::wstring_view typed = Pick(kTyped);
                    Announce(L"type '" + std::wstring(typed) + L"' over '" + text + L"'");
                    end_to_end::Type(field, typed);
                    return L"type '" + std::wstring(typed) + L"' over '" + text + L"'";
                }
                if (system == L"ComboBox" || system == L"COMBOBOX") {
                    const auto count = static_cast<int>(SendMessageW(field, CB_GETCOUNT, 0, 0));
                    const int index = count > 0 ? Below(count) : 0;
                    Announce(L"choose " + std::to_wstring(index) + L" of a list");
                    end_to_end::Choose(field, index);
                    return L"choose " + std::to_wstring(index) + L" of a list";
                }
                Announce(L"click '" + text + L"'");
                end_to_end::Click(field);
                return L"click '" + text + L"'";
            }
            case 8: {
                const int command = Pick(kToolbarCommands);
                Announce(L"tool bar " + std::to_wstring(command));
                end_to_end::ClickToolbarButton(frame.toolbar, command);
                return L"tool bar " + std::to_wstring(command);
            }
            case 9: {
                const UINT_PTR timer = Below(2) == 0 ? kRefreshTimer : kReportTimer;
                Announce(L"timer " + std::to_wstring(timer));
                // Sent straight to the window the timers tick on, so the tick is handled before
                // the call returns and no interval has to pass.
                SendMessageW(end_to_end::TimerWindow(frame), WM_TIMER, timer, 0);
                return L"timer " + std::to_wstring(timer);
            }
            case 11:
            case 12: {
                // The graph of a segment: its own view data, chart and tab.
                const std::wstring& label = PickSegment();
                Announce(L"graph of " + label);
                end_to_end::SelectTreeItem(frame.tree, label);
                Settle();
                // The frame is read again, because the selection may have changed the view since
                // frame was taken. A view without tabs gives null, and the step is then counted as
                // a kind of its own.
                const HWND tabs = ViewTabs(control_.Frame());
                if (tabs == nullptr) {
                    return L"no graph tab on " + label;
                }
                ClickTab(tabs, Below(2) == 0 ? kGraphTab : kDataTab);
                return L"graph of " + label;
            }
            case 13:
            case 14: {
                // The method of a segment, whose steps the clicks of the other steps go through.
                // The segment's diagnosis page holds the method's button, usable while the device is online.
                // The way there is not spoilt, so that the method's own documents are, as often as the
                // others.
                const std::wstring& label = PickSegment();
                Announce(L"method of " + label);
                // No return lies between this and the SetMutating(true) below, so the batch cannot
                // go on with spoiling switched off; an early exit added here would have to restore
                // it.
                business_->SetMutating(false);
                business_->Push(kStateChanged, StateDocument(L"Online"));
                ChooseViewModeTab(frame, kFieldDiagnosisTab);
                end_to_end::SelectTreeItem(frame.tree, label);
                Settle();
                if (const HWND tabs = ViewTabs(control_.Frame()); tabs != nullptr) {
                    // An earlier step may have left the segment on its graph, so the data tab is
                    // chosen before the button is looked for.
                    ClickTab(tabs, kDataTab);
                    Settle();
                }
                const HWND button =
                    demo::FindButton(control_.Window(), demo::AlarmOptimization::kButtonLabel);
                business_->SetMutating(true, kChance);
                if (button == nullptr) {
                    return L"no method button on " + label;
                }
                // Spoiling is on again before this click, so the first documents of the method can
                // be hit as well.
                end_to_end::Click(button);
                return L"method of " + label;
            }
            default: {
                Announce(L"method view outside a method");
                business_->Push(kMethodView, L"");
                return L"method view outside a method";
            }
        }
    }

    // Good documents again: the tree shows every entry with the icon of its level, and the module's entry
    // shows the home view.
    void ExpectGoodDisplay(const std::wstring& batch) {
        // Spoiling stops before anything else, so that what the updates below make the control
        // read is good. The batch may have ended within a method, so kMethodEnd is pushed and
        // settled before the frame's windows are looked up.
        business_->SetMutating(false);
        watch_.Begin(L"restoring after " + batch);
        business_->Push(kStateChanged, StateDocument(L"Disconnected"));
        business_->Push(kMethodEnd, L"");
        Settle();
        const FrameWindows frame = control_.Frame();
        ASSERT_TRUE(frame.Complete()) << watch_.Repeat() << Printable(batch);
        // The view-mode update reads the navigation again even when it did not change.
        business_->Push(kViewMode, L"<ViewMode mode='2'/>");
        Settle();
        com::Bstr navigation;
        com::Query<IDtmUiData>(business_->Good().Unknown())
            ->GetNavigation(com::Bstr(end_to_end::kProgId).Get(), 2, navigation.Out());
        // Two maps check that levels and images pair one to one without knowing the image numbers.
        // emplace keeps the first pair seen: if level 0 came with image 4, a later level 0 with
        // image 5 fails on the first map, and level 2 with image 4 on the second.
        std::map<int, int> imageOfLevel;
        std::map<int, int> levelOfImage;
        for (const Entry& entry : Entries(navigation.Str())) {
            const std::wstring shown = entry.monitored ? monitoredPrefix_ + L" " + entry.label : entry.label;
            const HTREEITEM item = end_to_end::FindTreeItem(frame.tree, shown);
            ASSERT_NE(item, nullptr)
                << watch_.Repeat()
                << Printable(std::wstring(L"no tree item '").append(shown).append(L"' after").append(batch));
            const int image = ItemImage(frame.tree, item);
            const auto [level, newLevel] = imageOfLevel.emplace(entry.level, image);
            const auto [other, newImage] = levelOfImage.emplace(image, entry.level);
            EXPECT_TRUE(level->second == image && other->second == entry.level)
                << watch_.Repeat()
                << Printable(L"the icon of '" + entry.label + L"' is not that of its level after" + batch);
        }
        ASSERT_TRUE(end_to_end::SelectTreeItem(frame.tree, labels_.front()));
        Settle();
        ASSERT_TRUE(Wait([&] {
            // Looked up at every poll, as the home window may appear only some time after the
            // selection.
            const HWND home = control_.Frame().home;
            return home != nullptr && IsWindowVisible(home) &&
                   end_to_end::FindView(frame.splitter, homeText_) == home;
        })) << watch_.Repeat()
            << Printable(L"the home view does not show '" + homeText_ + L"' after" + batch);
        watch_.End();
    }

    void Run(int mutations) {
        // Taken from the good object before any batch, this gives the text by which the home view
        // is recognised later. An empty one would prove nothing, so the run stops there.
        com::Bstr home;
        com::Query<IDtmUiData>(business_->Good().Unknown())
            ->GetViewData(
                2,
                com::Bstr(L"<ViewDescription blockIndex='11' deviceIndex='0' dataMode='2' paramID='0'/>")
                    .Get(),
                home.Out());
        const XmlTestDocument homeData(home.Str());
        homeText_ =
            XmlTestDocument::Attribute(homeData.Node(L"//ControlData").Get(), L"blockTag").value_or(L"");
        ASSERT_FALSE(homeText_.empty()) << "the home view data names no block";
        const auto started = std::chrono::steady_clock::now();
        // The total is checked between batches, so the run ends on a whole batch and may pass the
        // number asked for: with 299 of 300 reached, one more batch follows.
        while (business_->Mutations() < mutations) {
            const long before = business_->Mutations();
            std::wstring batch;
            business_->SetMutating(true, kChance);
            for (int step = 0; step < kMostStepsPerBatch && business_->Mutations() - before < kBatchMutations;
                 ++step) {
                // Counts on across batches, so a number names one step of the whole run.
                const long stepNumber = ++steps_;
                watch_.Begin(L"step " + std::to_wstring(stepNumber));
                std::wstring done = Step();
                ++stepsByKind_[StepKind(done)];
                // Settling before the log is taken keeps answers spoilt during queued updates with
                // the step that caused them.
                Settle();
                const std::vector<std::wstring> log = business_->TakeLog();
                batch += L"\n step " + std::to_wstring(stepNumber) + L" " + done + Lines(log);
                watch_.End();
                // A batch's record stays short enough to read.
                constexpr std::size_t kMostRecord = 12000;
                if (batch.size() > kMostRecord) {
                    // Cut from the front, so that the latest steps remain, 12000 characters at
                    // most.
                    batch.erase(0, batch.size() - kMostRecord);
                }
            }
            // An ASSERT inside the function returns from that function alone, so the macro passes
            // the stop on to Run. The icon checks use EXPECT, and the HasFailure below ends the
            // run for them once the restoring is through.
            ASSERT_NO_FATAL_FAILURE(ExpectGoodDisplay(batch));
            if (HasFailure()) {
                return;
            }
        }
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
                .count();
        RecordProperty("mutations", static_cast<int>(business_->Mutations()));
        RecordProperty("seconds", static_cast<int>(seconds));
        std::printf("%ld mutations in %ld steps, %lld s, %s\n", business_->Mutations(), steps_,
                    static_cast<long long>(seconds), watch_.Repeat().c_str());
        for (const auto& [kind, count] : business_->MutationsByKind()) {
            std::printf("  %ld %s\n", count, Printable(kind).c_str());
        }
        for (const auto& [step, count] : stepsByKind_) {
            std::printf("  step %ld %s\n", count, step.c_str());
        }
    }

    // Declared first, because watch_ and random_ are initialised from it in the order of
    // declaration.
    std::uint32_t seed_ = RoundSeed();
    StepWatch watch_{seed_, kStepBoundMs};
    // The xor starts the choice of steps from another number than the one handed to the business
    // object, while both still follow from the one seed.
    std::mt19937 random_{seed_ ^ 0x9E3779B9u};
    com::Ptr<MutatingBusinessObject> business_;
    HostedControl control_;
    std::vector<std::wstring> labels_;
    std::wstring homeText_;
    std::wstring monitoredPrefix_;
    long updateNumber_ = 0;
    long steps_ = 0;
    std::map<std::string, long> stepsByKind_;
};

TEST_F(FuzzDocuments, EverySpoiltAnswerLeavesTheControlAliveAndGoodDocumentsShowAgain) {
    Run(ShareOf(RoundCount(kShortMutations, kFullMutations)));
}

}  // namespace

}  // namespace safety
