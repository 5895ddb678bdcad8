#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/support/SentMessages.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

constexpr UINT_PTR kRefreshTimer = 100;
constexpr int kUserConfigurationTab = 1;
constexpr int kBits = 8;
constexpr int kRefreshes = 20;

// A bit row of kBits boxes, each with its tip, ahead of the row the page cannot build.
std::wstring PageWithBadRow(const std::wstring& badRow) {
    std::wstring text =
        L"<ViewData alertStatus='0'>"
        L"<ControlData controlType='QVXTextControl' tag='name' label='Name' alertStatus='0'/>"
        L"<ControlData controlType='QVXBitEnumeratedControl' tag='bits' label='Options' value='5'>";
    for (int bit = 0; bit < kBits; ++bit) {
        const std::wstring number = std::to_wstring(bit);
        text.append(L"<BitEnumerator value='")
            .append(std::to_wstring(1U << bit))
            .append(L"' label='Option ")
            .append(number)
            .append(L"' tooltip='Switches option ")
            .append(number)
            .append(L"'/>");
    }
    return text.append(L"</ControlData>")
        .append(badRow)
        .append(L"<ControlData controlType='QVXTextControl' tag='after' label='After' alertStatus='0'/>")
        .append(L"</ViewData>");
}

int ToolsOnThread() {
    LRESULT tools = 0;
    for (const HWND tooltip : ThreadTooltips()) {
        tools += SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    }
    return static_cast<int>(tools);
}

// The visible page of the application area with a window of that text, or null.
HWND PageShowing(const FrameWindows& frame, const std::wstring& text) {
    for (HWND view = GetWindow(frame.splitter, GW_CHILD); view != nullptr;
         view = GetWindow(view, GW_HWNDNEXT)) {
        if (const HWND page = FindView(view, text); page != nullptr && IsWindowVisible(page)) {
            return page;
        }
    }
    return nullptr;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (WindowText(child) == text) {
            return child;
        }
    }
    return nullptr;
}

using testing_support::SentMessages;

struct Level {
    int tools;
    int windows;
};

class UnfinishedPageTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        ServeOnlineDevice();
    }

    // Opens the device's parameter page and waits for its bit row.
    void OpenPage(HostedControl& control) {
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const FrameWindows frame = control.Frame();
        ClickTab(frame.tabs, kUserConfigurationTab);
        ASSERT_TRUE(SelectTreeItem(frame.tree, L"Device 1"));
        ASSERT_TRUE(Eventually([&] {
            page_ = PageShowing(frame, L"Option 7");
            return page_ != nullptr;
        }));
        timers_ = TimerWindow(frame);
        ASSERT_NE(timers_, nullptr);
    }

    void Refresh() {
        business_->ClearCalls();
        SendMessageW(timers_, WM_TIMER, kRefreshTimer, 0);
        ASSERT_EQ(business_->CallsTo(L"Data.GetViewData").size(), 1U) << "the tick refreshes the page";
    }

    Level Measure() const {
        return {ToolsOnThread(), static_cast<int>(testing_support::DescendantWindows(page_).size())};
    }

    HWND page_ = nullptr;
    HWND timers_ = nullptr;
};

// A row that does not build stops the page's first build short; the rows before it are made once and show
// their data, and each refresh tries the rest again without making or leaving anything more.
TEST_F(UnfinishedPageTest, RefreshingAPageWithABadRowKeepsItsTipsAndWindowsLevel) {
    const struct {
        const wchar_t* name;
        const wchar_t* row;
    } cases[] = {
        {L"no type", L"<ControlData tag='broken' value='1'/>"},
        {L"parameter without tag",
         L"<ControlData controlType='QVXParamControl' alertMode='15' isaddress='0' istag='1' reset='1' "
         L"columnTitle='0' label='Broken' value='1' alertStatus='0'/>"},
        {L"text without tag", L"<ControlData controlType='QVXTextControl' label='Broken' alertStatus='0'/>"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(testing::Message() << bad.name);
        business_->answers.viewData = PageWithBadRow(bad.row);
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(OpenPage(control));
        ASSERT_NO_FATAL_FAILURE(Refresh());
        const Level start = Measure();
        const std::vector<HWND> tooltips = ThreadTooltips();
        {
            SentMessages sent;
            for (int refresh = 0; refresh < kRefreshes; ++refresh) {
                ASSERT_NO_FATAL_FAILURE(Refresh());
            }
            for (const UINT message : {UINT{TTM_ADDTOOLW}, UINT{TTM_DELTOOLW}}) {
                EXPECT_EQ(sent.Receivers(message, tooltips).size(), 0U) << "a tip open over a box stays open";
            }
        }
        const Level end = Measure();
        EXPECT_EQ(end.tools, start.tools) << "tips after " << kRefreshes << " refreshes";
        EXPECT_EQ(end.windows, start.windows);
        EXPECT_EQ(PageShowing(control.Frame(), L"Name"), page_) << "the rows made show their data";
        EXPECT_EQ(SendMessageW(ChildWithText(page_, L"Option 2"), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(PageShowing(control.Frame(), L"Broken"), nullptr);
        EXPECT_EQ(PageShowing(control.Frame(), L"After"), nullptr) << "a row past the bad one";

        // Once the row reads, the rest of the page is built and the rows made before stay as they were.
        const HWND firstBox = ChildWithText(page_, L"Option 0");
        business_->answers.viewData = PageWithBadRow(L"");
        ASSERT_NO_FATAL_FAILURE(Refresh());
        EXPECT_EQ(PageShowing(control.Frame(), L"After"), page_);
        EXPECT_EQ(ChildWithText(page_, L"Option 0"), firstBox);
        EXPECT_EQ(ToolsOnThread(), end.tools);
    }
}

}  // namespace

}  // namespace end_to_end
