// Measures the control's refresh paths in the optimised build, each beside a floor measured in the same
// run, and prints the figures with their ratios and targets.

#include <windows.h>
#include <objbase.h>
#include <commctrl.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmarks/Allocations.h"
#include "benchmarks/ControlUnderTest.h"
#include "benchmarks/Documents.h"
#include "benchmarks/Floors.h"
#include "benchmarks/Harness.h"
#include "benchmarks/PageBuilding.h"
#include "benchmarks/Resizing.h"
#include "diagnosis/pages/CGraphOverviewPageEx.h"
#include "tests/support/WindowFixtures.h"

namespace bench {

namespace {

// Compare runs the subject kWarmUp + kRounds times, and ChartRefresh counts redraws against that
// sum: 5 + 31 = 36 with these values. A subject that toggles between two documents therefore ends
// on the generation it started from.
constexpr int kWarmUp = 5;
constexpr int kRounds = 31;
constexpr int kInitRounds = 15;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// RequireValuesShown expects one edit window for the value and one for each limit, so 40 rows need
// at least 40 * (1 + 4) = 200 edit windows.
constexpr int kLimitsPerRow = 4;
constexpr int kSegments = 8;
constexpr int kGraphQuantities = 12;
constexpr int kChartWidth = 800;
constexpr int kChartHeight = 600;
// The graph page keeps this margin around its picture.
constexpr int kChartMarginX = 20;
constexpr int kChartMarginY = 50;
// The child id GetDlgItem looks up on the graph page; it has to agree with the id the page gives
// its picture.
constexpr int kChartPicture = 223;
constexpr int kGraphTab = 1;
constexpr int kInitDevices = 4;
constexpr int kUserConfigurationTab = 1;

// Throws, so a failed check ends the whole run: main catches it, prints the message and returns 1.
// The figures gathered so far are then not printed.
void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// className has to be in upper case, because the callback converts each window's class name to
// upper case before comparing.
struct ClassSearch {
    const wchar_t* className;
    std::vector<std::wstring> texts;
};

// Called once for each descendant window; data carries the ClassSearch to fill. At most 255
// characters of a text are kept, and returning TRUE keeps the enumeration going to the last
// window.
BOOL CALLBACK CollectTextOfClass(HWND window, LPARAM data) {
    auto& found = *reinterpret_cast<ClassSearch*>(data);
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    CharUpperW(name);
    // Our controls superclass the system classes under generated names that contain theirs.
    const std::wstring own = std::wstring(L".SUPER.") + found.className + L".";
    // Either the plain system class matches or a name with the class between dots: for EDIT, the
    // part looked for is ".SUPER.EDIT.". The dots on both sides keep a class whose name merely
    // contains EDIT from being counted.
    if (std::wstring_view(name) == found.className ||
        std::wstring_view(name).find(own) != std::wstring_view::npos) {
        wchar_t text[256]{};
        GetWindowTextW(window, text, 256);
        found.texts.emplace_back(text);
    }
    return TRUE;
}

// EnumChildWindows also visits grandchildren and deeper windows, and it returns after the last
// callback, so a pointer to the local search is enough. Duplicate and empty texts stay in the
// result, which makes its size the number of windows.
std::vector<std::wstring> TextsOfClass(HWND root, const wchar_t* className) {
    ClassSearch search{className, {}};
    EnumChildWindows(root, &CollectTextOfClass, reinterpret_cast<LPARAM>(&search));
    return search.texts;
}

struct TextSearch {
    const wchar_t* text;
    HWND found = nullptr;
};

// Compares the content of the strings, not the pointers. FALSE ends the enumeration at the first
// match, so a later window with the same text is not considered.
BOOL CALLBACK FindText(HWND window, LPARAM data) {
    auto& wanted = *reinterpret_cast<TextSearch*>(data);
    wchar_t text[256]{};
    GetWindowTextW(window, text, 256);
    if (std::wstring_view(text) == wanted.text) {
        wanted.found = window;
        return FALSE;
    }
    return TRUE;
}

// Null when no descendant has exactly this text; the caller has to check.
HWND FindWindowWithText(HWND root, const wchar_t* text) {
    TextSearch search{text};
    EnumChildWindows(root, &FindText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every row's value of the generation is on the page.
void RequireValuesShown(const ControlUnderTest& host, int rows, int generation) {
    // The vector is kept beside the set because the set drops equal texts, while the row check at
    // the end needs the number of edit windows.
    std::vector<std::wstring> texts = TextsOfClass(host.Window(), L"EDIT");
    const std::set<std::wstring> shown(texts.begin(), texts.end());
    for (int row = 1; row <= rows; ++row) {
        if (!shown.contains(ParameterValue(row, generation))) {
            throw std::runtime_error("row " + std::to_string(row) + " does not show its value; " +
                                     std::to_string(texts.size()) + " edit windows");
        }
    }
    Require(texts.size() >= static_cast<std::size_t>(rows * (1 + kLimitsPerRow)), "the page lacks rows");
}

// Times a refresh in which each value differs from the one shown before. Two complete pages are
// prepared and the subject alternates between them; the floor parses the same text once and sets
// the texts of plain edit windows. The values are checked before and after, so a refresh that
// shows nothing new cannot pass as a fast one.
Line ParameterPageRefresh(int rows) {
    ControlUnderTest host(kWidth, kHeight);
    // Built before the timing starts, so that composing the documents is not part of either
    // figure.
    const std::wstring pages[2] = {ParameterPage(rows, 0), ParameterPage(rows, 1)};
    int generation = 0;
    host.SetNavigation(Navigation(1, 1, 0));
    // The lambda holds generation by reference: flipping the number is enough to change what the
    // next request is answered with.
    host.SetViewData([&](std::wstring_view) { return pages[generation]; });
    host.Open();
    host.ChooseViewModeTab(kUserConfigurationTab);
    host.Select(DeviceLabel(1, 1));
    RequireValuesShown(host, rows, generation);

    EditWindows edits(rows, kWidth, kHeight);
    int floorGeneration = 0;
    const Comparison figures = Compare(
        [&] {
            // Flips 0 to 1 and 1 to 0, so two successive rounds do not answer with the same page.
            // Paint belongs to the timed step, which makes the figure cover the repainting too.
            generation ^= 1;
            host.Tick();
            host.Paint();
        },
        [&] {
            floorGeneration ^= 1;
            ParseOnce(pages[floorGeneration]);
            edits.SetTexts(floorGeneration);
        },
        kWarmUp, kRounds);
    RequireValuesShown(host, rows, generation);
    return Line{
        "refresh of a parameter page, " + std::to_string(rows) + " rows x 4 limits, all values changed",
        figures.subject, figures.floor, "one parse + " + std::to_string(rows) + " edit texts", 3.0};
}

// The floor here is the same merge on a smaller tree, so the ratio tells how the cost grows with
// the number of devices. The large tree has 1 + 8 * 33 = 265 items and the small one 1 + 8 * 5 =
// 41, about 6.5 times fewer, against a target of 10.
Line NavigationMerge() {
    constexpr int kDevices = 32;
    constexpr int kFloorDevices = 4;
    ControlUnderTest large(kWidth, kHeight);
    ControlUnderTest small(kWidth, kHeight);
    const std::wstring largeDocuments[2] = {Navigation(kSegments, kDevices, 0),
                                            Navigation(kSegments, kDevices, 1)};
    const std::wstring smallDocuments[2] = {Navigation(kSegments, kFloorDevices, 0),
                                            Navigation(kSegments, kFloorDevices, 1)};
    large.SetNavigation(largeDocuments[0]);
    small.SetNavigation(smallDocuments[0]);
    large.Open();
    small.Open();
    // TVM_GETCOUNT counts the items under collapsed parents too, so the tree need not be expanded
    // for the check.
    const auto items = [](const ControlUnderTest& host) {
        return static_cast<int>(SendMessageW(host.Frame().tree, TVM_GETCOUNT, 0, 0));
    };
    Require(items(large) == 1 + kSegments * (1 + kDevices), "the large navigation is not in the tree");
    Require(items(small) == 1 + kSegments * (1 + kFloorDevices), "the small navigation is not in the tree");
    int largeGeneration = 0;
    int smallGeneration = 0;
    const Comparison figures = Compare(
        [&] {
            // Generation 0 is in the tree from Open, so the first round already brings a changed
            // document.
            largeGeneration ^= 1;
            large.SetNavigation(largeDocuments[largeGeneration]);
            large.Tick();
            large.Paint();
        },
        [&] {
            smallGeneration ^= 1;
            small.SetNavigation(smallDocuments[smallGeneration]);
            small.Tick();
            small.Paint();
        },
        kWarmUp, kRounds);
    // Both generations have the same number of entries, so the count must be 265 again after the
    // last merge; this compares the number of items, not their labels.
    Require(items(large) == 1 + kSegments * (1 + kDevices), "the merge lost entries");
    return Line{"merge of a changed navigation, 8 segments x 32 devices", figures.subject, figures.floor,
                "the same, 8 x 4 devices", 10.0};
}

// The graph page of segment 2 shown at 800 x 600, with the business object answering the graph data of
// the generation it is given.
struct GraphTab {
    HWND page = nullptr;
    HWND picture = nullptr;
};

// Reaches the page from its caption: the caption's parent is the page, the page's parent is the
// segment view, and the tab control is a direct child of that view. Each missing piece throws
// instead of leaving a wrong window to be measured.
GraphTab ShowGraphTab(ControlUnderTest& host) {
    // Segment 1 carries the monitored mark; segment 2 shows its label as it is.
    host.SetNavigation(Navigation(2, 1, 0));
    host.Open();
    host.Select(SegmentLabel(2));
    const HWND caption = FindWindowWithText(host.Window(), L"Graph Overview");
    Require(caption != nullptr, "no graph page");
    const HWND page = GetParent(caption);
    const HWND segmentView = GetParent(page);
    HWND tabs = nullptr;
    // Looks for the tab class anywhere in the name, so a superclassed tab control is found as well
    // as a plain one. The loop ends at the first hit.
    for (HWND child = GetWindow(segmentView, GW_CHILD); child != nullptr && tabs == nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[96]{};
        GetClassNameW(child, name, 96);
        if (std::wstring_view(name).find(WC_TABCONTROLW) != std::wstring_view::npos) {
            tabs = child;
        }
    }
    Require(tabs != nullptr, "no tabs on the segment view");
    // TCM_SETCURSEL moves the selection without sending TCN_SELCHANGE to the parent. The
    // notification is therefore sent by hand below, as a click would cause it; without it the
    // segment view would not learn of the change.
    SendMessageW(tabs, TCM_SETCURSEL, kGraphTab, 0);
    NMHDR header{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(segmentView, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    // The page gets 820 x 650, which leaves 800 x 600 for the picture once its margins are taken
    // off. The size is verified below, since the floor draws at exactly that size.
    MoveWindow(page, 0, 0, kChartWidth + kChartMarginX, kChartHeight + kChartMarginY, TRUE);
    testing_support::PumpMessages();
    const HWND picture = GetDlgItem(page, kChartPicture);
    RECT client{};
    GetClientRect(picture, &client);
    Require(IsWindowVisible(page) && client.right == kChartWidth && client.bottom == kChartHeight,
            "the chart is not shown at 800 x 600");
    return GraphTab{page, picture};
}

// STM_GETIMAGE hands out the handle the control is using and leaves ownership as it was, so the
// result is for comparing and must not be deleted.
HBITMAP Shown(HWND picture) {
    return reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// Gives two figures from one host: a refresh with changed data beside its floor, then one with the
// same data. The picture's bitmap handle serves as the sign of whether the chart was drawn again.
std::vector<Line> ChartRefresh() {
    ControlUnderTest host(kWidth, kHeight);
    const std::wstring graphs[2] = {GraphData(kGraphQuantities, 0), GraphData(kGraphQuantities, 1)};
    int generation = 0;
    // Requests with data mode 3 get the graph data; any other gets a view without values, so the
    // graph is the one thing that changes between rounds.
    host.SetViewData([&](std::wstring_view description) -> std::wstring {
        return description.find(L"dataMode='3'") != std::wstring_view::npos ? graphs[generation]
                                                                            : L"<ViewData alertStatus='0'/>";
    });
    const GraphTab tab = ShowGraphTab(host);
    const SIZE size{kChartWidth, kChartHeight};
    // Both charts are parsed and created here, ahead of the timing, from the same data the host is
    // given.
    const ChartFloor floors[2] = {
        ChartFloor(CGraphOverviewPageEx::CreateChart(CGraphOverviewPageEx::ParseGraphData(graphs[0]).get()),
                   size),
        ChartFloor(CGraphOverviewPageEx::CreateChart(CGraphOverviewPageEx::ParseGraphData(graphs[1]).get()),
                   size)};
    int floorGeneration = 0;
    HBITMAP last = Shown(tab.picture);
    int drawn = 0;
    const Comparison changed = Compare(
        [&] {
            generation ^= 1;
            host.Tick();
            host.Paint();
            const HBITMAP shown = Shown(tab.picture);
            // A new handle counts as one drawing. The sum has to reach 36, the warm-up rounds
            // included, or some round was measured without a redraw.
            drawn += shown != last ? 1 : 0;
            last = shown;
        },
        [&] {
            floorGeneration ^= 1;
            floors[floorGeneration].Draw();
        },
        kWarmUp, kRounds);
    Require(drawn == kWarmUp + kRounds, "a changed refresh did not draw the chart again");
    // generation is left alone here, so each refresh is answered with the document already shown,
    // and the bitmap handle must still be the last one afterwards.
    const Figure unchanged = Measure(
        [&] {
            host.Tick();
            host.Paint();
        },
        kWarmUp, kRounds);
    Require(Shown(tab.picture) == last, "an unchanged refresh drew the chart again");
    return {Line{"refresh of the chart, 800 x 600, 12 quantities, every value changed", changed.subject,
                 changed.floor, "GDI+ fills the shapes once + labels", 3.0},
            Line{"refresh of the chart with unchanged data", unchanged, std::nullopt, "", 0}};
}

// The most the chart holds beyond its own bitmap while it draws, against the picture's 32-bit bitmap.
void ChartMemory() {
    const SIZE size{kChartWidth, kChartHeight};
    const auto data = CGraphOverviewPageEx::ParseGraphData(GraphData(kGraphQuantities, 0));
    const chart::PolarChart chart = CGraphOverviewPageEx::CreateChart(data.get());
    static_cast<void>(chart.Render(size));  // whatever the system sets up once
    // Marked after a first render, so one-time allocations do not count towards the peak.
    Allocations::Mark();
    const win::UniqueBitmap bitmap = chart.Render(size);
    const double peak = static_cast<double>(Allocations::PeakSinceMark());
    Require(static_cast<bool>(bitmap), "the chart was not drawn");
    // Four bytes a pixel: 4 * 800 * 600 = 1,920,000 bytes, about 1.83 MB. The target of 2 thus
    // allows a peak of about 3.66 MB.
    const double picture = 4.0 * size.cx * size.cy;
    constexpr double kMegabyte = 1024.0 * 1024.0;
    constexpr double kTarget = 2.0;
    std::printf(
        "peak extra memory of one chart render, 800 x 600: %.2f MB; the picture's 32-bit bitmap %.2f MB; "
        "ratio %.2f <= %.0f %s\n",
        peak / kMegabyte, picture / kMegabyte, peak / picture, kTarget,
        peak / picture <= kTarget ? "met" : "MISSED");
}

// Each round has a fresh host, and only the step until the home view shows is timed; setting the
// navigation and embedding come before the clock starts. Of 15 rounds, 14 are summarised.
Line InitUntilHome() {
    std::vector<double> times;
    for (int round = 0; round < kInitRounds; ++round) {
        ControlUnderTest host(kWidth, kHeight);
        host.SetNavigation(Navigation(kSegments, kInitDevices, 0));
        host.Embed();
        const double time = TimeOnce([&] { host.InitUntilHomeShows(); });
        if (round > 0) {  // the first also loads the libraries
            times.push_back(time);
        }
    }
    return Line{"Init until the home view is shown (8 x 4 devices)", Summarise(times), std::nullopt, "", 0};
}

// A line without a floor is printed as reported and has no say in the closing verdict. For the
// others the ratio of the medians is held against the target, which itself still counts as met: 6
// ms over a floor of 2 ms gives 3.00 and meets 3.0.
void Print(const std::vector<Line>& lines) {
    std::printf("%-72s %-30s %-48s %7s %s\n", "figure", "median (quartiles)", "floor", "ratio", "target");
    bool met = true;
    for (const Line& line : lines) {
        if (!line.floor) {
            std::printf("%-72s %-30s %-48s %7s %s\n", line.name.c_str(), Describe(line.subject).c_str(), "",
                        "", "reported");
            continue;
        }
        const double ratio = line.subject.median / line.floor->median;
        const bool within = ratio <= line.target;
        met = met && within;
        const std::string floor = line.floorName + ": " + Describe(*line.floor);
        std::printf("%-72s %-30s %-48s %7.2f <= %g %s\n", line.name.c_str(), Describe(line.subject).c_str(),
                    floor.c_str(), ratio, line.target, within ? "met" : "MISSED");
    }
    std::printf("%s\n", met ? "every target met" : "a target was missed");
}

}  // namespace

}  // namespace bench

// Returns 0 when the measurements ran, 1 when one threw and 2 when COM could not be started. A
// missed target is printed but does not change the exit code.
int main() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 2;
    }
    // Registers the common control classes before any host creates its windows.
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    int result = 0;
    // The hosts and their windows live inside the try block, so they are gone before
    // CoUninitialize on both paths.
    try {
        std::vector<bench::Line> lines;
        lines.push_back(bench::InitUntilHome());
        lines.push_back(bench::ParameterPageRefresh(40));
        lines.push_back(bench::ParameterPageRefresh(200));
        lines.push_back(bench::NavigationMerge());
        // The elements of an initializer list are const, so each vector is taken by value; its
        // lines can then be moved out of the copy.
        for (std::vector<bench::Line> figures : {bench::PageFigures(), bench::ResizeFigures()}) {
            for (bench::Line& line : figures) {
                lines.push_back(std::move(line));
            }
        }
        for (bench::Line& line : bench::ChartRefresh()) {
            lines.push_back(std::move(line));
        }
        bench::Print(lines);
        bench::ChartMemory();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        result = 1;
    }
    CoUninitialize();
    return result;
}
