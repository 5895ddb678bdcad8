#pragma once
// The frame's arrangement around the device views, with real windows: a top-level window, the splitter
// with the navigation host on its left, a real controller with a recording edit model, the text provider
// and a fake business object. The views are created and registered as the edit model creates them.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnosis/pages/ICommonPage.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CUIController.h"
#include "framework/navigation/CNavigationArea.h"
#include "framework/navigation/CNavigationAreaHost.h"
#include "framework/support/CTextProvider.h"
#include "platform/core/DeferredDelete.h"
#include "tests/framework/navigation/NavigationDocument.h"
#include "tests/support/FakeBusinessObject.h"
#include "tests/support/FakeViews.h"
#include "tests/support/WindowFixtures.h"

namespace device_testing {

// The navigation tag of a block (and device): block times 65536 plus device.
std::wstring Tag(int block, int device = 0);
// The view description the views send, as the business object receives it.
std::wstring Description(int block, int device, int mode);

// The texts of every key the views and pages ask for.
std::map<std::wstring, std::wstring> StandardTexts();

// The module with the resource block, the transducer block, segments 1 and 2 (devices 1 and 2 under the
// first) and block 9.
std::vector<navigation_testing::Entry> StandardTree();

// The number of child windows of a window, for checks that nothing is left behind.
int CountChildren(HWND window);
// The child windows of a window as text (class, text, place, visibility), sorted, so that two pages can be
// compared window by window.
std::vector<std::wstring> WindowsOf(HWND window);
// A page's window; null without a page.
HWND PageWindow(ICommonPage* page);
// Gives the keyboard focus to the edit and types text over its text (or after it).
void Type(HWND edit, const std::wstring& text, bool replace = true);

class DeviceViewFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and registers a view as the edit model does.
    template <class View, class... Args>
    View* AddView(int viewId, int helpId, Args&&... args) {
        auto view =
            platform::MakeOwned<View>(com::Ptr<IDtmUiServices2>(bo.Get()), std::forward<Args>(args)...);
        View* raw = view.get();
        view->SetViewId(viewId);
        if constexpr (requires { view->textResource; }) {
            view->textResource = &texts;
        } else {
            view->SetTextResource(&texts);
        }
        view->SetUIController(&controller);
        view->Create(controller.GetViewParentWindow());
        SetWindowContextHelpId(view->Hwnd(), static_cast<DWORD>(helpId));
        EXPECT_TRUE(controller.AddView(viewId, platform::Owned<IApplicationView>(view.release())));
        return raw;
    }

    CNavigationArea& Tree() { return *host.GetNavigationArea(); }
    // Selects the entry of the tag, which activates its view.
    void Select(const std::wstring& tag);
    // Picks a view mode as the navigation host's tabs do.
    void SetViewMode(int mode);
    // The view requests since the last call.
    std::vector<std::wstring> TakeRequests();
    testing_support::HostWindow window{1400, 1000};
    CFdtSplitterWindow splitter;
    CUIController controller;
    testing_support::RecordingEditModel model;
    CNavigationAreaHost host;
    CTextProvider texts;
    com::Ptr<testing_support::FakeBusinessObject> bo;
};

}  // namespace device_testing
