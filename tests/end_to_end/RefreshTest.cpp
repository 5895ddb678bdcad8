/*
 * Checks that a refresh touches only the windows whose content changed. A test sets the business
 * object's answer, opens the control, paints everything so that no update region is pending, and
 * then sends one timer tick while SentMessages records what the windows receive. The recorded
 * messages, the update regions and the texts afterwards tell which fields were written. The order
 * matters: messages and repaints of the set-up would otherwise be taken for those of the tick.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/support/SentMessages.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

constexpr UINT_PTR kRefreshTimer = 100;
constexpr int kUserConfigurationTab = 1;
constexpr int kRows = 12;
constexpr int kLimits = 4;
// A row's edits are its value followed by its limits, so row r's value is fields_[(r - 1) * 5] and
// the whole page has 12 * 5 = 60 edits.
constexpr int kFieldsPerRow = 1 + kLimits;

// A device's parameter page of kRows rows, each with its four limits, a validator, a tooltip and a Reset
// button; changed is the row whose value differs from the others' pattern, 0 for none.
std::wstring ParameterPage(int changed = 0, const std::wstring& extra = L"") {
    static constexpr const wchar_t* kLimitNames[] = {L"prelow", L"low", L"prehigh", L"high"};
    std::wstring text = L"<ViewData alertStatus='0'>";
    for (int row = 1; row <= kRows; ++row) {
        const std::wstring number = std::to_wstring(row);
        // Row 3 reads 3.25, or 3.75 when changed is 3. Rows count from 1, so 0 matches none of
        // them.
        const std::wstring value = number + (row == changed ? L".75" : L".25");
        text.append(L"<ControlData controlType='QVXParamControl' tag='p")
            .append(number)
            .append(L"' alertMode='15' isaddress='0' istag='1' reset='1' columnTitle='0' label='Parameter ")
            .append(number)
            .append(L"' value='")
            .append(value)
            .append(L"' unit='V' alertStatus='1' lowAlertText='Too low' tooltip='Row ")
            .append(number)
            .append(L"' tooltipKeyForPreLowAlert='TIP_LOW' parameterID='")
            .append(number)
            .append(L"'><Validator type='numericRange' min='0' max='1000'/>");
        // The limits are nested in the row's element: for row 1 they run from p1.prelow with
        // alertType 0 and value 10 to p1.high with alertType 3 and value 40.
        for (int limit = 0; limit < kLimits; ++limit) {
            text += L"<ControlData tag='p" + number + L"." + kLimitNames[limit] + L"' alertType='" +
                    std::to_wstring(limit) + L"' value='" + std::to_wstring(10 * (limit + 1)) + L"'/>";
        }
        text += L"</ControlData>";
    }
    // The extra markup follows the last row, which is why a test finds the edit it adds at
    // fields_.back().
    return text + extra + L"</ViewData>";
}

// A bus address row, which shows its value in hexadecimal while the display is so switched.
std::wstring AddressRow(const std::wstring& value) {
    return L"<ControlData controlType='QVXParamControl' tag='address' alertMode='0' isaddress='1' istag='0' "
           L"reset='0' columnTitle='0' label='Bus address' value='" +
           value + L"' alertStatus='0' parameterID='102'/>";
}

using testing_support::SentMessages;

// Lists direct children only, in Z order; windows nested deeper need a further call, as
// OpenParameterPage makes for the pages within a view.
std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

class RefreshTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        ServeOnlineDevice();
        // A test that needs another page replaces this answer before it opens the control.
        business_->answers.viewData = ParameterPage();
    }

    // Opens the control on the device's parameter page; page_ and fields_ are its window and its edits,
    // top to bottom.
    void OpenParameterPage(HostedControl& control, std::size_t fields = std::size_t{kRows} * kFieldsPerRow) {
        // A fatal assertion in a helper returns from that helper alone; the macro makes this
        // function stop as well instead of going on with a control that did not open.
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const FrameWindows frame = control.Frame();
        ClickTab(frame.tabs, kUserConfigurationTab);
        ASSERT_TRUE(SelectTreeItem(frame.tree, L"Device 1"));
        // The page appears some time after the selection, and other pages may exist beside it. The
        // visible one with exactly the expected number of edits is taken: 60, or 61 with an
        // address row.
        ASSERT_TRUE(Eventually([&] {
            for (const HWND view : ChildrenOf(frame.splitter)) {
                for (const HWND page : ChildrenOf(view)) {
                    if (IsWindowVisible(page) && FieldWindows(page, L"EDIT").size() == fields) {
                        page_ = page;
                        return true;
                    }
                }
            }
            return false;
        }));
        fields_ = FieldWindows(page_, L"EDIT");
        timers_ = TimerWindow(frame);
        ASSERT_NE(timers_, nullptr);
        // Empties the update regions, so that a region found after a tick comes from that tick.
        PaintEverything(control);
    }

    static void PaintEverything(HostedControl& control) {
        // Starts at the top-level window and paints before it returns, without waiting for
        // WM_PAINT to come through the message queue.
        RedrawWindow(GetAncestor(control.Window(), GA_ROOT), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    // Sends the timer message directly, so the refresh is complete on return and no test waits for
    // the interval. Clearing the calls first makes the count of one belong to this tick.
    void Tick() {
        business_->ClearCalls();
        SendMessageW(timers_, WM_TIMER, kRefreshTimer, 0);
        ASSERT_EQ(business_->CallsTo(L"Data.GetViewData").size(), 1U) << "the tick refreshes the page";
    }

    HWND page_ = nullptr;
    std::vector<HWND> fields_;
    HWND timers_ = nullptr;
};

TEST_F(RefreshTest, AnUnchangedAnswerLeavesEveryWindowOfThePageAlone) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenParameterPage(control));
    // The user has scrolled the page and selected part of a limit.
    SendMessageW(page_, WM_VSCROLL, SB_PAGEDOWN, 0);
    const int scrolled = GetScrollPos(page_, SB_VERT);
    ASSERT_GT(scrolled, 0) << "the page is taller than the control";
    // Index 1 is the first limit of row 1, given as 10; the selection from 0 to 1 covers its first
    // character.
    const HWND limit = fields_[1];
    SendMessageW(limit, EM_SETSEL, 0, 1);
    // Scrolling and selecting invalidate parts of the page themselves, so it is painted again
    // before the tick.
    PaintEverything(control);
    const std::vector<HWND> tooltips = ThreadTooltips();
    const std::vector<HWND> windows = ChildrenOf(page_);

    SentMessages sent;
    ASSERT_NO_FATAL_FAILURE(Tick());

    // Writing the same value again counts as a failure too: WM_SETTEXT, for one, resets an edit's
    // selection even when the text is equal.
    for (const UINT message : {UINT{WM_SETTEXT}, UINT{STM_SETICON}, UINT{EM_SETREADONLY}, UINT{WM_SHOWWINDOW},
                               UINT{WM_WINDOWPOSCHANGING}}) {
        EXPECT_EQ(sent.Receivers(message, windows).size(), 0U) << "message " << message;
    }
    // Tooltips are windows of their own, not children of the page, hence the separate list of
    // receivers.
    for (const UINT message : {UINT{TTM_ADDTOOLW}, UINT{TTM_DELTOOLW}}) {
        EXPECT_EQ(sent.Receivers(message, tooltips).size(), 0U) << "a tip open over a row stays open";
    }
    for (const HWND window : windows) {
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "nothing repaints";
    }
    EXPECT_FALSE(GetUpdateRect(page_, nullptr, FALSE));
    EXPECT_EQ(GetScrollPos(page_, SB_VERT), scrolled);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(limit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0U);
    EXPECT_EQ(end, 1U) << "the selection stays";
}

TEST_F(RefreshTest, AChangedValueReachesOnlyItsOwnField) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenParameterPage(control));
    const std::vector<HWND> tooltips = ThreadTooltips();
    const std::vector<HWND> windows = ChildrenOf(page_);
    constexpr int kChangedRow = 3;
    // Row 3's value is at (3 - 1) * 5 = 10, after the ten edits of the first two rows.
    const HWND changed = fields_[std::size_t{kChangedRow - 1} * kFieldsPerRow];
    ASSERT_EQ(WindowText(changed), L"3.25");
    business_->answers.viewData = ParameterPage(kChangedRow);

    SentMessages sent;
    ASSERT_NO_FATAL_FAILURE(Tick());

    EXPECT_EQ(WindowText(changed), L"3.75");
    // Comparing the whole list catches a write to a neighbouring field as well as a missing one.
    EXPECT_EQ(sent.Receivers(WM_SETTEXT, windows), std::vector<HWND>{changed});
    EXPECT_EQ(sent.Receivers(STM_SETICON, windows).size(), 0U);
    for (const UINT message : {UINT{TTM_ADDTOOLW}, UINT{TTM_DELTOOLW}}) {
        EXPECT_EQ(sent.Receivers(message, tooltips).size(), 0U);
    }
    for (const HWND window : windows) {
        // The changed field is left out because its repaint is still pending: nothing has painted
        // since the tick.
        if (window != changed) {
            EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "only the changed field repaints";
        }
    }
}

TEST_F(RefreshTest, AnAddressInHexadecimalIsWrittenInItsFinalFormOnlyWhenItChanges) {
    business_->answers.viewData = ParameterPage(0, AddressRow(L"26"));
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenParameterPage(control, std::size_t{kRows} * kFieldsPerRow + 1));
    const HWND address = fields_.back();
    ASSERT_EQ(WindowText(address), L"26");
    ClickToolbarButton(control.Frame().toolbar, kHexCommand);
    // 26 is 16 + 10, hence 0x1a.
    ASSERT_TRUE(Eventually([&] { return WindowText(address) == L"0x1a"; }));
    const std::vector<HWND> windows = ChildrenOf(page_);
    {
        // The answer still says 26 while the field shows 0x1a. A refresh that compared the answer
        // with the text on display would see a difference at every tick and write the field again.
        SentMessages sent;
        ASSERT_NO_FATAL_FAILURE(Tick());
        EXPECT_EQ(sent.Receivers(WM_SETTEXT, windows).size(), 0U);
        EXPECT_EQ(sent.Commands(page_, EN_CHANGE), 0);
    }
    business_->answers.viewData = ParameterPage(0, AddressRow(L"27"));
    {
        SentMessages sent;
        ASSERT_NO_FATAL_FAILURE(Tick());
        EXPECT_EQ(WindowText(address), L"0x1b");
        EXPECT_EQ(sent.Receivers(WM_SETTEXT, windows), std::vector<HWND>{address});
        // An edit sends EN_CHANGE for each text set, so writing 27 first and 0x1b after it would
        // count 2.
        EXPECT_EQ(sent.Commands(page_, EN_CHANGE), 1) << "the decimal text never shows on the way";
    }
    // The same command switches back, and the field returns to the decimal form of the latest
    // answer, not of the 26 it started with.
    ClickToolbarButton(control.Frame().toolbar, kHexCommand);
    EXPECT_TRUE(Eventually([&] { return WindowText(address) == L"27"; }));
}

TEST_F(RefreshTest, AnUnchangedHomeViewIsLeftAloneAndAChangedRowAloneIsWritten) {
    // Only the last column of Segment 1 varies between two answers; everything else stays equal,
    // so a difference can concern that row's state alone.
    const auto home = [](const wchar_t* segmentState) {
        return HomeViewData({{L"0", L"Module", L"R512K-01", L"", L"0"},
                             {L"10", L"System", L"SYS-01", L"", L"4"},
                             {L"1", L"Segment 1", L"SEG-01", L"Line A", segmentState},
                             {L"2", L"Segment 2", L"SEG-02", L"Line B", L"0"}});
    };
    business_->answers.viewData = home(L"0");
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    timers_ = TimerWindow(frame);
    ASSERT_NE(timers_, nullptr);
    // The control may open before its rows are filled in. Waiting for a text of the third row
    // keeps the first fill out of the recording.
    ASSERT_TRUE(Eventually([&] { return FindView(frame.splitter, L"Line A") == frame.home; }));
    PaintEverything(control);
    const std::vector<HWND> windows = ChildrenOf(frame.home);
    {
        SentMessages sent;
        ASSERT_NO_FATAL_FAILURE(Tick());
        for (const UINT message : {UINT{WM_SETTEXT}, UINT{STM_SETICON}, UINT{STM_SETIMAGE}}) {
            EXPECT_EQ(sent.Receivers(message, windows).size(), 0U) << "message " << message;
        }
        for (const HWND window : windows) {
            EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "nothing repaints";
        }
    }
    business_->answers.viewData = home(L"2");
    {
        SentMessages sent;
        ASSERT_NO_FATAL_FAILURE(Tick());
        // The state is shown by an icon, so even the changed row gets no new text.
        EXPECT_EQ(sent.Receivers(WM_SETTEXT, windows).size(), 0U);
        const std::vector<HWND> icons = sent.Receivers(STM_SETICON, windows);
        ASSERT_EQ(icons.size(), 1U) << "only the segment whose state changed";
    }
}

}  // namespace

}  // namespace end_to_end
