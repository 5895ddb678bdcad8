#include "diagnosis/pages/CDeviceSTBParamPage.h"

CDeviceSTBParamPage::CDeviceSTBParamPage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm, int blockIndex,
                                         int deviceIndex)
    : CCommonPage(DevicePageClass::DeviceParam, Columns{Columns::Rows::Parameter, false, true}, host,
                  std::move(dtm)),
      blockIndex_(blockIndex),
      deviceIndex_(deviceIndex) {}

win::Result CDeviceSTBParamPage::OnInitDialog() {
    InitPage({{IDC_PAGE_VALUE_COLUMN, L"LABEL_ACTUAL"},
              {IDC_PAGE_PRE_ALERT_LIMIT_COLUMN, L"LABEL_PREALERT_LIMIT"},
              {IDC_PAGE_ALERT_LIMIT_COLUMN, L"LABEL_ALERT_LIMIT"}});
    // Monitoring one segment alone is the segment page's business.
    if (const HWND box = Item(IDC_PAGE_MONITOR_SEGMENT)) {
        DestroyWindow(box);
    }
    return win::Handled(TRUE);
}

win::Result CDeviceSTBParamPage::OnMessage(const win::Message& message) {
    if (message.id == WM_INITDIALOG) {
        return OnInitDialog();
    }
    return CColumnPageCore::OnMessage(message);
}
