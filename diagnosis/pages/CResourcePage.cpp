#include "diagnosis/pages/CResourcePage.h"

#include "ModuleIconIds.h"
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXLabelControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/controls/CQVXValueControl2.h"

CResourcePage::CResourcePage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm)
    : CCommonPage(DevicePageClass::Resource, host, std::move(dtm)) {}

win::Result CResourcePage::OnInitDialog() {
    InitPage({});
    // The page has one title whatever the view gave it.
    SetTitleText(TextOfKey(L"RESOURCBLOCK_PAGE_TITLE"));
    ShowStatusIcon(IDI_MODULE_NORMAL);
    return win::Handled(TRUE);
}

int CResourcePage::FirstRowOffset() const {
    return 0;
}

int CResourcePage::PlaceRow(IFdtControl* control, const std::wstring& type, int y, RowLayout& rows) {
    if (type == L"QVXParamControl") {
        if (auto* row = dynamic_cast<CQVXParamControl*>(control)) {
            // No reset column: the Reset button stays where it was made. A row with a column title moves
            // itself down under it, so the page makes room for the title as the column pages do.
            row->AlignToColumns(rows.label, rows.value, Item(IDC_PAGE_PRE_ALERT_LIMIT_COLUMN),
                                Item(IDC_PAGE_ALERT_LIMIT_COLUMN), Item(IDC_PAGE_ALERT_LABEL_COLUMN),
                                Item(IDC_PAGE_HISTORY_COLUMN), nullptr, false, y);
            return AfterParameterRow(*row, y, rows);
        }
    } else if (type == L"QVXDiagnosisParamControl") {
        if (auto* row = dynamic_cast<CQVXDiagnosisParamControl*>(control)) {
            row->AlignToColumns(rows.label, rows.value, Item(IDC_PAGE_PRE_ALERT_LIMIT_COLUMN),
                                Item(IDC_PAGE_ALERT_LIMIT_COLUMN), y);
            return AfterParameterRow(*row, y, rows);
        }
    } else if (type == L"QVXValueControl") {
        // Only the value rows of the data: the limit fields of a parameter stay in its row.
        if (auto* row = dynamic_cast<CQVXValueControl2*>(control)) {
            row->AlignToColumns(rows.label, rows.value, y);
            return y + rows.next;
        }
    } else if (type == L"QVXLabelControl") {
        if (auto* row = dynamic_cast<CQVXLabelControl*>(control)) {
            row->AlignToColumns(rows.label, y);
            return y + rows.next;
        }
    }
    // A button left where it was made would cover the title: like every page, this one gives it a row under
    // the value column.
    return PlaceCommonRow(control, type, y, rows, Item(IDC_PAGE_BIT_ENUM_COLUMN), false).value_or(y);
}

win::Result CResourcePage::OnMessage(const win::Message& message) {
    if (message.id == WM_INITDIALOG) {
        return OnInitDialog();
    }
    return CCommonPageCore::OnMessage(message);
}
