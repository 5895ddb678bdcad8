// One control kept open for a long time while an operator works it and its business object talks to it: a
// seeded mix of everything both do, with the control's own refresh timer running. Once a minute the same
// view is shown and the process's levels are taken; at the end the run prints the growth per hour after its
// warm-up, which kinds of heap blocks grew, the longest time the user-interface thread was held by one call
// or one message, and what the process still holds once the control is released. It runs only when asked for
// with R512K_SOAK_MINUTES (scripts/safety --long). With R512K_SOAK_XML_ONLY=1 the same mix reads the same
// documents with plain MSXML parses instead of handing them to the control, which stays open but idle: what
// that run grows is the system libraries'.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "demo/business/AlarmOptimization.h"
#include "demo/frame/Tour.h"
#include "framework/support/Msxml.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/end_to_end/UserInput.h"
#include "tests/safety/DemoSession.h"
#include "tests/safety/ProcessLevels.h"
#include "tests/safety/SafetyRound.h"
#include "tests/safety/StepWatch.h"
#include "tests/support/WindowFixtures.h"

namespace safety {

namespace {

using demo::AlarmOptimization;
using end_to_end::FrameWindows;
using Clock = std::chrono::steady_clock;

// The refresh period the control is given, as a control room sets it.
constexpr long kRefreshPeriodMs = 250;
// A step that does not return within this ends the process as hung.
constexpr DWORD kStepBoundMs = 120000;
constexpr DWORD kPatienceMs = 20000;
// How long the operator looks at the screen between two actions, at most.
constexpr int kMostPauseMs = 400;
constexpr auto kSampleEvery = std::chrono::minutes(1);
constexpr std::size_t kKindsShown = 25;
constexpr long kLeastWarmUp = 3;
constexpr long kMostWarmUp = 10;
// The sizes that grew most are opened: a few of their new blocks are shown.
constexpr std::size_t kSizesOpened = 4;
constexpr std::size_t kBlocksOpened = 6;

constexpr long kStateChanged = end_to_end::kStateChanged;
constexpr UINT_PTR kReportTimer = 101;
constexpr int kFieldDiagnosisTab = 0;
constexpr int kConfigurationTab = 1;
constexpr int kDataTab = 0;
constexpr int kGraphTab = 1;

long Setting(const char* name, long otherwise) {
    char text[32] = {};
    const DWORD length = GetEnvironmentVariableA(name, text, sizeof text);
    return length > 0 && length < sizeof text ? std::strtol(text, nullptr, 10) : otherwise;
}

std::wstring StateDocument(std::wstring_view state, std::wstring_view level) {
    return L"<DTMInfo state='" + std::wstring(state) + L"' userLevel='" + std::wstring(level) + L"'/>";
}

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text) {
        narrow += c >= L' ' && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return narrow;
}

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM found) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// This thread's windows by class and whether they show, so that two samples whose counts
// differ can name what differs.
std::map<std::wstring, long> WindowsByClass() {
    std::map<std::wstring, long> counts;
    const auto add = [&](HWND window) {
        ++counts[end_to_end::ClassName(window) + (IsWindowVisible(window) ? L"" : L" (hidden)")];
    };
    std::vector<HWND> tops;
    EnumThreadWindows(GetCurrentThreadId(), &CollectTopLevel, reinterpret_cast<LPARAM>(&tops));
    for (const HWND top : tops) {
        add(top);
        for (const HWND child : testing_support::DescendantWindows(top)) {
            add(child);
        }
    }
    return counts;
}

std::string WindowDifference(const std::map<std::wstring, long>& before,
                             const std::map<std::wstring, long>& after) {
    std::map<std::wstring, long> difference;
    for (const auto& [name, count] : after) {
        difference[name] += count;
    }
    for (const auto& [name, count] : before) {
        difference[name] -= count;
    }
    std::string text;
    for (const auto& [name, count] : difference) {
        if (count != 0) {
            text +=
                " " + std::string(count > 0 ? "+" : "") + std::to_string(count) + " " + Narrow(name) + ";";
        }
    }
    return text;
}

// The GDI objects that one list holds and the other not: regions by their number alone, every other kind by
// what it is (" 1 more font ...; 1 fewer brush ...; regions +3;").
std::string GdiDifference(const testing_support::GdiObjectList& before,
                          const testing_support::GdiObjectList& after) {
    const auto withoutRegions = [](const testing_support::GdiObjectList& list) {
        testing_support::GdiObjectList kept;
        std::copy_if(
            list.begin(), list.end(), std::back_inserter(kept),
            [](const testing_support::GdiObject& object) { return !testing_support::IsRegion(object); });
        return kept;
    };
    const auto regions = [](const testing_support::GdiObjectList& list) {
        return static_cast<long>(std::count_if(list.begin(), list.end(), &testing_support::IsRegion));
    };
    const testing_support::GdiObjectList first = withoutRegions(before);
    const testing_support::GdiObjectList second = withoutRegions(after);
    std::string text;
    for (const std::string& part : {testing_support::DescribeNewGdiObjects(first, second),
                                    testing_support::DescribeNewGdiObjects(second, first, "fewer")}) {
        if (!part.empty()) {
            text += " " + part + ";";
        }
    }
    if (const long added = regions(after) - regions(before); added != 0) {
        text += " regions " + std::string(added > 0 ? "+" : "") + std::to_string(added) + ";";
    }
    return text;
}

// The block sizes that added the most bytes.
std::vector<std::size_t> GrowingSizes(const BlockCensus& before, const BlockCensus& after, std::size_t most) {
    std::map<std::size_t, long long> bytes;
    for (const auto& [kind, count] : after.counts) {
        bytes[kind.size] += count * static_cast<long long>(kind.size);
    }
    for (const auto& [kind, count] : before.counts) {
        bytes[kind.size] -= count * static_cast<long long>(kind.size);
    }
    std::vector<std::pair<long long, std::size_t>> ranked;
    for (const auto& [size, added] : bytes) {
        if (added > 0) {
            ranked.emplace_back(added, size);
        }
    }
    std::sort(ranked.rbegin(), ranked.rend());
    std::vector<std::size_t> sizes;
    for (std::size_t at = 0; at < ranked.size() && at < most; ++at) {
        sizes.push_back(ranked[at].second);
    }
    return sizes;
}

// The heap blocks that after has more of than before: their bytes by the module the blocks point into, the
// kinds that added most, and the first bytes of a few blocks of the sizes that added most.
void PrintHeapDifference(const char* what, const BlockCensus& before, const BlockCensus& after) {
    std::printf("[ soak     ] heap %s by the module the blocks point into:", what);
    for (const auto& [module, bytes] : GrowthByModule(before, after)) {
        std::printf(" %s %+lld;", module.empty() ? "(none)" : module.c_str(), bytes);
    }
    std::printf("\n[ soak     ] the block kinds %s, most bytes first:\n%s", what,
                CensusGrowth(before, after, kKindsShown).c_str());
    for (const std::size_t size : GrowingSizes(before, after, kSizesOpened)) {
        std::printf("[ soak     ] blocks of %zu bytes %s:\n%s", size, what,
                    NewBlockContents(before, after, size, kBlocksOpened).c_str());
    }
    std::fflush(stdout);
}

// The least-squares slope of the samples, in their unit per hour; the samples are minutes apart.
double PerHour(const std::vector<double>& samples) {
    const auto count = static_cast<double>(samples.size());
    if (samples.size() < 2) {
        return 0;
    }
    double sumX = 0;
    double sumY = 0;
    double sumXY = 0;
    double sumXX = 0;
    for (std::size_t at = 0; at < samples.size(); ++at) {
        const auto x = static_cast<double>(at);
        sumX += x;
        sumY += samples[at];
        sumXY += x * samples[at];
        sumXX += x * x;
    }
    const double slopePerMinute = (count * sumXY - sumX * sumY) / (count * sumXX - sumX * sumX);
    return slopePerMinute * 60;
}

// The longest time the thread spent in one call into the control or in one message's dispatch.
class HeldTimes {
public:
    template <class Call>
    void Time(const std::wstring& what, Call&& call) {
        const auto start = Clock::now();
        call();
        Note(what, Clock::now() - start);
    }
    void Note(const std::wstring& what, Clock::duration held) {
        if (held > longest_) {
            longest_ = held;
            longestWhat_ = what;
        }
    }
    long long LongestMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(longest_).count();
    }
    const std::wstring& LongestWhat() const noexcept { return longestWhat_; }

private:
    Clock::duration longest_{};
    std::wstring longestWhat_;
};

class LongSoak : public testing::Test {
protected:
    void SetUp() override { end_to_end::DiagnosisModule::Get(); }

    // Pumps the thread's messages for this long, timing each dispatch; timers fire meanwhile.
    void Pump(DWORD milliseconds) {
        const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            MSG message{};
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                held_.Time(L"a message " + std::to_wstring(message.message) + L" after " + step_, [&] {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                });
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) {
                return;
            }
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        }
    }

    // Until condition holds, pumping; false after the patience.
    bool Until(const std::function<bool()>& condition) {
        const auto until = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (!condition()) {
            if (Clock::now() > until) {
                return false;
            }
            Pump(5);
        }
        return true;
    }

    // The business object's queued updates have reached the control.
    void Settle() {
        Until([&] { return session_.Business().UpdatesDelivered(); });
        Pump(0);
    }

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    template <class Table>
    const auto& Pick(const Table& table) {
        return table[static_cast<std::size_t>(Below(static_cast<int>(std::size(table))))];
    }

    FrameWindows Frame() { return session_.Control().Frame(); }
    MutatingBusinessObject& Front() { return *session_.Front(); }

    void Push(long kind, const std::wstring& text) {
        held_.Time(L"update " + std::to_wstring(kind), [&] { Front().Push(kind, text); });
    }

    void ChooseViewMode(int tab) {
        const FrameWindows frame = Frame();
        if (TabCtrl_GetCurSel(frame.tabs) != tab) {
            held_.Time(L"view-mode tab", [&] { end_to_end::ClickTab(frame.tabs, tab); });
        }
    }

    void SelectItem(HTREEITEM item) {
        const HWND tree = Frame().tree;
        held_.Time(L"tree selection",
                   [&] { SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)); });
    }

    static HTREEITEM SelectedItem(HWND tree) { return TreeView_GetSelection(tree); }

    bool SelectEntry(std::wstring_view label) {
        const HWND tree = Frame().tree;
        for (const HTREEITEM item : demo::TreeItemsInOrder(tree)) {
            const std::wstring text = demo::TreeItemText(tree, item);
            if (text.ends_with(label)) {
                SelectItem(item);
                return true;
            }
        }
        return false;
    }

    std::wstring PickSegment() { return L"Segment " + std::to_wstring(1 + Below(4)); }

    void ShowViewTab(int tab) {
        if (const HWND tabs = ViewTabs(Frame()); tabs != nullptr && TabCtrl_GetCurSel(tabs) != tab) {
            held_.Time(L"view tab", [&] { end_to_end::ClickTab(tabs, tab); });
        }
    }

    // The one view every sample is taken in: online, at the first size, every view shown once in the same
    // order (the control keeps each view it made, with what it showed last) and a method walked to its end,
    // then the segment's data page in field diagnosis. The walk goes on past a step that did not show (an
    // update of the business object came between); what went wrong is answered.
    std::string ShowFixedView() {
        std::string faults;
        const HWND tree = Frame().tree;
        session_.Control().Container().Resize(DemoSession::kWidth, DemoSession::kHeight);
        Push(kStateChanged, StateDocument(L"Online", L"maintenance"));
        // A progress pushed earlier is over: the status bar shows none.
        Push(end_to_end::kOperationDone, L"");
        Settle();
        // Every entry in both modes: a view keeps its page of the other mode with what it showed last.
        for (const int tab : {kConfigurationTab, kFieldDiagnosisTab}) {
            Push(end_to_end::kViewMode,
                 tab == kConfigurationTab ? L"<ViewMode mode='0'/>" : L"<ViewMode mode='2'/>");
            Settle();
            ChooseViewMode(tab);
            Settle();
            for (const HTREEITEM item : demo::TreeItemsInOrder(tree)) {
                SelectItem(item);
                Settle();
                // A segment's view shows its graph, then its data again.
                if (demo::TreeItemText(tree, item).find(L"Segment") != std::wstring::npos) {
                    ShowViewTab(kGraphTab);
                    Settle();
                    ShowViewTab(kDataTab);
                    Settle();
                }
            }
        }
        SelectItem(TreeView_GetRoot(tree));
        Settle();
        // A method's step views stay registered until the next method replaces them: one method walked to
        // its end leaves the same ones each time.
        if (std::string fault = session_.RunMethod(); !fault.empty()) {
            faults += " " + fault + ";";
        }
        Settle();
        ChooseViewMode(kFieldDiagnosisTab);
        Settle();
        SelectEntry(DemoSession::kSegment);
        Settle();
        ShowViewTab(kDataTab);
        Settle();
        return faults;
    }

    // The documents the control reads for one entry, parsed with MSXML as the control parses them, and
    // nothing else.
    void ParseOnly(long block, int mode) {
        const auto data = com::Query<IDtmUiData>(business().Unknown());
        com::Bstr navigation;
        data->GetNavigation(com::Bstr(end_to_end::kProgId).Get(), mode, navigation.Out());
        com::Bstr view;
        const std::wstring description = L"<ViewDescription blockIndex='" + std::to_wstring(block) +
                                         L"' deviceIndex='0' dataMode='" + std::to_wstring(mode) +
                                         L"' paramID='0'/>";
        data->GetViewData(2, com::Bstr(description).Get(), view.Out());
        for (const BSTR text : {navigation.Get(), view.Get()}) {
            Microsoft::WRL::ComPtr<IXMLDOMDocument2> document;
            if (FAILED(CoCreateInstance(__uuidof(DOMDocument30), nullptr, CLSCTX_SERVER,
                                        IID_PPV_ARGS(document.GetAddressOf())))) {
                continue;
            }
            document->put_validateOnParse(VARIANT_FALSE);
            document->put_resolveExternals(VARIANT_FALSE);
            VARIANT_BOOL loaded = VARIANT_FALSE;
            document->loadXML(text, &loaded);
            Microsoft::WRL::ComPtr<IXMLDOMNodeList> nodes;
            document->selectNodes(com::Bstr(L"//*").Get(), nodes.GetAddressOf());
            long length = 0;
            if (nodes) {
                nodes->get_length(&length);
            }
            ++parsed_;
        }
    }

    // Walks a method from its start through a few steps to its end, or aborts it by a view that cannot be
    // built. False when it could not start.
    bool RunMethod() {
        business().SetOnline(true);
        Settle();
        ChooseViewMode(kFieldDiagnosisTab);
        Settle();
        if (!SelectEntry(PickSegment())) {
            return false;
        }
        Settle();
        ShowViewTab(kDataTab);
        Settle();
        const HWND control = session_.Control().Window();
        const HWND start = demo::FindButton(control, AlarmOptimization::kButtonLabel);
        if (start == nullptr || !IsWindowEnabled(start)) {
            return false;
        }
        held_.Time(L"method start", [&] { end_to_end::Click(start); });
        ++counts_["method start"];
        for (int moves = 0; moves < 3 * AlarmOptimization::kStepCount; ++moves) {
            HWND next = nullptr;
            HWND back = nullptr;
            HWND finish = nullptr;
            if (!Until([&] {
                    next = demo::FindButton(control, AlarmOptimization::kNextLabel);
                    back = demo::FindButton(control, AlarmOptimization::kBackLabel);
                    finish = demo::FindButton(control, AlarmOptimization::kFinishLabel);
                    return business().RunningMethod() == nullptr ||
                           (business().UpdatesDelivered() && (next != nullptr || finish != nullptr));
                })) {
                break;
            }
            if (business().RunningMethod() == nullptr) {
                break;
            }
            const int choice = Below(10);
            if (choice == 0) {
                // The business object sends a step the control cannot build: it aborts the method.
                ++counts_["method abort"];
                Push(end_to_end::kMethodView, L"<UILayoutDescription><Unclosed>");
                break;
            }
            const HWND pressed = finish != nullptr ? finish : (choice == 1 && back != nullptr ? back : next);
            if (pressed == nullptr || !IsWindowEnabled(pressed)) {
                break;
            }
            ++counts_["method step"];
            held_.Time(L"method step", [&] { end_to_end::Click(pressed); });
        }
        const HWND tree = Frame().tree;
        return Until([&] {
            return business().RunningMethod() == nullptr && business().UpdatesDelivered() &&
                   IsWindowVisible(tree) != FALSE;
        });
    }

    demo::BusinessObject& business() { return session_.Business(); }

    // What the business object and the container record of the calls they had is the test's own.
    void ForgetRecords() {
        business().ForgetRecords();
        session_.Control().Container().ClearSiteCalls();
        session_.Control().Container().ClearControlSiteCalls();
    }

    // A value typed into a field of the segment's parameter page and committed with Enter.
    void CommitValue() {
        ChooseViewMode(kConfigurationTab);
        Settle();
        if (!SelectEntry(PickSegment())) {
            return;
        }
        Settle();
        std::vector<HWND> edits;
        for (const HWND window : testing_support::DescendantWindows(Frame().splitter)) {
            if (demo::IsClassOf(end_to_end::ClassName(window), L"Edit") && IsWindowVisible(window) &&
                IsWindowEnabled(window) && (GetWindowLongW(window, GWL_STYLE) & ES_READONLY) == 0) {
                edits.push_back(window);
            }
        }
        if (edits.empty()) {
            ++counts_["no field to commit"];
            return;
        }
        const HWND edit = Pick(edits);
        const std::wstring shown = end_to_end::WindowText(edit);
        const double value = std::wcstod(shown.c_str(), nullptr);
        const double changed = value * (0.9 + 0.2 * Below(100) / 100.0);
        wchar_t typed[32] = {};
        std::swprintf(typed, std::size(typed), L"%.1f", changed);
        ++counts_["committed value"];
        held_.Time(L"committed value", [&] { end_to_end::Type(edit, typed); });
    }

    // One thing the operator or the business object does.
    void Act() {
        const int roll = Below(100);
        const FrameWindows frame = Frame();
        if (roll < 27) {
            const std::vector<HTREEITEM> items = demo::TreeItemsInOrder(frame.tree);
            if (!items.empty()) {
                ++counts_["tree selection"];
                if (xmlOnly_) {
                    ParseOnly(Below(12), 2);
                } else {
                    SelectItem(Pick(items));
                }
            }
        } else if (roll < 31) {
            ++counts_["view-mode tab"];
            const int tab = Below(2);
            xmlOnly_ ? ParseOnly(Below(12), tab == 0 ? 2 : 0) : ChooseViewMode(tab);
        } else if (roll < 35) {
            ++counts_["graph tab"];
            if (xmlOnly_) {
                ParseOnly(Below(12), 3);
            } else if (SelectEntry(PickSegment())) {
                Settle();
                ShowViewTab(Below(2) == 0 ? kGraphTab : kDataTab);
            }
        } else if (roll < 38) {
            xmlOnly_ ? ParseOnly(Below(12), 0) : CommitValue();
        } else if (roll < 40) {
            if (xmlOnly_) {
                ParseOnly(Below(12), 0);
                return;
            }
            if (const HWND apply = demo::FindButton(frame.action, L"Apply");
                apply != nullptr && IsWindowEnabled(apply)) {
                ++counts_["Apply"];
                held_.Time(L"Apply", [&] { end_to_end::Click(apply); });
            }
        } else if (roll < 43) {
            ++counts_["resize"];
            const int width = 520 + Below(600);
            const int height = 380 + Below(400);
            held_.Time(L"resize", [&] { session_.Control().Container().Resize(width, height); });
        } else if (roll < 44 && Below(4) == 0) {
            ++counts_["deactivation"];
            if (xmlOnly_) {
                return;
            }
            testing_support::ActiveXContainer& host = session_.Control().Container();
            held_.Time(L"deactivation", [&] { host.InPlaceDeactivate(); });
            Pump(static_cast<DWORD>(Below(kMostPauseMs)));
            host.NewParent();
            held_.Time(L"re-activation", [&] { host.DoVerb(OLEIVERB_INPLACEACTIVATE); });
        } else if (roll < 68) {
            PushSomething();
        } else if (roll < 70) {
            ++counts_["tool bar"];
            if (!xmlOnly_) {
                const int command = Below(2) == 0 ? end_to_end::kHexCommand : end_to_end::kCompareCommand;
                held_.Time(L"tool bar", [&] { end_to_end::ClickToolbarButton(frame.toolbar, command); });
            }
        } else if (roll < 71) {
            if (xmlOnly_) {
                ParseOnly(Below(12), 2);
            } else if (!RunMethod()) {
                ++counts_["method not started"];
            }
        } else if (roll < 73) {
            ++counts_["report timer"];
            if (!xmlOnly_) {
                const HWND timers = end_to_end::TimerWindow(frame);
                held_.Time(L"report timer", [&] { SendMessageW(timers, WM_TIMER, kReportTimer, 0); });
            }
        } else {
            ++counts_["pause"];
        }
    }

    // An update of one of the kinds the business object pushes.
    void PushSomething() {
        static const std::array<std::wstring_view, 4> kStates = {L"Online", L"Online", L"Disconnected",
                                                                 L"CommunicationSet"};
        static const std::array<std::wstring_view, 2> kLevels = {L"maintenance", L"observer"};
        const struct {
            long kind;
            std::wstring text;
        } updates[] = {
            {kStateChanged, StateDocument(Pick(kStates), Pick(kLevels))},
            {end_to_end::kDataChanged, std::to_wstring(++updateNumber_)},
            {end_to_end::kDataChanged, std::to_wstring(++updateNumber_)},
            {end_to_end::kSuppressedDuringMethod, L""},
            {end_to_end::kApplyEnable, L""},
            {end_to_end::kClearStatus, L""},
            {end_to_end::kViewMode, Below(2) == 0 ? L"<ViewMode mode='0'/>" : L"<ViewMode mode='2'/>"},
            {end_to_end::kMethodViewAlt, L""},
            {end_to_end::kMethodEndAlt, L""},
            {end_to_end::kMethodView, L"<UILayoutDescription/>"},
            {end_to_end::kMethodEnd, L""},
            {end_to_end::kOperationDone, L""},
            {end_to_end::kStopTimers, L""},
            {end_to_end::kErrorMessage, L"<ViewDescription errorMessage='The device refused'/>"},
            {end_to_end::kProgress,
             L"<progress message='Reading' pos='" + std::to_wstring(Below(101)) + L"'/>"},
        };
        const auto& update = Pick(updates);
        ++counts_["update " + std::to_string(update.kind)];
        if (xmlOnly_) {
            if (update.text.find(L'<') != std::wstring::npos) {
                ParseOnly(Below(12), 2);
            }
            return;
        }
        Push(update.kind, update.text);
    }

    std::uint32_t seed_ = RoundSeed();
    StepWatch watch_{seed_, kStepBoundMs};
    std::mt19937 random_{seed_};
    DemoSession session_{DemoSession::Host::Own, true};
    bool xmlOnly_ = Setting("R512K_SOAK_XML_ONLY", 0) != 0;
    HeldTimes held_;
    std::wstring step_;
    std::map<std::string, long> counts_;
    long updateNumber_ = 0;
    long parsed_ = 0;
};

TEST_F(LongSoak, OneControlWorkedForHoursKeepsItsLevelsInTheSameView) {
    const long minutes = Setting("R512K_SOAK_MINUTES", 0);
    if (minutes <= 0) {
        GTEST_SKIP() << "a long soak runs when asked for: scripts/safety --long MINUTES";
    }
    // MSXML, the common controls and the BSTR cache fill for the first two minutes or so.
    const long warmUpMinutes =
        std::min(minutes, Setting("R512K_SOAK_WARM_UP", std::clamp(minutes / 6, kLeastWarmUp, kMostWarmUp)));
    Front().SetCyclicInterval(kRefreshPeriodMs);
    // What the process holds before the control is made, to tell what stays behind after it goes.
    const ProcessLevels beforeOpening = MeasureLevels();
    const BlockCensus openingCensus = TakeBlockCensus();
    watch_.Begin(L"opening the control");
    ASSERT_EQ(session_.Open(), "") << watch_.Repeat();
    if (!xmlOnly_) {
        business().SetOnline(true);
    }
    std::printf("[ soak     ] %ld minutes, %ld of them warm-up, %s%s\n", minutes, warmUpMinutes,
                watch_.Repeat().c_str(), xmlOnly_ ? ", the control idle and the documents parsed only" : "");
    std::fflush(stdout);

    const auto started = Clock::now();
    auto nextSample = started + kSampleEvery;
    std::vector<ProcessLevels> samples;
    BlockCensus warmCensus;
    std::map<std::wstring, long> firstWindows;
    long actions = 0;
    for (long minute = 1; minute <= minutes;) {
        step_ = L"action " + std::to_wstring(++actions);
        watch_.Begin(step_);
        Act();
        Settle();
        watch_.End();
        // The operator looks at the screen; the control's timers and the business object's clock run.
        Pump(static_cast<DWORD>(Below(kMostPauseMs)));
        ForgetRecords();
        if (Clock::now() < nextSample) {
            continue;
        }
        watch_.Begin(L"sample of minute " + std::to_wstring(minute));
        if (!xmlOnly_) {
            // A walk that went wrong (an update of the business object came between) is walked once more.
            if (const std::string fault = ShowFixedView(); !fault.empty()) {
                std::printf("[ minute %ld ] the walk to the sampled view went wrong (%s); once more\n",
                            minute, fault.c_str());
                const std::string again = ShowFixedView();
                ASSERT_EQ(again, "") << watch_.Repeat();
            }
        }
        Pump(kRefreshPeriodMs * 2);
        Settle();
        const ProcessLevels levels = MeasureLevels();
        watch_.End();
        samples.push_back(levels);
        const std::map<std::wstring, long> windowsNow = WindowsByClass();
        if (minute == 1) {
            firstWindows = windowsNow;
        }
        const std::string windowsChanged = WindowDifference(firstWindows, windowsNow);
        const std::string gdiChanged = GdiDifference(samples.front().gdiList, levels.gdiList);
        std::printf("[ minute %ld ] %s, %ld actions, longest hold %lld ms%s%s%s%s\n", minute,
                    Describe(levels).c_str(), actions, held_.LongestMs(),
                    windowsChanged.empty() ? "" : "; windows since minute 1:", windowsChanged.c_str(),
                    gdiChanged.empty()       ? ""
                    : windowsChanged.empty() ? "; GDI objects since minute 1:"
                                             : " GDI objects since minute 1:",
                    gdiChanged.c_str());
        std::fflush(stdout);
        if (minute == warmUpMinutes) {
            warmCensus = TakeBlockCensus();
        }
        ++minute;
        nextSample += kSampleEvery;
    }
    const BlockCensus endCensus = TakeBlockCensus();

    std::vector<double> heap;
    std::vector<double> gdi;
    std::vector<double> windows;
    for (std::size_t at = static_cast<std::size_t>(warmUpMinutes) - 1; at < samples.size(); ++at) {
        heap.push_back(static_cast<double>(samples[at].heapBytes));
        gdi.push_back(static_cast<double>(samples[at].gdiObjects.value_or(0)));
        windows.push_back(static_cast<double>(samples[at].windows));
    }
    const auto range = [](const std::vector<double>& values) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        return std::to_string(static_cast<long long>(*low)) + "-" +
               std::to_string(static_cast<long long>(*high));
    };
    std::printf(
        "[ soak     ] after warm-up (minutes %ld-%ld): windows %s (%+.1f/h), GDI objects %s (%+.1f/h), "
        "heap %s bytes (%+.0f bytes/h)\n",
        warmUpMinutes, minutes, range(windows).c_str(), PerHour(windows), range(gdi).c_str(), PerHour(gdi),
        range(heap).c_str(), PerHour(heap));
    // The same view shows the same windows every minute; heap and GDI levels move with the system's caches
    // and are read from the figures above.
    EXPECT_EQ(*std::min_element(windows.begin(), windows.end()),
              *std::max_element(windows.begin(), windows.end()))
        << "windows after the warm-up: " << range(windows);
    std::printf("[ soak     ] longest hold of the user-interface thread: %lld ms (%s)\n", held_.LongestMs(),
                Narrow(held_.LongestWhat()).c_str());
    std::printf("[ soak     ] %ld actions:", actions);
    for (const auto& [what, count] : counts_) {
        std::printf(" %ld %s;", count, what.c_str());
    }
    std::printf("%s\n", xmlOnly_ ? (" " + std::to_string(parsed_) + " documents parsed").c_str() : "");
    PrintHeapDifference("grown after the warm-up", warmCensus, endCensus);

    watch_.Begin(L"releasing the control");
    EXPECT_EQ(session_.Release(), "") << watch_.Repeat();
    Pump(kRefreshPeriodMs * 2);
    watch_.End();
    ForgetRecords();
    // What the control's life left in the process: the system libraries' first-use tables stay, so a short
    // run and a long one are compared by these lines.
    const ProcessLevels released = MeasureLevels();
    const BlockCensus releasedCensus = TakeBlockCensus();
    const std::string gdiLeft = GdiDifference(beforeOpening.gdiList, released.gdiList);
    std::printf("[ soak     ] after release: %s (before opening: %s)%s%s\n", Describe(released).c_str(),
                Describe(beforeOpening).c_str(),
                gdiLeft.empty() ? "" : "; GDI objects since before opening:", gdiLeft.c_str());
    PrintHeapDifference("left after release", openingCensus, releasedCensus);
}

}  // namespace

}  // namespace safety
