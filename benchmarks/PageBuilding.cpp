/*
 * Measures how long the control takes to show whole pages of rows, beside a floor made from the
 * same page and text. PageOpenings starts a new control for each round at three page sizes and
 * also sets the largest against the middle one. ViewModeSwitches keeps one control and flips it
 * between two pages. After each timed step PageShowingRows proves that every row is shown, and its
 * window is what the floor is first made from.
 */
#include "benchmarks/PageBuilding.h"

#include <windows.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>

#include "benchmarks/ControlUnderTest.h"
#include "benchmarks/Documents.h"
#include "benchmarks/PageFloor.h"
#include "tests/support/WindowFixtures.h"

namespace bench {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Segment 1 carries the monitored mark in its label; segment 2 shows its label as it is.
constexpr int kSegments = 2;
constexpr int kSegment = 2;
constexpr int kWarmUp = 1;
constexpr int kOpenRounds = 11;
constexpr int kLargeOpenRounds = 5;
constexpr int kSwitchRounds = 7;
constexpr int kSwitchRows = 200;
constexpr long kViewModeUpdate = 1000;
constexpr double kTarget = 3.0;
constexpr double kGrowthTarget = 5.5;

// A segment's diagnosis rows: each a measured value with both alert sides; every seventh row in low alert
// and every eleventh in high pre-alert, so that alert icons, texts and tips are shown as well.
std::wstring DiagnosisPage(int rows) {
    std::wstring text = L"<ViewData alertStatus='0'>";
    for (int row = 1; row <= rows; ++row) {
        // Sevens are tested first, so row 77, a multiple of both, gets 0x02. Row 14 gets 0x02, row
        // 22 gets 0x04 and row 1 gets 0.
        const int alert = row % 7 == 0 ? 0x02 : row % 11 == 0 ? 0x04 : 0;
        const std::wstring number = std::to_wstring(row);
        text +=
            L"<ControlData controlType='QVXDiagnosisParamControl' tag='d" + number +
            L"' alertMode='15' isaddress='0' istag='0' columnTitle='0' label='Quantity " + number +
            L"' value='" + ParameterValue(row, 0) + L"' unit='mA' alertStatus='" + std::to_wstring(alert) +
            L"' lowAlertText='Below its low limit' highAlertText='Near its high limit' "
            L"tooltipKeyForLowAlert='TIP_LOW' tooltipKeyForPreHighAlert='TIP_PREHIGH' tooltip='Quantity " +
            number + L" of the segment' parameterID='" + std::to_wstring(2000 + row) + L"'/>";
    }
    return text + L"</ViewData>";
}

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// Passed through EnumChildWindows as its LPARAM. found is a set, so a value shown twice counts
// once, and page ends as the parent of the last match.
struct ValueSearch {
    std::set<std::wstring> wanted;
    std::set<std::wstring> found;
    HWND page = nullptr;
};

BOOL CALLBACK FindValue(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<ValueSearch*>(data);
    // Longer texts are cut to 63 characters, far more than a value such as 1000.25 needs.
    wchar_t text[64]{};
    GetWindowTextW(window, text, 64);
    // Only a visible edit counts, so the same text in a window of another class or on a hidden
    // page is not taken for a shown row.
    if (search.wanted.contains(text) && SystemClassOf(window) == L"EDIT" && IsWindowVisible(window)) {
        search.found.insert(text);
        search.page = GetParent(window);
    }
    return TRUE;
}

// The shown page that holds every row's value; raises when a row is missing.
HWND PageShowingRows(const ControlUnderTest& host, int rows, const char* what) {
    ValueSearch search;
    for (int row = 1; row <= rows; ++row) {
        // Diagnosis and parameter pages both carry generation 0 values, so one search serves both.
        // The limits, such as 10 or 40, have no fraction and never match.
        search.wanted.insert(ParameterValue(row, 0));
    }
    // Visits children of children too, so the depth of the page does not matter. The enumeration
    // ends before this call returns, so search can be a local variable.
    EnumChildWindows(host.Window(), &FindValue, reinterpret_cast<LPARAM>(&search));
    Require(search.found.size() == search.wanted.size(), std::string(what) + " shows " +
                                                             std::to_string(search.found.size()) + " of " +
                                                             std::to_string(rows) + " rows");
    return search.page;
}

// The business object's answer for each data mode: diagnosis rows in field diagnosis, parameter rows with
// their limits in user configuration.
ControlUnderTest::ViewDataSource Answers(const std::wstring& diagnosis, const std::wstring& parameters) {
    // Captures references, so both strings must outlive the control that holds this source. Open
    // and ViewModeSwitches declare the strings before the control, which destroys them after it.
    return [&diagnosis, &parameters](std::wstring_view description) -> std::wstring {
        if (description.find(L"dataMode='2'") != std::wstring_view::npos) {
            return diagnosis;
        }
        if (description.find(L"dataMode='0'") != std::wstring_view::npos) {
            return parameters;
        }
        // A description with neither mode gets a page without rows.
        return L"<ViewData alertStatus='0'/>";
    };
}

struct Timings {
    std::vector<double> subject;
    std::vector<double> floor;
    std::size_t windows = 0;

    void Add(int round, double subjectTime, double floorTime) {
        // With kWarmUp at 1, round 0 runs like the others but its times are dropped.
        if (round >= kWarmUp) {
            subject.push_back(subjectTime);
            floor.push_back(floorTime);
        }
    }
};

// Each round a new control, initialised until its home view shows, then the segment selected and painted;
// the floor is taken from the page the first round built.
Timings Open(int rows, int rounds) {
    const std::wstring diagnosis = DiagnosisPage(rows);
    const std::wstring parameters = ParameterPage(rows, 0);
    Timings timings;
    std::unique_ptr<PageFloor> floor;
    for (int round = 0; round < kWarmUp + rounds; ++round) {
        ControlUnderTest host(kWidth, kHeight);
        host.SetNavigation(Navigation(kSegments, 1, 0));
        host.SetViewData(Answers(diagnosis, parameters));
        host.Open();
        host.Paint();
        // Opening the control and its first paint are done by now, so the time covers just the
        // selection, what it sets off and the painting.
        const double time = TimeOnce([&] {
            host.Select(SegmentLabel(kSegment));
            host.Paint();
        });
        const HWND page = PageShowingRows(host, rows, "the diagnosis page");
        if (!floor) {
            // Kept for all rounds, although the control and page it was made from are gone after
            // the first, so it cannot rely on that window later.
            floor = std::make_unique<PageFloor>(page, diagnosis);
            timings.windows = floor->Windows();
        }
        const double floorTime = TimeOnce([&] { floor->Build(); });
        // Runs after the clock has stopped, so the floor's time covers Build alone.
        floor->Clear();
        timings.Add(round, time, floorTime);
    }
    return timings;
}

std::string Rows(int rows) {
    // Adding 1000 and dropping the first digit keeps leading zeros: 1005 leaves 5, then 1005, then
    // "005", which gives 1,005. It places one comma, so it suits numbers below a million.
    return rows >= 1000 ? std::to_string(rows / 1000) + "," + std::to_string(rows % 1000 + 1000).substr(1)
                        : std::to_string(rows);
}

std::string Windows(std::size_t windows) {
    return Rows(static_cast<int>(windows)) + " windows";
}

std::vector<Line> PageOpenings() {
    std::vector<Line> figures;
    Figure twoHundred;
    // 200 must come before 1000, because its figure becomes the floor of the growth line.
    for (const int rows : {40, 200, 1000}) {
        const Timings timings = Open(rows, rows >= 1000 ? kLargeOpenRounds : kOpenRounds);
        const Figure subject = Summarise(timings.subject);
        figures.push_back(Line{"opening a segment's first-tab page, " + Rows(rows) + " diagnosis rows",
                               subject, Summarise(timings.floor), "one parse + " + Windows(timings.windows),
                               kTarget});
        if (rows == 200) {
            twoHundred = subject;
        } else if (rows == 1000) {
            // Five times the rows may take at most 5.5 times as long, so the target leaves room
            // for little more than linear growth.
            figures.push_back(Line{"the same page, 1,000 rows against 200", subject, twoHundred,
                                   "opening 200 rows", kGrowthTarget});
        }
    }
    return figures;
}

std::vector<Line> ViewModeSwitches() {
    const std::wstring diagnosis = DiagnosisPage(kSwitchRows);
    const std::wstring parameters = ParameterPage(kSwitchRows, 0);
    ControlUnderTest host(kWidth, kHeight);
    host.SetNavigation(Navigation(kSegments, 1, 0));
    host.SetViewData(Answers(diagnosis, parameters));
    host.Open();
    host.Select(SegmentLabel(kSegment));
    host.Paint();
    // Called only for its check: it raises unless the diagnosis page is complete before the first
    // switch.
    PageShowingRows(host, kSwitchRows, "the diagnosis page");
    const auto switchTo = [&](int mode) {
        // The modes match the data modes in Answers: 0 brings the parameter rows and 2 the
        // diagnosis rows. Pumping and painting belong to the switch, so work that arrives as
        // messages is timed too.
        Require(host.UpdateUI(kViewModeUpdate, L"<ViewMode mode='" + std::to_wstring(mode) + L"'/>") == S_OK,
                "the view mode was refused");
        testing_support::PumpMessages();
        host.Paint();
    };
    Timings toParameters;
    Timings toDiagnosis;
    std::unique_ptr<PageFloor> parameterFloor;
    std::unique_ptr<PageFloor> diagnosisFloor;
    // Each round goes to the parameters and back, so it begins and ends on the diagnosis page.
    // Each floor is made in round 0, while its own page is showing.
    for (int round = 0; round < kWarmUp + kSwitchRounds; ++round) {
        const double parameterTime = TimeOnce([&] { switchTo(0); });
        const HWND parameterPage = PageShowingRows(host, kSwitchRows, "the parameter page");
        if (!parameterFloor) {
            parameterFloor = std::make_unique<PageFloor>(parameterPage, parameters);
            toParameters.windows = parameterFloor->Windows();
        }
        const double parameterFloorTime = TimeOnce([&] { parameterFloor->Build(); });
        parameterFloor->Clear();
        toParameters.Add(round, parameterTime, parameterFloorTime);

        const double diagnosisTime = TimeOnce([&] { switchTo(2); });
        const HWND diagnosisPage = PageShowingRows(host, kSwitchRows, "the diagnosis page");
        if (!diagnosisFloor) {
            diagnosisFloor = std::make_unique<PageFloor>(diagnosisPage, diagnosis);
            toDiagnosis.windows = diagnosisFloor->Windows();
        }
        const double diagnosisFloorTime = TimeOnce([&] { diagnosisFloor->Build(); });
        diagnosisFloor->Clear();
        toDiagnosis.Add(round, diagnosisTime, diagnosisFloorTime);
    }
    return {
        Line{"switch to user configuration: the parameter page, 200 rows x 4 limits",
             Summarise(toParameters.subject), Summarise(toParameters.floor),
             "one parse + " + Windows(toParameters.windows), kTarget},
        Line{"switch back to field diagnosis: the diagnosis page, 200 rows", Summarise(toDiagnosis.subject),
             Summarise(toDiagnosis.floor), "one parse + " + Windows(toDiagnosis.windows), kTarget}};
}

}  // namespace

std::vector<Line> PageFigures() {
    std::vector<Line> figures = PageOpenings();
    // The loop keeps the returned vector alive until it ends, so its lines can be moved out. They
    // follow the page openings in the table.
    for (Line& figure : ViewModeSwitches()) {
        figures.push_back(std::move(figure));
    }
    return figures;
}

}  // namespace bench
