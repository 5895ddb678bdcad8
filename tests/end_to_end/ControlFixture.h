#pragma once
// What the end-to-end tests share: a recording business object that answers like a small module (one
// navigation entry for the home view, a DTM information document, texts and properties), and a way to
// bring a control up to the state a frame application leaves it in after Init.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/Object.h"
#include "tests/end_to_end/HostedControl.h"
#include "tests/end_to_end/UserInput.h"
#include "tests/support/RecordingBusinessObject.h"

namespace end_to_end {

using testing_support::BusinessInterface;
using testing_support::RecordingBusinessObject;

inline constexpr long kStateChanged = 1;
inline constexpr long kDataChanged = 100;
inline constexpr long kSuppressedDuringMethod = 120;
inline constexpr long kApplyEnable = 502;
inline constexpr long kClearStatus = 503;
inline constexpr long kViewMode = 1000;
inline constexpr long kMethodViewAlt = 1600;
inline constexpr long kMethodEndAlt = 1601;
inline constexpr long kMethodView = 5000;
inline constexpr long kMethodEnd = 5001;
inline constexpr long kOperationDone = 6004;
inline constexpr long kStopTimers = 6011;
inline constexpr long kErrorMessage = 6013;
inline constexpr long kProgress = 6014;

// Commands of the tool bar and the action buttons, as the control numbers them.
inline constexpr int kCompareCommand = 11;
inline constexpr int kExportCommand = 12;
inline constexpr int kPrintCommand = 13;
inline constexpr int kHelpCommand = 14;
inline constexpr int kHexCommand = 15;

struct DtmInfo {
    std::wstring name = L"DTM_NAME";
    std::wstring state = L"Disconnected";
    std::wstring dataSetState = L"default";
    std::wstring userLevel = L"Maintenance";
};
std::wstring DtmInfoDocument(const DtmInfo& info);

// One home-view row of the view data; an attribute left empty is left out of the document.
struct HomeRow {
    std::wstring blockIndex;
    std::wstring label;
    std::wstring blockTag;
    std::wstring segmentTag;
    std::wstring alertStatus;
};
std::wstring HomeViewData(std::initializer_list<HomeRow> rows);

// A navigation with the module's one entry, which shows the home view.
std::wstring HomeNavigation();

// One entry of a navigation document, with the entries below it.
struct NavigationItem {
    std::wstring label;
    std::wstring tag;
    int view = 0;
    std::vector<NavigationItem> children;
};
std::wstring NavigationDocument(const std::vector<NavigationItem>& roots);
// The view that a layout view of the tests is registered under, and the navigation entry that shows it.
inline constexpr int kLayoutView = 77;
inline constexpr wchar_t kLayoutEntry[] = L"Settings";
// The module (home view) with segment 1 and its devices 1 and 2, which show the home view too; segment 2
// and its device 3, whose view does not exist; and the entry of the layout view.
std::wstring ModuleNavigation();
// The module with segment 1 and its device 1, each entry showing its own block's view.
std::wstring DeviceNavigation();

// A layout description whose generic views hold the given field-control elements, each view under its id.
// A method shows the first view as its own; the others are registered under their ids.
std::wstring LayoutDocument(std::initializer_list<std::pair<int, std::wstring>> views,
                            std::wstring_view extra = L"");

com::Ptr<RecordingBusinessObject> MakeBusinessObject();

class ControlFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Has business_ answer as an online module with segment 1 and its device 1 (DeviceNavigation), with a
    // refresh timer so slow that the test ticks it itself.
    void ServeOnlineDevice();
    // Embeds and initialises control with business_, and waits until the home view shows the view data.
    void Open(HostedControl& control);
    // Starts a method the way a page's method button does, with action 0: the tool bar reports a click of
    // that command.
    static void StartMethod(HostedControl& control);
    // Runs a method that shows layout and ends at once, which leaves its views after the first one
    // registered under their ids; the calls are cleared afterwards.
    void BuildViews(HostedControl& control, std::wstring_view layout);
    // Runs trigger on the open control while the business object has the host release the control during
    // its first call whose name starts with during, then checks that the control left nothing behind: its
    // window gone, the business object unregistered and released, the module free to unload.
    void ExpectReleaseDuring(HostedControl& control, std::wstring_view during,
                             const std::function<void(HostedControl&)>& trigger);

    com::Ptr<RecordingBusinessObject> business_;
};

// Pumps the thread's messages until condition holds; false after a few seconds.
bool Eventually(const std::function<bool()>& condition);

}  // namespace end_to_end
