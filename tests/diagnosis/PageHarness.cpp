#include "tests/diagnosis/PageHarness.h"

#include <commctrl.h>

#include "framework/controls/CFdtControlBase.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"

namespace device_testing {

PageHarness::PageHarness() {
    AcquireLibraryIcons();
    bo = com::Make<testing_support::FakeBusinessObject>();
    bo->texts = StandardTexts();
    texts.SetTextSource2(com::Ptr<IDtmUiServices2>(bo.Get()));
    controller.SetEditModel(&model);
    controller.SetTextResource(&texts);
    controller.SetDtmRegistered(true);
    model.Initialize(&controller, &texts, com::Ptr<IUnknown>(bo->Unknown()), L"invoke", L"Prog.Id");
}

PageHarness::~PageHarness() {
    testing_support::PumpMessages();
    ReleaseLibraryIcons();
}

com::Ptr<IXMLDOMNode> Element(const std::wstring& xml) {
    const auto document = LoadXmlDocument(xml);
    com::Ptr<IXMLDOMElement> root;
    if (document) {
        document->get_documentElement(root.GetAddressOf());
    }
    com::Ptr<IXMLDOMNode> node;
    if (root) {
        root.As(&node);
    }
    return node;
}

std::wstring TextOf(HWND window) {
    return CFdtControlBase::ReadWindowText(window);
}

std::wstring TooltipOf(HWND tooltipControl, HWND window) {
    wchar_t text[256]{};
    TTTOOLINFOW tool{static_cast<UINT>(TTTOOLINFOW_V2_SIZE), TTF_IDISHWND, GetParent(window),
                     reinterpret_cast<UINT_PTR>(window)};
    tool.lpszText = text;
    if (!SendMessageW(tooltipControl, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return L"<none>";
    }
    SendMessageW(tooltipControl, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return text;
}

HICON IconOf(HWND window) {
    return reinterpret_cast<HICON>(SendMessageW(window, STM_GETICON, 0, 0));
}

}  // namespace device_testing
