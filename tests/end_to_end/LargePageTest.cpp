#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

constexpr UINT_PTR kRefreshTimer = 100;
constexpr int kUserConfigurationTab = 1;
constexpr long kPageWindowsAtMost = 8500;
// Each row: the value with its label, icon and unit, two alert icons and texts, four limit fields of four
// windows and a Reset button.
constexpr long kWindowsPerRow = 25;
constexpr long kRows = 400;
constexpr std::size_t kEditsPerRow = 5;

// A device's parameter page of rows rows, each with its four limits and a Reset button.
std::wstring ParameterRows(long rows) {
    static constexpr const wchar_t* kLimitNames[] = {L"prelow", L"low", L"prehigh", L"high"};
    std::wstring text = L"<ViewData alertStatus='0'>";
    for (long row = 1; row <= rows; ++row) {
        const std::wstring number = std::to_wstring(row);
        text.append(L"<ControlData controlType='QVXParamControl' tag='p")
            .append(number)
            .append(L"' alertMode='15' isaddress='0' istag='1' reset='1' columnTitle='0' label='Parameter ")
            .append(number)
            .append(L"' value='")
            .append(number)
            .append(L".5' unit='V' alertStatus='0' parameterID='")
            .append(number)
            .append(L"'>");
        for (int limit = 0; limit < 4; ++limit) {
            text += L"<ControlData tag='p" + number + L"." + kLimitNames[limit] + L"' alertType='" +
                    std::to_wstring(limit) + L"' value='" + std::to_wstring(10 * (limit + 1)) + L"'/>";
        }
        text += L"</ControlData>";
    }
    return text + L"</ViewData>";
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

class LargePageTest : public ControlFixture {};

// The rows that the windows a process may make would not hold are left out, and the page says so; the
// host goes on, and a refresh fills the rows shown without building more.
TEST_F(LargePageTest, APageShowsTheRowsItHasWindowsForAndSaysHowMany) {
    business_->answers.dtmInfo = DtmInfoDocument({.state = L"Online"});
    business_->answers.properties[L"CyclicTimeInterval"] = L"100000000";
    business_->answers.navigation = NavigationDocument(
        {{L"R512K", L"720896", 1006, {{L"Segment 1", L"65536", 1003, {{L"Device 1", L"65537", 1004, {}}}}}}});
    const std::wstring rows = ParameterRows(kRows);
    business_->answers.viewData = rows;
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    ClickTab(frame.tabs, kUserConfigurationTab);
    business_->ClearCalls();
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"Device 1"));

    HWND page = nullptr;
    HWND line = nullptr;
    ASSERT_TRUE(Eventually([&] {
        for (const HWND view : ChildrenOf(frame.splitter)) {
            for (const HWND candidate : ChildrenOf(view)) {
                for (const HWND child : ChildrenOf(candidate)) {
                    if (IsWindowVisible(child) && WindowText(child).starts_with(L"Only the first ")) {
                        page = candidate;
                        line = child;
                        return true;
                    }
                }
            }
        }
        return false;
    }));
    const std::size_t edits = FieldWindows(page, L"EDIT").size();
    const long shown = static_cast<long>(edits / kEditsPerRow);
    EXPECT_EQ(edits % kEditsPerRow, 0U);
    EXPECT_LT(shown, kRows);
    EXPECT_LE(shown * kWindowsPerRow, kPageWindowsAtMost);
    EXPECT_GT(shown * kWindowsPerRow, kPageWindowsAtMost - 3 * kWindowsPerRow) << "the page used its room";
    EXPECT_EQ(WindowText(line),
              L"Only the first " + std::to_wstring(shown) + L" of " + std::to_wstring(kRows) +
                  L" rows are shown: Windows gives a program no more windows for the others.");
    // The page asked for its data once and wrote nothing back.
    EXPECT_EQ(business_->CallsTo(L"Data.GetViewData").size(), 1U);
    EXPECT_TRUE(business_->CallsTo(L"Data.WriteValue").empty());

    // The host's loop runs on, and a refresh fills the rows shown and builds no more.
    const std::wstring changed = [&] {
        std::wstring text = rows;
        for (std::size_t at = text.find(L".5'"); at != std::wstring::npos; at = text.find(L".5'", at)) {
            text.replace(at, 3, L".7'");
        }
        return text;
    }();
    business_->answers.viewData = changed;
    SendMessageW(TimerWindow(frame), WM_TIMER, kRefreshTimer, 0);
    testing_support::PumpMessages();
    const std::vector<HWND> after = FieldWindows(page, L"EDIT");
    EXPECT_EQ(after.size(), edits);
    EXPECT_EQ(WindowText(after.front()), L"1.7");
    int lines = 0;
    for (const HWND child : ChildrenOf(page)) {
        lines += WindowText(child).starts_with(L"Only the first ") ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace

}  // namespace end_to_end
