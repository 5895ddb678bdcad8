#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/pages/CGraphOverviewPageEx.h"
#include "diagnosis/pages/CSegmentDiagnosisPage.h"
#include "diagnosis/pages/CSegmentParamPage.h"
#include "diagnosis/views/CDeviceView.h"
#include "diagnosis/views/CSegmentView.h"
#include "diagnosis/views/ViewIds.h"
#include "tests/diagnosis/DeviceViewFixture.h"
#include "tests/diagnosis/PageHarness.h"
#include "tests/diagnosis/ViewDataDocuments.h"

namespace {

using namespace device_testing;

class CSegmentViewTest : public DeviceViewFixture {
protected:
    void SetUp() override {
        DeviceViewFixture::SetUp();
        bo->viewData = [this](const std::wstring& description) {
            for (int block = 1; block <= 2; ++block) {
                if (description == Description(block, 0, kDataModeParameter)) {
                    return SegmentParameterData(block, parameterExtra);
                }
                if (description == Description(block, 0, kDataModeDiagnosis)) {
                    return SegmentDiagnosisData(block, 0x0A, diagnosisExtra);
                }
            }
            return std::wstring(L"<ViewData alertStatus='0'/>");
        };
        view = AddView<CSegmentView>(kViewSegment, kHelpSegment, 2, kDataModeParameter, 1);
        Tree().SetViewMode(kDataModeParameter);
    }

    // Picks a tab with the mouse, as the user does.
    void ClickTab(int index) {
        const HWND tabs = view->TabControl().Hwnd();
        RECT item{};
        ASSERT_TRUE(
            SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
        const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(tabs, WM_LBUTTONUP, 0, point);
        ASSERT_EQ(view->GetCurrentPageIndex(), index);
    }
    std::wstring TabText(int index) {
        wchar_t text[64]{};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(view->TabControl().Hwnd(), TCM_GETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        return text;
    }
    IApplicationView* FirstTab() { return view->TabControl().GetPage(CSegmentView::kDataTab); }
    std::wstring ValueOf(IApplicationView* page, int id) {
        auto* row =
            dynamic_cast<CQVXValueControl*>(dynamic_cast<CApplicationViewCore*>(page)->FindControl(id));
        return row != nullptr ? TextOf(row->GetEditWindow()) : L"<no row>";
    }
    std::vector<std::wstring> Actions() {
        std::vector<std::wstring> actions;
        for (const auto& event : model.events) {
            if (event.type == UIEventType::Action) {
                actions.push_back(std::to_wstring(event.id) + L":" + event.tag);
            }
        }
        return actions;
    }

    CSegmentView* view = nullptr;
    std::wstring parameterExtra = L"showmonitoronly='1' monitoronlychecked='0'";
    std::wstring diagnosisExtra;
};

TEST_F(CSegmentViewTest, TheFirstTabHoldsThePageOfTheModeForWhicheverSegmentIsSelected) {
    EXPECT_NE(dynamic_cast<CSegmentDiagnosisPage*>(FirstTab()), nullptr);
    EXPECT_EQ(view->TabControl().GetPageCount(), 2);
    EXPECT_EQ(TabText(0), L"Segment");
    EXPECT_EQ(TabText(1), L"Graph overview");
    EXPECT_EQ(GetWindowContextHelpId(view->TabControl().Hwnd()), static_cast<DWORD>(kHelpSegment));
    const HWND made = FirstTab()->GetHwnd();

    Select(Tag(1));
    EXPECT_EQ(TakeRequests(), std::vector<std::wstring>{Description(1, 0, kDataModeParameter)});
    auto* parameters = dynamic_cast<CSegmentParamPage*>(FirstTab());
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(view->GetParameterPage(), dynamic_cast<ICommonPage*>(parameters));
    EXPECT_EQ(view->GetDiagnosisPage(), nullptr);
    EXPECT_FALSE(IsWindow(made));
    EXPECT_TRUE(IsWindowVisible(parameters->Hwnd()));
    EXPECT_EQ(TabText(0), L"Segment");
    EXPECT_EQ(GetWindowContextHelpId(parameters->Hwnd()), static_cast<DWORD>(kHelpSegment));
    EXPECT_EQ(ValueOf(parameters, 10001), L"21.0");
    EXPECT_EQ(view->GetStatus(), kStatusNormal);
    EXPECT_FALSE(view->IsActive());

    Select(Tag(2));  // the same page serves the next segment
    EXPECT_EQ(TakeRequests(), std::vector<std::wstring>{Description(2, 0, kDataModeParameter)});
    EXPECT_EQ(FirstTab(), parameters);
    EXPECT_EQ(ValueOf(parameters, 10001), L"22.0");

    SetViewMode(kDataModeDiagnosis);
    auto* diagnosis = dynamic_cast<CSegmentDiagnosisPage*>(FirstTab());
    ASSERT_NE(diagnosis, nullptr);
    EXPECT_EQ(view->GetParameterPage(), nullptr);
    EXPECT_EQ(ValueOf(diagnosis, 10001), L"22.5");
    EXPECT_EQ(view->GetStatus(), kStatusAlert);
}

TEST_F(CSegmentViewTest, ReturningFromTheGraphShowsTheSegmentAndModeChosenMeanwhileAtOnce) {
    Select(Tag(1));
    ClickTab(CSegmentView::kGraphTab);
    EXPECT_TRUE(view->IsGraphTabSelected());
    EXPECT_EQ(TakeRequests().back(), CGraphOverviewPageEx::FormatViewDescription(1));
    Select(Tag(2));
    SetViewMode(kDataModeDiagnosis);
    // Only the graph follows.
    EXPECT_EQ(TakeRequests(), (std::vector<std::wstring>{CGraphOverviewPageEx::FormatViewDescription(2),
                                                         CGraphOverviewPageEx::FormatViewDescription(2)}));

    ClickTab(CSegmentView::kDataTab);
    EXPECT_FALSE(view->IsGraphTabSelected());
    EXPECT_EQ(TakeRequests(), std::vector<std::wstring>{Description(2, 0, kDataModeDiagnosis)});
    auto* diagnosis = dynamic_cast<CSegmentDiagnosisPage*>(FirstTab());
    ASSERT_NE(diagnosis, nullptr);
    EXPECT_TRUE(IsWindowVisible(diagnosis->Hwnd()));
    EXPECT_EQ(ValueOf(diagnosis, 10001), L"22.5");
    EXPECT_EQ(view->GetParameterPage(), nullptr);

    // Back in parameter mode on segment 1: an edit on the first tab goes to segment 1.
    ClickTab(CSegmentView::kGraphTab);
    SetViewMode(kDataModeParameter);
    Select(Tag(1));
    ClickTab(CSegmentView::kDataTab);
    auto* parameters = dynamic_cast<CSegmentParamPage*>(FirstTab());
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(ValueOf(parameters, 10001), L"21.0");
    auto* voltage = dynamic_cast<CQVXParamControl*>(parameters->FindControl(10001));
    ASSERT_NE(voltage, nullptr);
    Type(voltage->GetEditWindow(), L"23");
    SendMessageW(voltage->GetEditWindow(), WM_KEYUP, VK_RETURN, 0);
    ASSERT_FALSE(model.events.empty());
    EXPECT_EQ(model.events.back().type, UIEventType::TextDataSet);
    EXPECT_EQ(model.events.back().tag, std::to_wstring(ParameterId(1, 1)));
}

TEST_F(CSegmentViewTest, AClickOnARowHidesTheTabStripUntilTheViewIsLeft) {
    AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeParameter, 1, 1);
    Select(Tag(1));
    const HWND page = FirstTab()->GetHwnd();
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(10001, 0), 0);
    EXPECT_FALSE(IsWindowVisible(view->TabControl().Hwnd()));
    EXPECT_TRUE(IsWindowVisible(page));  // the page is the view's child, not the tab control's

    // The Reset button of a row asks the device to reset that parameter.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CQVXParamControl::ResetCommandId(10004), BN_CLICKED), 0);
    EXPECT_EQ(Actions().back(), std::to_wstring(ParameterId(1, 4)) + L":Reset");
    // A command no row owns goes on down the chain.
    EXPECT_EQ(SendMessageW(page, WM_COMMAND, MAKEWPARAM(10099, 0), 0), 0);

    Select(Tag(1, 1));  // the device view takes the pane: the segment view shows its tab strip again
    EXPECT_TRUE(GetWindowLongPtrW(view->TabControl().Hwnd(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(CSegmentViewTest, LeavingTheSegmentSwitchesMonitoringItAloneOff) {
    Select(Tag(1));
    auto* parameters = dynamic_cast<CSegmentParamPage*>(FirstTab());
    ASSERT_NE(parameters, nullptr);
    const HWND box = GetDlgItem(parameters->Hwnd(), IDC_PAGE_MONITOR_SEGMENT);
    EXPECT_TRUE(IsWindowVisible(box));
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(Actions(), std::vector<std::wstring>{L"228:SetMonitorThisSegOnly"});
    Select(Tag(1, 1));  // into the segment's own group: still monitored
    Select(Tag(1));
    testing_support::PumpMessages();
    EXPECT_EQ(Actions().size(), 1u);
    Select(Tag(2));
    testing_support::PumpMessages();
    EXPECT_EQ(Actions().back(), L"228:ResetMonitorThisSegOnly");
    EXPECT_EQ(IsDlgButtonChecked(parameters->Hwnd(), IDC_PAGE_MONITOR_SEGMENT), BST_UNCHECKED);

    // The diagnosis page switches it off once for what its data said.
    diagnosisExtra = L"monitoronlychecked='1'";
    SetViewMode(kDataModeDiagnosis);
    model.events.clear();
    Select(Tag(1));
    testing_support::PumpMessages();
    Select(Tag(2));
    testing_support::PumpMessages();
    EXPECT_EQ(Actions(), std::vector<std::wstring>{L"228:ResetMonitorThisSegOnly"});
    Select(Tag(1));
    testing_support::PumpMessages();
    EXPECT_EQ(Actions().size(), 1u);
}

TEST_F(CSegmentViewTest, TheMonitorBoxWaitsForTheFirstAnswerThatReads) {
    parameterExtra = L"showmonitoronly='2' monitoronlychecked='1'";
    bo->viewData = [this, first = true](const std::wstring&) mutable {
        if (first) {
            first = false;
            return std::wstring(L"<ViewData alertStatus='0' showmonitoronly='0'");
        }
        return SegmentParameterData(1, parameterExtra);
    };
    Select(Tag(1));  // the refresh ends where the answer does not read
    auto* parameters = dynamic_cast<CSegmentParamPage*>(view->GetParameterPage());
    ASSERT_NE(parameters, nullptr);
    const HWND box = GetDlgItem(parameters->Hwnd(), IDC_PAGE_MONITOR_SEGMENT);
    EXPECT_FALSE(GetWindowLongPtrW(box, GWL_STYLE) & WS_VISIBLE);
    controller.ActivateView(kViewSegment);
    ASSERT_EQ(FirstTab(), dynamic_cast<IApplicationView*>(parameters));
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_EQ(IsDlgButtonChecked(parameters->Hwnd(), IDC_PAGE_MONITOR_SEGMENT), BST_CHECKED);
    // Later answers leave the box to the user.
    parameterExtra = L"showmonitoronly='abc'";
    controller.ActivateView(kViewSegment);
    EXPECT_TRUE(IsWindowVisible(box));
}

}  // namespace
