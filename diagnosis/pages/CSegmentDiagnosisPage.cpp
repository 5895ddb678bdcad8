#include "diagnosis/pages/CSegmentDiagnosisPage.h"

#include "diagnosis/pages/MonitorThisSegmentOnly.h"
#include "framework/navigation/CNavigationArea.h"

CSegmentDiagnosisPage::CSegmentDiagnosisPage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm, int blockIndex)
    : CCommonPage(DevicePageClass::SegmentDiagnosis, Columns{Columns::Rows::Diagnosis, true, false}, host,
                  std::move(dtm)),
      blockIndex_(blockIndex) {}

win::Result CSegmentDiagnosisPage::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG:
            InitPage({{IDC_PAGE_VALUE_COLUMN, L"LABEL_ACTUAL"},
                      {IDC_PAGE_PRE_ALERT_COLUMN, L"LABEL_PREALERT"},
                      {IDC_PAGE_ALERT_COLUMN, L"LABEL_ALERT"}});
            return win::Handled(TRUE);
        case CNavigationArea::kLeaveGroupMessage:
            if (IsMonitorOnlyChecked()) {
                RaiseMonitorThisSegOnly(Controller(), false);
            }
            ClearMonitorOnlyChecked();
            return win::Handled(0);
        default: return CColumnPageCore::OnMessage(message);
    }
}
