/*
 * Lays out parameter rows under the page's columns and turns clicks on them into actions. The
 * Columns value given at construction picks one of two row kinds, and ParameterTypeName is the
 * filter that both placing and clicking go by. PlaceRow hands rows of other kinds to the common
 * core. A click arrives as WM_COMMAND in OnMessage, which tries OnCommand first and passes on what
 * that does not handle.
 */
#include "diagnosis/pages/CColumnPageCore.h"

#include <vector>

#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/pages/IPageHost.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "resource.h"

namespace {

constexpr int kFirstRowGap = 40;
constexpr wchar_t kResetTag[] = L"Reset";

}  // namespace

CColumnPageCore::CColumnPageCore(UINT templateId, DevicePageClass pageClass, const Columns& columns,
                                 IPageHost* host, com::Ptr<IDtmUiServices2> dtm)
    : CCommonPageCore(templateId, pageClass, host, std::move(dtm)), columns_(columns) {}

// This must match what GetTypeName of the row controls returns; otherwise the rows are neither
// placed nor clickable.
const wchar_t* CColumnPageCore::ParameterTypeName() const noexcept {
    return columns_.rows == Columns::Rows::Diagnosis ? L"QVXDiagnosisParamControl" : L"QVXParamControl";
}

int CColumnPageCore::FirstRowOffset() const {
    return kFirstRowGap;
}

int CColumnPageCore::PlaceRow(IFdtControl* control, const std::wstring& type, int y, RowLayout& rows) {
    if (type != ParameterTypeName()) {
        // A kind that the common core does not place either leaves y as it is, so it takes up no
        // space and the next row starts there.
        return PlaceCommonRow(control, type, y, rows, rows.value, columns_.wideEnumerations).value_or(y);
    }
    // The type name has matched by now; the cast makes sure of the class before its own
    // AlignToColumns is called.
    if (auto* row = dynamic_cast<CQVXDiagnosisParamControl*>(control);
        row != nullptr && columns_.rows == Columns::Rows::Diagnosis) {
        row->AlignToColumns(rows.label, rows.value, Item(IDC_PAGE_PRE_ALERT_COLUMN),
                            Item(IDC_PAGE_ALERT_COLUMN), y);
        return AfterParameterRow(*row, y, rows);
    }
    if (auto* row = dynamic_cast<CQVXParamControl*>(control);
        row != nullptr && columns_.rows == Columns::Rows::Parameter) {
        row->AlignToColumns(rows.label, rows.value, Item(IDC_PAGE_PRE_ALERT_LIMIT_COLUMN),
                            Item(IDC_PAGE_ALERT_LIMIT_COLUMN), Item(IDC_PAGE_ALERT_LABEL_COLUMN),
                            Item(IDC_PAGE_HISTORY_COLUMN), Item(IDC_PAGE_RESET_COLUMN), columns_.resetBelow,
                            y);
        return AfterParameterRow(*row, y, rows);
    }
    return y;
}

win::Result CColumnPageCore::OnCommand(const win::Message& message) {
    // The high word holds the notification code, and a plain button click is 0. Other
    // notifications, such as a focus change, must not count as clicks.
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
            if (IPageHost* host = Host()) {
                // The command carries the control id, but the host is given the parameter id noted
                // for that row. The click counts as handled even without a host.
                host->SetHidden(1, 0, static_cast<int>(parameterId));
            }
            return win::Handled(0);
        }
        // A Reset button has no entry of its own in the list: its command id is worked out from
        // the id of its row.
        if (CQVXParamControl::ResetCommandId(id) == command) {
            if (IUIController* controller = Controller()) {
                // The event lives on the stack, so it is valid only until RaiseEvent returns.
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
