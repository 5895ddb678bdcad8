#include <windows.h>

#include <gtest/gtest.h>

#include "diagnosis/controls/CQVXButtonControl.h"
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/pages/CDeviceSTBDiagnosisPage.h"
#include "diagnosis/pages/CDeviceSTBParamPage.h"
#include "diagnosis/pages/CResourcePage.h"
#include "diagnosis/views/CDeviceView.h"
#include "diagnosis/views/CResourceView.h"
#include "diagnosis/views/CTransducerBlockView.h"
#include "diagnosis/views/ViewIds.h"
#include "tests/diagnosis/DeviceViewFixture.h"
#include "tests/diagnosis/ViewDataDocuments.h"

namespace {

using namespace device_testing;

std::wstring TextOf(HWND window) {
    return CFdtControlBase::ReadWindowText(window);
}

class CDeviceViewTest : public DeviceViewFixture {
protected:
    void SetUp() override {
        DeviceViewFixture::SetUp();
        bo->viewData = [](const std::wstring& description) {
            for (int device = 1; device <= 2; ++device) {
                if (description == Description(1, device, kDataModeParameter)) {
                    return DeviceParameterData(1, device);
                }
                if (description == Description(1, device, kDataModeDiagnosis)) {
                    return DeviceDiagnosisData(1, device);
                }
            }
            return std::wstring(L"<ViewData alertStatus='0'/>");
        };
        view = AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeParameter, 1, 1);
        Tree().SetViewMode(kDataModeParameter);
    }

    std::wstring EditText(ICommonPage* page, int controlId) {
        auto* row = dynamic_cast<CQVXValueControl*>(
            dynamic_cast<CApplicationViewCore*>(page)->FindControl(controlId));
        return row != nullptr ? TextOf(row->GetEditWindow()) : L"<no row>";
    }

    CDeviceView* view = nullptr;
};

TEST_F(CDeviceViewTest, SelectionShowsThePageOfTheModeFilledFromTheEntrysData) {
    Select(Tag(1, 2));
    EXPECT_EQ(TakeRequests(), std::vector<std::wstring>{Description(1, 2, kDataModeParameter)});
    auto* page = dynamic_cast<CDeviceSTBParamPage*>(view->GetParameterPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(view->GetDiagnosisPage(), nullptr);
    EXPECT_EQ(page->GetBlockIndex(), 1);
    EXPECT_EQ(page->GetDeviceIndex(), 2);
    EXPECT_TRUE(IsWindowVisible(page->Hwnd()));
    EXPECT_EQ(TextOf(GetDlgItem(page->Hwnd(), IDC_PAGE_TITLE)), L"Device settings");
    EXPECT_EQ(GetWindowContextHelpId(page->Hwnd()), static_cast<DWORD>(kHelpDevice));
    RECT client{};
    GetClientRect(view->Hwnd(), &client);
    const RECT placed = testing_support::RectInParent(page->Hwnd());
    EXPECT_EQ(placed.right - placed.left, client.right);
    EXPECT_EQ(placed.bottom - placed.top, client.bottom);

    auto* jitter = dynamic_cast<CQVXParamControl*>(page->FindControl(10001));
    ASSERT_NE(jitter, nullptr);
    EXPECT_EQ(TextOf(jitter->GetEditWindow()), L"20");
    EXPECT_EQ(TextOf(jitter->GetUnitWindow()), L"ns");
    EXPECT_EQ(EditText(page, 22001), L"400");  // the PreHigh limit, a control of the page
    EXPECT_EQ(EditText(page, 26001), L"600");
    EXPECT_EQ(page->FindControl(14001), nullptr);  // no low side, no low limits
    EXPECT_NE(GetDlgItem(page->Hwnd(), CQVXParamControl::ResetCommandId(10001)), nullptr);
    auto* identify = dynamic_cast<CQVXButtonControl*>(page->FindControl(10002));
    ASSERT_NE(identify, nullptr);
    EXPECT_EQ(TextOf(identify->Hwnd()), L"Identify device");
}

TEST_F(CDeviceViewTest, AnotherModeReplacesThePageAndBuildsItsControlsAgain) {
    Select(Tag(1, 1));
    auto* shown = dynamic_cast<CDeviceSTBParamPage*>(view->GetParameterPage());
    ASSERT_NE(shown, nullptr);
    const HWND first = shown->Hwnd();
    TakeRequests();

    SetViewMode(kDataModeDiagnosis);
    EXPECT_EQ(TakeRequests(), std::vector<std::wstring>{Description(1, 1, kDataModeDiagnosis)});
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(view->GetParameterPage(), nullptr);
    auto* diagnosis = dynamic_cast<CDeviceSTBDiagnosisPage*>(view->GetDiagnosisPage());
    ASSERT_NE(diagnosis, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(diagnosis->Hwnd(), IDC_PAGE_TITLE)), L"Device diagnosis");
    ASSERT_NE(dynamic_cast<CQVXDiagnosisParamControl*>(diagnosis->FindControl(10001)), nullptr);
    EXPECT_EQ(EditText(diagnosis, 10001), L"11.2");

    SetViewMode(kDataModeDiagnosis);  // the mode in force: nothing happens
    EXPECT_TRUE(TakeRequests().empty());

    SetViewMode(kDataModeParameter);
    auto* again = dynamic_cast<CDeviceSTBParamPage*>(view->GetParameterPage());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(view->GetDiagnosisPage(), nullptr);
    EXPECT_EQ(EditText(again, 10001), L"10");
    EXPECT_EQ(EditText(again, 26001), L"600");
}

}  // namespace
