#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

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

TEST_F(CDeviceViewTest, ThePageAsksTheViewWhetherTheDeviceIsOnline) {
    Select(Tag(1, 1));
    auto* page = dynamic_cast<CDeviceSTBParamPage*>(view->GetParameterPage());
    ASSERT_NE(page, nullptr);
    auto* jitter = dynamic_cast<CQVXParamControl*>(page->FindControl(10001));
    auto* identify = dynamic_cast<CQVXButtonControl*>(page->FindControl(10002));
    ASSERT_TRUE(jitter != nullptr && identify != nullptr);
    for (const bool online : {false, true, false}) {
        model.SetOnlineState(online ? L"Online" : L"Aborted");
        view->Activate();
        EXPECT_EQ(IsWindowEnabled(identify->Hwnd()) != FALSE, online);
        EXPECT_EQ(IsWindowEnabled(jitter->GetResetButton()) != FALSE, online);
    }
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

namespace {

using namespace device_testing;

class BlockViewsTest : public DeviceViewFixture {
protected:
    void SetUp() override {
        DeviceViewFixture::SetUp();
        bo->viewData = [this](const std::wstring& description) {
            return answer ? answer(description) : std::wstring(L"<ViewData alertStatus='0'/>");
        };
        Tree().SetViewMode(kDataModeDiagnosis);
    }

    std::function<std::wstring(const std::wstring&)> answer;
};

TEST_F(BlockViewsTest, TransducerBlockAsksForTheEntryButBuildsThePagesOfBlockTen) {
    auto* view =
        AddView<CTransducerBlockView>(kViewTransducerBlock, kHelpTransducerBlock, 2, kDataModeDiagnosis);
    answer = [](const std::wstring&) { return DeviceDiagnosisData(10, 0, L"<FailedTest result='RAM'/>"); };
    Select(Tag(kBlockTransducer));
    EXPECT_EQ(TakeRequests(),
              std::vector<std::wstring>{Description(kBlockTransducer, 0, kDataModeDiagnosis)});
    auto* diagnosis = dynamic_cast<CDeviceSTBDiagnosisPage*>(view->GetDiagnosisPage());
    ASSERT_NE(diagnosis, nullptr);
    EXPECT_EQ(diagnosis->GetBlockIndex(), kBlockTransducer);
    EXPECT_EQ(diagnosis->GetFailedTests(), L"RAM");
    EXPECT_EQ(TextOf(GetDlgItem(diagnosis->Hwnd(), IDC_PAGE_TITLE)), L"Transducer block");

    // Another entry on the same view: its block and device are asked for, the pages stay those of block 10.
    view->SetViewParams(2, kDataModeParameter, 3, 4);
    EXPECT_EQ(TakeRequests(), std::vector<std::wstring>{Description(3, 4, kDataModeParameter)});
    auto* parameters = dynamic_cast<CDeviceSTBParamPage*>(view->GetParameterPage());
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->GetBlockIndex(), kBlockTransducer);
    EXPECT_EQ(parameters->GetDeviceIndex(), 0);
    EXPECT_EQ(TextOf(GetDlgItem(parameters->Hwnd(), IDC_PAGE_TITLE)), L"Transducer block");
}

TEST_F(BlockViewsTest, DeviceViewsReportTheirAlertLevelAndTheResourceViewNone) {
    auto* device = AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeDiagnosis, 1, 1);
    auto* resource = AddView<CResourceView>(kViewResource, kHelpResource, 2, kDataModeDiagnosis);
    for (const auto& [alert, level] :
         {std::pair{8u, kStatusAlert}, {4u, kStatusPreAlert}, {16u, kStatusNormal}, {0x0Eu, kStatusAlert}}) {
        answer = [alert = alert](const std::wstring&) {
            return L"<ViewData alertStatus='" + std::to_wstring(alert) + L"'/>";
        };
        device->SetViewParams(2, kDataModeDiagnosis, 1, 1);
        resource->SetViewParams(2, kDataModeDiagnosis, 12, 0);
        EXPECT_EQ(device->GetStatus(), level) << alert;
        EXPECT_EQ(resource->GetStatus(), kStatusNormal) << alert;
        EXPECT_FALSE(device->IsActive());
    }
}

TEST_F(BlockViewsTest, ResourcePageIsTitledInParameterModeOnly) {
    auto* view = AddView<CResourceView>(kViewResource, kHelpResource, 2, kDataModeParameter);
    answer = [](const std::wstring&) { return ResourceData(12); };
    view->SetViewParams(2, kDataModeParameter, 12, 0);
    auto* titled = dynamic_cast<CResourcePage*>(view->GetParameterPage());
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->GetTitle(), L"Resource block");
    EXPECT_EQ(GetWindowContextHelpId(titled->Hwnd()), static_cast<DWORD>(kHelpResource));
    view->SetViewParams(2, kDataModeDiagnosis, 12, 0);
    auto* untitled = dynamic_cast<CResourcePage*>(view->GetDiagnosisPage());
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(view->GetParameterPage(), nullptr);
    EXPECT_EQ(untitled->GetTitle(), L"");
    // The page shows the resource block's own title whatever the view gave it.
    EXPECT_EQ(TextOf(GetDlgItem(untitled->Hwnd(), IDC_PAGE_TITLE)), L"Resource block");
}

TEST_F(BlockViewsTest, ChangedDataOfAnUpdateNumberReachTheCurrentPage) {
    auto* view = AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeDiagnosis, 1, 1);
    answer = [](const std::wstring&) { return DeviceDiagnosisData(1, 1); };
    Select(Tag(1, 1));
    auto* page = dynamic_cast<CDeviceSTBDiagnosisPage*>(view->GetDiagnosisPage());
    ASSERT_NE(page, nullptr);
    bo->updates[12] = L"<ViewData><ControlData tag='level' alertStatus='0' value='3.5'/></ViewData>";
    controller.UpdateUI(UpdateKind::DataChanged, L"12");
    EXPECT_EQ(bo->updateRequests, std::vector<long>{12});
    auto* level = dynamic_cast<CQVXValueControl*>(page->FindControl(10001));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(TextOf(level->GetEditWindow()), L"3.5");
    controller.UpdateUI(UpdateKind::DataChanged, L"12a");
    EXPECT_EQ(bo->updateRequests.size(), 1u);
    EXPECT_TRUE(TakeRequests().size() == 1);  // the selection's request only
}

TEST_F(BlockViewsTest, AViewModeChangeOnBlockNineIsOnlyNoted) {
    auto* view = AddView<CResourceView>(kViewResource, kHelpResource, 2, kDataModeDiagnosis);
    Select(Tag(kBlockNoModeSwitch));
    ASSERT_NE(view->GetDiagnosisPage(), nullptr);
    TakeRequests();
    SetViewMode(kDataModeParameter);
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(view->GetDataMode(), kDataModeParameter);
    EXPECT_NE(view->GetDiagnosisPage(), nullptr);
    EXPECT_EQ(view->GetParameterPage(), nullptr);
}

// Bad answers have their effect; the next good answer leaves the page as if they had never come.
TEST_F(BlockViewsTest, TheFirstGoodAnswerAfterBadOnesBuildsThePageAsIfItCameFirst) {
    const std::wstring good = DeviceParameterData(1, 1);
    const auto bad = [&](const std::wstring& what, const std::wstring& replacement) {
        std::wstring text = good;
        const std::size_t at = text.find(what);
        EXPECT_NE(at, std::wstring::npos) << what;
        return text.replace(at, what.size(), replacement);
    };
    struct Case {
        const wchar_t* name;
        std::wstring answer;
        HRESULT failure;
    };
    const Case cases[] = {
        {L"no answer", good, E_FAIL},
        {L"no XML", L"<ViewData alertStatus='0'", S_OK},
        {L"no alert status", bad(L"<ViewData alertStatus='0'>", L"<ViewData>"), S_OK},
        {L"a row without its alert status",
         bad(L"label='Jitter' value='10' unit='ns' alertStatus='0'", L"label='Jitter' value='10' unit='ns'"),
         S_OK},
        {L"a row without its type", bad(L"controlType='QVXButtonControl' ", L""), S_OK},
        {L"a button without its tag", bad(L"tag='identify' ", L""), S_OK},
    };
    Tree().SetViewMode(kDataModeParameter);
    auto* reference = AddView<CDeviceView>(2004, kHelpDevice, 2, kDataModeParameter, 1, 1);
    // NOLINTNEXTLINE(performance-no-automatic-move): the captured answer is copied, as it must be
    answer = [&](const std::wstring&) { return good; };
    reference->SetViewParams(2, kDataModeParameter, 1, 1);
    const std::vector<std::wstring> expected = WindowsOf(PageWindow(reference->GetParameterPage()));
    ASSERT_GT(expected.size(), 20u);

    auto* view = AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeParameter, 1, 1);
    for (const Case& c : cases) {
        view->SetViewParams(2, kDataModeDiagnosis, 1, 1);  // a fresh page for each case
        answer = [&](const std::wstring&) { return c.answer; };
        bo->viewDataResult = c.failure;
        Select(Tag(1, 2));
        Select(Tag(1, 1));  // inside the selection's dispatch, as the user's
        bo->viewDataResult = S_OK;
        // NOLINTNEXTLINE(performance-no-automatic-move): the captured answer is copied, as it must be
        answer = [&](const std::wstring&) { return good; };
        controller.ActivateView(kViewDevice);
        testing_support::PumpMessages();
        const std::vector<std::wstring> shown = WindowsOf(PageWindow(view->GetParameterPage()));
        std::vector<std::wstring> extra;
        std::vector<std::wstring> missing;
        std::ranges::set_difference(shown, expected, std::back_inserter(extra));
        std::ranges::set_difference(expected, shown, std::back_inserter(missing));
        EXPECT_TRUE(extra.empty() && missing.empty())
            << c.name << ": " << extra.size() << " windows more, first " << (extra.empty() ? L"" : extra[0])
            << "; " << missing.size() << " missing, first " << (missing.empty() ? L"" : missing[0]);
    }
}

}  // namespace

namespace {

using namespace device_testing;

// A call to the business object, or to the edit model, may come back in and remove what is running.
class DeviceViewReentryTest : public DeviceViewFixture {};

TEST_F(DeviceViewReentryTest, AViewRemovedWhileItAsksForItsDataGoesWithoutLeavingWindows) {
    AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeParameter, 1, 1);
    Tree().SetViewMode(kDataModeParameter);
    const int before = CountChildren(splitter.Hwnd());
    bo->viewData = [this](const std::wstring&) {
        controller.RemoveView(kViewDevice);
        return DeviceParameterData(1, 1);
    };
    Select(Tag(1, 1));
    testing_support::PumpMessages();
    EXPECT_EQ(controller.FindView(kViewDevice), nullptr);
    EXPECT_EQ(CountChildren(splitter.Hwnd()), before - 1);
}

TEST_F(DeviceViewReentryTest, ACommitThatReplacesThePageEndsQuietly) {
    auto* view = AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeParameter, 1, 1);
    Tree().SetViewMode(kDataModeParameter);
    bo->viewData = [](const std::wstring& description) {
        return description == Description(1, 1, kDataModeParameter) ? DeviceParameterData(1, 1)
                                                                    : DeviceDiagnosisData(1, 1);
    };
    Select(Tag(1, 1));
    auto* page = dynamic_cast<CDeviceSTBParamPage*>(view->GetParameterPage());
    ASSERT_NE(page, nullptr);
    auto* jitter = dynamic_cast<CQVXParamControl*>(page->FindControl(10001));
    ASSERT_NE(jitter, nullptr);
    const HWND edit = jitter->GetEditWindow();
    // The edit model answers the write by switching to the diagnosis page, as a view-mode update does.
    model.onEvent = [this](CUIEventBase* event) {
        if (event->GetType() == UIEventType::TextDataSet) {
            SetViewMode(kDataModeDiagnosis);
        }
    };
    Type(edit, L"12");
    SendMessageW(edit, WM_KEYUP, VK_RETURN, 0);
    testing_support::PumpMessages();
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(view->GetParameterPage(), nullptr);
    EXPECT_NE(view->GetDiagnosisPage(), nullptr);
}

}  // namespace
