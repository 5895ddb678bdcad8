#include "diagnosis/pages/CResourcePage.h"

#include "ModuleIconIds.h"
#include "diagnosis/controls/CQVXBitEnumeratedControl.h"
#include "diagnosis/controls/CQVXButtonControl.h"
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXEnumControl.h"
#include "diagnosis/controls/CQVXLabelControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/controls/CQVXTextControl.h"
#include "diagnosis/controls/CQVXValueControl2.h"

namespace {

constexpr int kRowGap = 1;
constexpr int kSecondRowGap = 2;
constexpr int kContentMargin = 15;

}  // namespace

CResourcePage::CResourcePage(IApplicationView* owner, com::Ptr<IDtmUiServices2> dtm)
    : CCommonPage(DevicePageClass::Resource, owner, std::move(dtm)) {}

win::Result CResourcePage::OnInitDialog() {
    InitPage({});
    // The page has one title whatever the view gave it.
    SetTitleText(TextOfKey(L"RESOURCBLOCK_PAGE_TITLE"));
    ShowStatusIcon(IDI_MODULE_NORMAL);
    return win::Handled(TRUE);
}

int CResourcePage::PlaceRow(IFdtControl* control, int y, int rowHeight, bool& firstText) {
    const std::wstring type = control->GetTypeName();
    const HWND label = Item(IDC_PAGE_LABEL_COLUMN);
    const HWND value = Item(IDC_PAGE_VALUE_COLUMN);
    const int next = rowHeight + kRowGap;
    const int extra = rowHeight + kSecondRowGap;
    if (type == L"QVXParamControl") {
        if (auto* row = dynamic_cast<CQVXParamControl*>(control)) {
            // No reset column: the Reset button stays where it was made.
            row->AlignToColumns(label, value, Item(IDC_PAGE_PRE_ALERT_LIMIT_COLUMN),
                                Item(IDC_PAGE_ALERT_LIMIT_COLUMN), Item(IDC_PAGE_ALERT_LABEL_COLUMN),
                                Item(IDC_PAGE_HISTORY_COLUMN), nullptr, false, y);
            return y + next + (row->HasLowSide() && row->HasHighSide() ? extra : 0);
        }
    } else if (type == L"QVXDiagnosisParamControl") {
        if (auto* row = dynamic_cast<CQVXDiagnosisParamControl*>(control)) {
            row->AlignToColumns(label, value, Item(IDC_PAGE_PRE_ALERT_LIMIT_COLUMN),
                                Item(IDC_PAGE_ALERT_LIMIT_COLUMN), y);
            return y + next + (row->HasLowSide() && row->HasHighSide() ? extra : 0) +
                   (row->HasColumnTitle() ? extra : 0);
        }
    } else if (type == L"QVXTextControl") {
        if (auto* text = dynamic_cast<CQVXTextControl*>(control)) {
            if (firstText) {
                firstText = false;
                y += next;
            }
            text->AlignToColumns(label, value, y);
            return y + next;
        }
    } else if (type == L"QVXBitEnumeratedControl") {
        if (auto* bits = dynamic_cast<CQVXBitEnumeratedControl*>(control)) {
            bits->AlignToColumns(label, Item(IDC_PAGE_BIT_ENUM_COLUMN), y);
            return y + next;
        }
    } else if (type == L"QVXEnumControl") {
        if (auto* list = dynamic_cast<CQVXEnumControl*>(control)) {
            list->AlignToColumns(label, value, y);
            return y + next;
        }
    } else if (type == L"QVXValueControl") {
        // Only the value rows of the data: the limit fields of a parameter stay in its row.
        if (auto* row = dynamic_cast<CQVXValueControl2*>(control)) {
            row->AlignToColumns(label, value, y);
            return y + next;
        }
    } else if (type == L"QVXButtonControl") {
        // A button left where it was made would cover the title; it takes a row under the value column.
        if (auto* button = dynamic_cast<CQVXButtonControl*>(control)) {
            button->AlignToColumns(label, value, y);
            return y + next;
        }
    } else if (type == L"QVXLabelControl") {
        if (auto* row = dynamic_cast<CQVXLabelControl*>(control)) {
            row->AlignToColumns(label, y);
            return y + next;
        }
    }
    return y;
}

void CResourcePage::ArrangeControls() {
    const RECT label = ItemRect(IDC_PAGE_LABEL_COLUMN);
    const int rowHeight = label.bottom - label.top;
    int y = label.bottom;
    bool firstText = true;
    for (const auto& [id, control] : Controls()) {
        y = PlaceRow(control.get(), y, rowHeight, firstText);
    }
    SetContentSize(SIZE{ItemRect(IDC_PAGE_HOLD_POSITION).right + kContentMargin, y + kContentMargin});
}

win::Result CResourcePage::OnMessage(const win::Message& message) {
    if (message.id == WM_INITDIALOG) {
        return OnInitDialog();
    }
    return CCommonPageCore::OnMessage(message);
}
