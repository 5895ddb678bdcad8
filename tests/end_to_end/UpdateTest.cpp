#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"

namespace end_to_end {

namespace {

const std::wstring kHomeRefresh =
    L"Data.GetViewData(2, <ViewDescription blockIndex='11' deviceIndex='0' dataMode='0' paramID='0'/>)";

class UpdateTest : public ControlFixture {
protected:
    std::vector<std::wstring> Requests() const {
        std::vector<std::wstring> calls = business_->Calls();
        std::erase_if(calls,
                      [](const std::wstring& call) { return call.find(L".GetText(") != std::wstring::npos; });
        return calls;
    }
};

std::wstring NavigationCall(int mode) {
    return std::wstring(L"Data.GetNavigation(") + kProgId + L", " + std::to_wstring(mode) + L")";
}

int ProgressPosition(HWND progress) {
    return static_cast<int>(SendMessageW(progress, PBM_GETPOS, 0, 0));
}

TEST_F(UpdateTest, TheDtmStateDecidesOnlineAndWhatIsFetchedAgain) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    const struct {
        const char* name;
        std::wstring text;
        const wchar_t* dataSource;
        std::vector<std::wstring> requests;
    } steps[] = {
        // Online, the navigation is fetched again; the same document changes nothing.
        {"online", DtmInfoDocument({.state = L"Online"}), L"Device", {NavigationCall(2)}},
        {"going offline is still online",
         DtmInfoDocument({.state = L"GoingOffline"}),
         L"Device",
         {NavigationCall(2)}},
        // Offline, the view is shown again.
        {"aborted", DtmInfoDocument({.state = L"Aborted"}), L"Data set", {kHomeRefresh}},
        {"online in another case", DtmInfoDocument({.state = L"online"}), L"Data set", {kHomeRefresh}},
        {"no state", DtmInfoDocument({.state = L""}), L"Data set", {}},
        {"empty state", L"<DTMInfo state=''/>", L"Data set", {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        business_->ClearCalls();
        EXPECT_EQ(control.UpdateUI(kStateChanged, step.text), S_OK);
        EXPECT_EQ(PaneText(frame.status, kDataSourcePane), step.dataSource);
        EXPECT_EQ(Requests(), step.requests);
    }

    // A refused registration shows the data set locked.
    business_ = MakeBusinessObject();
    business_->answers.acceptRegistration = false;
    HostedControl locked;
    ASSERT_NO_FATAL_FAILURE(Open(locked));
    ASSERT_EQ(locked.UpdateUI(kStateChanged, DtmInfoDocument({.state = L"Online"})), S_OK);
    EXPECT_EQ(PaneText(locked.Frame().status, kDataSourcePane), L"Device");
    ASSERT_EQ(locked.UpdateUI(kStateChanged, DtmInfoDocument({.state = L"Disconnected"})), S_OK);
    EXPECT_EQ(PaneText(locked.Frame().status, kDataSourcePane), L"Data set locked");
}

TEST_F(UpdateTest, StatusUpdatesSetTheMessageAndTheProgressAndClearThem) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    const HWND progress = ProgressBar(frame.status);
    ASSERT_NE(progress, nullptr);
    ASSERT_FALSE(IsWindowVisible(progress));
    const struct {
        const char* name;
        long kind;
        const wchar_t* text;
        const wchar_t* message;
        bool progressShown;
        int position;
    } steps[] = {
        {"progress", kProgress, L"<Status><progress message='Loading' pos='40'/></Status>", L"Loading", true,
         40},
        {"clear", kClearStatus, L"", L"", false, 40},
        {"progress without position", kProgress, L"<progress message='Reading'/>", L"Reading", true, 0},
        {"lenient position", kProgress, L"<progress pos='12abc' message='Writing'/>", L"Writing", true, 12},
        {"progress without message", kProgress, L"<progress pos='70'/>", L"", true, 0},
        {"error message", kErrorMessage, L"<ViewDescription errorMessage='No answer from segment 3'/>",
         L"No answer from segment 3", true, 0},
        {"error of another document", kErrorMessage, L"<Other errorMessage='Ignored'/>",
         L"No answer from segment 3", true, 0},
        {"error without message", kErrorMessage, L"<ViewDescription/>", L"", true, 0},
        {"progress again", kProgress, L"<progress message='Loading' pos='90'/>", L"Loading", true, 90},
        {"operation done", kOperationDone, L"", L"", false, 90},
        {"no progress element", kProgress, L"<Status/>", L"", true, 0},
        // What is not XML shows an empty message at 0, and is nothing for the other kinds.
        {"progress that is no XML", kProgress, L"<progress message='x'", L"", true, 0},
        {"error that is no XML", kErrorMessage, L"<ViewDescription", L"", true, 0},
        {"view mode that is no XML", kViewMode, L"<ViewMode", L"", true, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(control.UpdateUI(step.kind, step.text), S_OK);
        EXPECT_EQ(PaneText(frame.status, kMessagePane), step.message);
        EXPECT_EQ(IsWindowVisible(progress) != FALSE, step.progressShown);
        EXPECT_EQ(ProgressPosition(progress), step.position);
    }
}

TEST_F(UpdateTest, AViewModeFetchesTheNavigationAndShowsTheSelectedEntryAgain) {
    business_->answers.navigation = ModuleNavigation();
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"Device 1"));
    constexpr int kFieldDiagnosisTab = 0;
    constexpr int kUserConfigurationTab = 1;
    ASSERT_EQ(SendMessageW(frame.tabs, TCM_GETCURSEL, 0, 0), kFieldDiagnosisTab);
    const struct {
        const char* name;
        const wchar_t* text;
        std::vector<std::wstring> requests;
        int tab;
    } cases[] = {
        // A mode from the business object is shown as one the user picked: its tab is selected and the
        // tree asks in it. The model shows the entry again, then the view itself follows the mode.
        {"mode", L"<ViewMode mode='0'/>", {NavigationCall(0), kHomeRefresh}, kUserConfigurationTab},
        {"no mode", L"<ViewMode/>", {}, kUserConfigurationTab},
        {"a mode without a tab",
         L"<ViewMode mode='3'/>",
         {NavigationCall(0), kHomeRefresh, kHomeRefresh},
         kUserConfigurationTab},
        {"back", L"<ViewMode mode='2'/>", {NavigationCall(2), kHomeRefresh}, kFieldDiagnosisTab},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_->ClearCalls();
        EXPECT_EQ(control.UpdateUI(kViewMode, item.text), S_OK);
        EXPECT_EQ(Requests(), item.requests);
        EXPECT_EQ(SelectedTreeLabel(frame.tree), L"Device 1");
        EXPECT_EQ(SendMessageW(frame.tabs, TCM_GETCURSEL, 0, 0), item.tab);
    }
}

TEST_F(UpdateTest, KindsOfTheMethodAndOfTheViewsChangeNothingInTheModel) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    ASSERT_EQ(control.UpdateUI(kErrorMessage, L"<ViewDescription errorMessage='Kept'/>"), S_OK);
    const HWND apply = FindButton(frame.action, L"Apply");
    Click(apply);
    ASSERT_FALSE(IsWindowEnabled(apply));
    const HWND home = frame.home;
    const struct {
        long kind;
        const wchar_t* text;
    } cases[] = {
        {kSuppressedDuringMethod, L""},
        {kMethodViewAlt, L""},
        {kMethodEndAlt, L""},
        // Before any method: the document is kept, nothing is shown, and no end restores anything.
        {kMethodView,
         L"<UILayoutDescription><ApplicationArea><GenericView viewId='1'>"
         L"<FdtCaptionControl label='Too early'/></GenericView></ApplicationArea></UILayoutDescription>"},
        {kMethodEnd, L""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.kind);
        business_->ClearCalls();
        EXPECT_EQ(control.UpdateUI(item.kind, item.text), S_OK);
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(PaneText(frame.status, kMessagePane), L"Kept");
        EXPECT_FALSE(IsWindowEnabled(apply));
        EXPECT_TRUE(IsWindowVisible(home));
        EXPECT_EQ(FindView(frame.splitter, L"Too early"), nullptr);
    }
    // Kind 100 is the views' own.
    business_->ClearCalls();
    EXPECT_EQ(control.UpdateUI(kDataChanged, L"4"), S_OK);
    EXPECT_EQ(Requests(), std::vector<std::wstring>{L"Data.GetUpdateData(2, 4)"});
}

}  // namespace

}  // namespace end_to_end
