#include "diagnosis/pages/CColumnPageCore.h"

#include <vector>

#include "diagnosis/controls/CQVXBitEnumeratedControl.h"
#include "diagnosis/controls/CQVXButtonControl.h"
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXEnumControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/controls/CQVXTextControl.h"
#include "diagnosis/pages/IPageHost.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "resource.h"

namespace {

constexpr int kFirstRowGap = 40;
constexpr int kRowGap = 1;
constexpr int kSecondRowGap = 2;
constexpr int kContentMargin = 15;
constexpr wchar_t kResetTag[] = L"Reset";

}  // namespace

CColumnPageCore::CColumnPageCore(UINT templateId, DevicePageClass pageClass, const Columns& columns,
                                 IApplicationView* owner, com::Ptr<IDtmUiServices2> dtm)
    : CCommonPageCore(templateId, pageClass, owner, std::move(dtm)), columns_(columns) {}

const wchar_t* CColumnPageCore::ParameterTypeName() const noexcept {
    return columns_.rows == Columns::Rows::Diagnosis ? L"QVXDiagnosisParamControl" : L"QVXParamControl";
}

SIZE CColumnPageCore::ContentSizeFor(int y) const {
    return SIZE{ItemRect(IDC_PAGE_HOLD_POSITION).right + kContentMargin, y + kContentMargin};
}

int CColumnPageCore::PlaceRow(IFdtControl* control, int y, int rowHeight, bool& firstText) {
    const std::wstring type = control->GetTypeName();
    const HWND label = Item(IDC_PAGE_LABEL_COLUMN);
    const HWND value = Item(IDC_PAGE_VALUE_COLUMN);
    const int next = rowHeight + kRowGap;
    const int extra = rowHeight + kSecondRowGap;
    if (type == ParameterTypeName()) {
        if (auto* row = dynamic_cast<CQVXDiagnosisParamControl*>(control);
            row != nullptr && columns_.rows == Columns::Rows::Diagnosis) {
            row->AlignToColumns(label, value, Item(IDC_PAGE_PRE_ALERT_COLUMN), Item(IDC_PAGE_ALERT_COLUMN),
                                y);
            return y + next + (row->HasLowSide() && row->HasHighSide() ? extra : 0) +
                   (row->HasColumnTitle() ? extra : 0);
        }
        if (auto* row = dynamic_cast<CQVXParamControl*>(control);
            row != nullptr && columns_.rows == Columns::Rows::Parameter) {
            row->AlignToColumns(label, value, Item(IDC_PAGE_PRE_ALERT_LIMIT_COLUMN),
                                Item(IDC_PAGE_ALERT_LIMIT_COLUMN), Item(IDC_PAGE_ALERT_LABEL_COLUMN),
                                Item(IDC_PAGE_HISTORY_COLUMN), Item(IDC_PAGE_RESET_COLUMN),
                                columns_.resetBelow, y);
            return y + next + (row->HasLowSide() && row->HasHighSide() ? extra : 0) +
                   (row->HasColumnTitle() ? extra : 0);
        }
        return y;
    }
    if (type == L"QVXTextControl") {
        if (auto* text = dynamic_cast<CQVXTextControl*>(control)) {
            if (firstText) {
                firstText = false;
                y += next;
            }
            text->AlignToColumns(label, value, y);
            return y + next;
        }
    } else if (type == L"QVXButtonControl") {
        if (auto* button = dynamic_cast<CQVXButtonControl*>(control)) {
            button->AlignToColumns(label, value, y);
            return y + next;
        }
    } else if (type == L"QVXBitEnumeratedControl") {
        if (auto* bits = dynamic_cast<CQVXBitEnumeratedControl*>(control)) {
            bits->AlignToColumns(label, value, y);
            return y + next;
        }
    } else if (type == L"QVXEnumControl") {
        if (auto* list = dynamic_cast<CQVXEnumControl*>(control)) {
            if (columns_.wideEnumerations) {
                list->AlignToColumnsWide(label, value, y);
            } else {
                list->AlignToColumns(label, value, y);
            }
            return y + next;
        }
    }
    return y;
}

void CColumnPageCore::ArrangeControls() {
    const RECT label = ItemRect(IDC_PAGE_LABEL_COLUMN);
    const int rowHeight = label.bottom - label.top;
    int y = label.bottom + kFirstRowGap;
    bool firstText = true;
    for (const auto& [id, control] : Controls()) {
        y = PlaceRow(control.get(), y, rowHeight, firstText);
    }
    SetContentSize(ContentSizeFor(y));
}

win::Result CColumnPageCore::OnCommand(const win::Message& message) {
    if (HIWORD(message.wParam) != 0) {
        return win::NotHandled();
    }
    const int command = LOWORD(message.wParam);
    // A copy: what the click starts may change the page's controls.
    std::vector<std::pair<int, unsigned long>> rows;
    for (const auto& [id, control] : Controls()) {
        if (control->GetTypeName() != ParameterTypeName()) {
            continue;
        }
        if (auto* row = dynamic_cast<CQVXParamRowControl*>(control.get())) {
            rows.emplace_back(id, row->GetParameterId());
        }
    }
    for (const auto& [id, parameterId] : rows) {
        if (id == command) {
            if (auto* host = dynamic_cast<IPageHost*>(Owner())) {
                host->SetHidden(1, 0, static_cast<int>(parameterId));
            }
            return win::Handled(0);
        }
        if (CQVXParamControl::ResetCommandId(id) == command) {
            if (IUIController* controller = Controller()) {
                CActionEventImpl reset(static_cast<int>(parameterId));
                reset.SetTag(kResetTag);
                controller->RaiseEvent(&reset);
            }
            return win::Handled(0);
        }
    }
    return win::NotHandled();
}

win::Result CColumnPageCore::OnMessage(const win::Message& message) {
    if (message.id == WM_COMMAND) {
        if (const win::Result result = OnCommand(message); result.handled) {
            return result;
        }
    }
    return CCommonPageCore::OnMessage(message);
}
