#include "diagnosis/pages/CSegmentParamPage.h"

#include "ModuleIconIds.h"
#include "diagnosis/pages/MonitorThisSegmentOnly.h"
#include "framework/navigation/CNavigationArea.h"

CSegmentParamPage::CSegmentParamPage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm, int blockIndex)
    : CCommonPage(DevicePageClass::SegmentParam, Columns{Columns::Rows::Parameter, true, false}, host,
                  std::move(dtm)),
      blockIndex_(blockIndex) {}

win::Result CSegmentParamPage::OnInitDialog() {
    InitPage({{IDC_PAGE_VALUE_COLUMN, L"LABEL_ACTUAL"},
              {IDC_PAGE_PRE_ALERT_LIMIT_COLUMN, L"LABEL_PREALERT_LIMIT"},
              {IDC_PAGE_ALERT_LIMIT_COLUMN, L"LABEL_ALERT_LIMIT"}});
    ShowStatusIcon(IDI_MODULE_NORMAL);
    // Both settings come with the first view data; until then the box is hidden.
    ShowWindow(Item(IDC_PAGE_MONITOR_SEGMENT), ShowsMonitorOnlyBox() ? SW_SHOW : SW_HIDE);
    CheckDlgButton(Hwnd(), IDC_PAGE_MONITOR_SEGMENT, IsMonitorOnlyChecked() ? BST_CHECKED : BST_UNCHECKED);
    return win::Handled(TRUE);
}

void CSegmentParamPage::OnMonitorOnlyBox() {
    RaiseMonitorThisSegOnly(Controller(),
                            IsDlgButtonChecked(Hwnd(), IDC_PAGE_MONITOR_SEGMENT) != BST_UNCHECKED);
}

void CSegmentParamPage::OnLeaveSegment() {
    if (IsDlgButtonChecked(Hwnd(), IDC_PAGE_MONITOR_SEGMENT) == BST_CHECKED) {
        CheckDlgButton(Hwnd(), IDC_PAGE_MONITOR_SEGMENT, BST_UNCHECKED);
        RaiseMonitorThisSegOnly(Controller(), false);
    }
}

win::Result CSegmentParamPage::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        case WM_COMMAND:
            if (LOWORD(message.wParam) == IDC_PAGE_MONITOR_SEGMENT) {
                OnMonitorOnlyBox();
                return win::Handled(0);
            }
            break;
        case CNavigationArea::kLeaveGroupMessage: OnLeaveSegment(); return win::Handled(0);
        default: break;
    }
    return CColumnPageCore::OnMessage(message);
}
