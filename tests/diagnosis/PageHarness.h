#pragma once
// One device page on a window of its own, with a real controller, a recording edit model, the text
// provider and a fake business object behind it: for tests of pages and of the device controls on them.

#include <windows.h>

#include <string>

#include "diagnosis/controls/QVXControlFactory.h"
#include "diagnosis/pages/IPageHost.h"
#include "framework/frame/CUIController.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/Msxml.h"
#include "platform/core/DeferredDelete.h"
#include "tests/diagnosis/DeviceViewFixture.h"
#include "tests/support/FakeBusinessObject.h"
#include "tests/support/FakeViews.h"
#include "tests/support/WindowFixtures.h"

namespace device_testing {

class PageHarness {
public:
    PageHarness();
    ~PageHarness();
    PageHarness(const PageHarness&) = delete;
    PageHarness& operator=(const PageHarness&) = delete;

    // A page hosted by the harness, with its texts and controller, its window made on the harness's window;
    // the arguments are those that follow the business object in the page's constructor.
    template <class Page, class... Args>
    platform::Owned<Page> MakePage(Args&&... args) {
        auto page = platform::MakeOwned<Page>(&host, com::Ptr<IDtmUiServices2>(bo.Get()),
                                              std::forward<Args>(args)...);
        page->textResource = &texts;
        page->SetUIController(&controller);
        page->Create(window.Hwnd());
        MoveWindow(page->Hwnd(), 0, 0, 1200, 800, TRUE);
        ShowWindow(page->Hwnd(), SW_SHOW);
        return page;
    }
    // Builds the page's controls from the data, fills and arranges them, as the view's first refresh does.
    template <class Page>
    bool Fill(Page& page, int pageKind, const std::wstring& viewData) {
        page.InitFromViewData(viewData);
        const bool built = CreateQVXControls(viewData, pageKind, &page, &controller);
        page.ApplyViewData(viewData);
        page.ArrangeControls();
        return built;
    }

    // Stands in for the view: the online state is the controller's, as a device view answers it.
    class Host : public IPageHost {
    public:
        explicit Host(IUIController& controller) noexcept : controller_(controller) {}
        void SetHidden(int, int, int) override {}
        bool IsDeviceOnline() override { return controller_.IsDeviceOnline(); }

    private:
        IUIController& controller_;
    };

    testing_support::HostWindow window{1300, 900};
    CUIController controller;
    testing_support::RecordingEditModel model;
    CTextProvider texts;
    com::Ptr<testing_support::FakeBusinessObject> bo;
    Host host{controller};
};

// The first element of a one-element document, for a control's ApplyControlData.
com::Ptr<IXMLDOMNode> Element(const std::wstring& xml);
std::wstring TextOf(HWND window);
// The text of the tooltip the window shows in its view's tooltip control.
std::wstring TooltipOf(HWND tooltipControl, HWND window);
HICON IconOf(HWND window);

}  // namespace device_testing
