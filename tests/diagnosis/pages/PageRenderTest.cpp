#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/views/CDeviceView.h"
#include "diagnosis/views/CResourceView.h"
#include "diagnosis/views/CSegmentView.h"
#include "diagnosis/views/CSelfTestView.h"
#include "diagnosis/views/CTransducerBlockView.h"
#include "diagnosis/views/ViewIds.h"
#include "tests/diagnosis/DeviceViewFixture.h"
#include "tests/diagnosis/PageLayoutCheck.h"
#include "tests/diagnosis/ViewDataDocuments.h"
#include "tests/support/WindowImage.h"

namespace {

using namespace device_testing;

std::wstring Lines(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) {
        text += line + L"\n";
    }
    return text;
}

// Each page as it shows its data: a picture for a person, and the checks a picture would fail.
class PageRenderTest : public DeviceViewFixture {
protected:
    void SetUp() override {
        DeviceViewFixture::SetUp();
        splitter.SetSplitterPosition(150);
    }

    void Check(HWND page, const std::wstring& name) {
        ASSERT_TRUE(IsWindow(page));
        if (const std::wstring folder = testing_support::ImageFolder(); !folder.empty()) {
            EXPECT_TRUE(testing_support::SaveWindowImage(page, folder + name + L".png")) << name;
        }
        const auto problems = LayoutProblems(page);
        EXPECT_TRUE(problems.empty()) << Lines(problems);
    }
};

TEST_F(PageRenderTest, DevicePages) {
    bo->viewData = [](const std::wstring& description) {
        return description == Description(1, 1, kDataModeParameter) ? DeviceParameterData(1, 1)
                                                                    : DeviceDiagnosisData(1, 1);
    };
    CDeviceView* view = AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeParameter, 1, 1);
    Tree().SetViewMode(kDataModeParameter);
    Select(Tag(1, 1));
    Check(PageWindow(view->GetParameterPage()), L"DeviceParameterPage");
    SetViewMode(kDataModeDiagnosis);
    Check(PageWindow(view->GetDiagnosisPage()), L"DeviceDiagnosisPage");
}

TEST_F(PageRenderTest, SegmentPagesInTheirTab) {
    bo->viewData = [](const std::wstring& description) {
        return description == Description(1, 0, kDataModeParameter)
                   ? SegmentParameterData(1, L"showmonitoronly='1' monitoronlychecked='1'")
                   : SegmentDiagnosisData(1, 0x0A);
    };
    CSegmentView* view = AddView<CSegmentView>(kViewSegment, kHelpSegment, 2, kDataModeParameter, 1);
    Tree().SetViewMode(kDataModeParameter);
    Select(Tag(1));
    Check(PageWindow(view->GetParameterPage()), L"SegmentParameterPage");
    Check(view->Hwnd(), L"SegmentView");
    const HWND tabs = view->TabControl().Hwnd();
    SendMessageW(tabs, TCM_SETCURSEL, CSegmentView::kGraphTab, 0);
    NMHDR header{tabs, 0, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(view->Hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    ASSERT_TRUE(view->IsGraphTabSelected());
    Check(view->Hwnd(), L"SegmentViewGraphTab");
    SendMessageW(tabs, TCM_SETCURSEL, CSegmentView::kDataTab, 0);
    SendMessageW(view->Hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    SetViewMode(kDataModeDiagnosis);
    Check(PageWindow(view->GetDiagnosisPage()), L"SegmentDiagnosisPage");
}

TEST_F(PageRenderTest, TransducerBlockPagesWithFailedSelfTests) {
    bo->viewData = [](const std::wstring& description) {
        return description == Description(kBlockTransducer, 0, kDataModeDiagnosis)
                   ? DeviceDiagnosisData(
                         kBlockTransducer, 0,
                         L"<FailedTest result='RAM check'/><FailedTest result='Supply monitor'/>"
                         L"<FailedTest result='Watchdog'/>")
                   : DeviceParameterData(kBlockTransducer, 0);
    };
    CTransducerBlockView* view =
        AddView<CTransducerBlockView>(kViewTransducerBlock, kHelpTransducerBlock, 2, kDataModeDiagnosis);
    Tree().SetViewMode(kDataModeDiagnosis);
    Select(Tag(kBlockTransducer));
    Check(PageWindow(view->GetDiagnosisPage()), L"TransducerBlockDiagnosisPage");
    SetViewMode(kDataModeParameter);
    Check(PageWindow(view->GetParameterPage()), L"TransducerBlockParameterPage");
}

TEST_F(PageRenderTest, ResourcePage) {
    bo->viewData = [](const std::wstring&) { return ResourceData(12); };
    CResourceView* view = AddView<CResourceView>(kViewResource, kHelpResource, 2, kDataModeParameter);
    Tree().SetViewMode(kDataModeParameter);
    Select(Tag(12));
    Check(PageWindow(view->GetParameterPage()), L"ResourcePage");
}

TEST_F(PageRenderTest, SelfTestView) {
    bo->viewData = [](const std::wstring&) {
        return SelfTestData(CSelfTestView::kFailed, {L"RAM check", L"Supply monitor"});
    };
    CSelfTestView* view = AddView<CSelfTestView>(kViewSelfTest, kHelpSelfTest, 2);
    controller.ActivateView(kViewSelfTest);
    Check(view->Hwnd(), L"SelfTestView");
}

}  // namespace
