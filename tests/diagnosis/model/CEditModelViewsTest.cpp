#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "diagnosis/model/CEditModel.h"
#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/views/CDeviceView.h"
#include "diagnosis/views/CHomeView.h"
#include "diagnosis/views/CResourceView.h"
#include "diagnosis/views/CSegmentView.h"
#include "diagnosis/views/CSelfTestView.h"
#include "diagnosis/views/CTransducerBlockView.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CUIController.h"
#include "framework/navigation/CNavigationAreaHost.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/LibraryIconCache.h"
#include "tests/diagnosis/DeviceViewFixture.h"
#include "tests/diagnosis/ViewDataDocuments.h"
#include "tests/support/FakeBusinessObject.h"
#include "tests/support/WindowFixtures.h"

namespace {

using namespace device_testing;

// The device edit model building its views on a frame of real windows.
class CEditModelViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AcquireLibraryIcons();
        bo = com::Make<testing_support::FakeBusinessObject>();
        bo->texts = StandardTexts();
        bo->properties[L"CyclicTimeInterval"] = L"1000";
        bo->navigation = navigation_testing::NavigationDocument(StandardTree());
        bo->viewData = [](const std::wstring& description) {
            return description == Description(1, 0, kDataModeParameter)
                       ? SegmentParameterData(1)
                       : std::wstring(L"<ViewData alertStatus='0'/>");
        };
        texts.SetTextSource2(com::Ptr<IDtmUiServices2>(bo.Get()));
        ASSERT_NE(splitter.Create(window.Hwnd()), nullptr);
        MoveWindow(splitter.Hwnd(), 0, 0, 1200, 800, TRUE);
        controller.SetSplitter(&splitter);
        controller.SetTextResource(&texts);
        controller.SetDtmRegistered(true);
        host.SetUIController(&controller);
        ASSERT_NE(host.Create(splitter.Hwnd()), nullptr);
        splitter.SetPane(CFdtSplitterWindow::kLeftPane, host.Hwnd());
        controller.SetNavigationAreaHost(&host);
        controller.SetNavigationArea(host.GetNavigationArea());
        model.Initialize(&controller, &texts, com::Ptr<IUnknown>(bo->Unknown()), L"invoke", L"Prog.Id");
        controller.SetEditModel(&model);
        model.CreateUI();
    }
    void TearDown() override {
        controller.Detach();
        testing_support::PumpMessages();
        ReleaseLibraryIcons();
    }

    void Select(const std::wstring& tag) {
        TreeView_SelectItem(host.GetNavigationArea()->Hwnd(), host.GetNavigationArea()->FindItemByTag(tag));
    }
    std::wstring LastViewDescription() {
        for (auto it = bo->commands.rbegin(); it != bo->commands.rend(); ++it) {
            if (it->command == kCommandViewDescription) {
                return it->document;
            }
        }
        return L"<none>";
    }

    testing_support::HostWindow window{1200, 800};
    CFdtSplitterWindow splitter;
    CUIController controller;
    CNavigationAreaHost host;
    CTextProvider texts;
    CEditModel model;
    com::Ptr<testing_support::FakeBusinessObject> bo;
};

TEST_F(CEditModelViewsTest, CreatesTheSixDeviceViewsInTheirOrderWithTheirHelp) {
    struct Expected {
        int id;
        const std::type_info& type;
        int help;
    };
    const Expected views[] = {
        {kViewSegment, typeid(CSegmentView), kHelpSegment},
        {kViewDevice, typeid(CDeviceView), kHelpDevice},
        {kViewSelfTest, typeid(CSelfTestView), kHelpSelfTest},
        {kViewResource, typeid(CResourceView), kHelpResource},
        {kViewTransducerBlock, typeid(CTransducerBlockView), kHelpTransducerBlock},
        {kViewHome, typeid(CHomeView), kHelpHome},
    };
    std::vector<HWND> made;
    for (const Expected& expected : views) {
        IApplicationView* view = controller.FindView(expected.id);
        ASSERT_NE(view, nullptr) << expected.id;
        EXPECT_EQ(typeid(*view), expected.type) << expected.id;
        EXPECT_EQ(view->GetViewId(), expected.id);
        EXPECT_EQ(GetParent(view->GetHwnd()), splitter.Hwnd());
        EXPECT_EQ(GetWindowContextHelpId(view->GetHwnd()), static_cast<DWORD>(expected.help));
        made.push_back(view->GetHwnd());
    }
    // Windows made later come later among the splitter's children.
    std::vector<HWND> order;
    for (HWND child = GetWindow(splitter.Hwnd(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (std::find(made.begin(), made.end(), child) != made.end()) {
            order.push_back(child);
        }
    }
    EXPECT_EQ(order, made);
}

TEST_F(CEditModelViewsTest, TheGraphTabOfTheSegmentViewGivesHelpAndReportsTheGraphMode) {
    host.GetNavigationArea()->SetViewMode(kDataModeParameter);
    Select(Tag(1));
    ASSERT_EQ(controller.GetActiveViewId(), kViewSegment);
    model.SendViewDescription();
    EXPECT_EQ(LastViewDescription(), Description(1, 0, kDataModeParameter));
    model.ShowHelp(0, 0);
    EXPECT_EQ(bo->helps.back(), std::to_wstring(kHelpSegment));

    auto* segment = dynamic_cast<CSegmentView*>(controller.FindView(kViewSegment));
    ASSERT_NE(segment, nullptr);
    const HWND tabs = segment->TabControl().Hwnd();
    SendMessageW(tabs, TCM_SETCURSEL, CSegmentView::kGraphTab, 0);
    NMHDR header{tabs, 0, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(segment->Hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    ASSERT_TRUE(segment->IsGraphTabSelected());
    model.SendViewDescription();
    EXPECT_EQ(LastViewDescription(), Description(1, 0, kDataModeGraph));
    model.ShowHelp(0, 0);
    EXPECT_EQ(bo->helps.back(), std::to_wstring(kHelpSegmentGraph));
}

}  // namespace
