/*
 * Creates and lays out a row with a measured value, its unit and up to two alerts, each an icon
 * with a text. Create makes the windows, and AlignToColumns fits the alerts between the unit's
 * right edge and the right edge of the alert column. ApplyEditState and ShowModifiedIcon only
 * change windows that exist by then, so they belong after Create.
 */
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"

#include "diagnosis/controls/ColumnPlacement.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/support/LibraryIconCache.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kColumnTitleGap = 2;
constexpr int kTextAfterIcon = 18;
constexpr int kSecondIconAfterText = 20;
constexpr int kSecondTextAfterText = 39;

}  // namespace

CQVXDiagnosisParamControl::CQVXDiagnosisParamControl(unsigned long alertMode, int controlId,
                                                     IApplicationView* hostView, IUIController* controller,
                                                     bool isAddress, bool isTag, bool columnTitle,
                                                     bool iconTooltips)
    : CQVXParamRowControl(alertMode, controlId, hostView, controller, isAddress, isTag, columnTitle,
                          iconTooltips) {}

void CQVXDiagnosisParamControl::Create() {
    if (attached_) {
        return;
    }
    CreateValueRow();
    CreateAlertWindows(true);
}

void CQVXDiagnosisParamControl::AlignToColumns(HWND labelColumn, HWND valueColumn, HWND preAlertColumn,
                                               HWND alertColumn, int y) {
    // Both arrays keep the same order, since the title move takes them side by side. The pre-alert
    // rectangle at index 2 serves only that move.
    const HWND columns[] = {labelColumn, valueColumn, preAlertColumn, alertColumn};
    const RECT rects[] = {ColumnRect(labelColumn), ColumnRect(valueColumn), ColumnRect(preAlertColumn),
                          ColumnRect(alertColumn)};
    const RECT& label = rects[0];
    const RECT& value = rects[1];
    const RECT& alert = rects[3];
    if (HasColumnTitle()) {
        MoveColumnTitlesTo(columns, rects, y);
        // The rectangles were read before the titles moved. The alert windows below use only their
        // heights and right edges, which a move to another row leaves valid.
        y += Height(label) + kColumnTitleGap;
    }
    const RECT unit = PlaceValueRow(label, value, y);
    if (GetAlertMode() == 0) {
        return;
    }
    // Each text gets half the free space less one icon. With the unit ending at 300 and the alert
    // column at 600, the width is 300 / 2 - 16 = 134: the first icon stands at 300, its text at
    // 318, the second icon at 454 and its text at 473.
    const int width = (alert.right - unit.right) / 2 - kIconSize;
    PlaceWindow(GetAlertIconWindow(kFirst), unit.right, y, kIconSize, kIconSize);
    PlaceWindow(GetAlertTextWindow(kFirst), unit.right + kTextAfterIcon, y, width, Height(label));
    // A mode with one side uses the first pair whichever side it is, and its text keeps the half
    // width.
    if (HasLowSide() && HasHighSide()) {
        PlaceWindow(GetAlertIconWindow(kSecond), unit.right + width + kSecondIconAfterText, y, kIconSize,
                    kIconSize);
        PlaceWindow(GetAlertTextWindow(kSecond), unit.right + width + kSecondTextAfterText, y, width,
                    Height(label));
    }
}

void CQVXDiagnosisParamControl::ApplyEditState(bool, bool editable) {
    if (IsTag()) {
        SetEditReadOnly(Hwnd(), !editable);
    }
}

void CQVXDiagnosisParamControl::ShowModifiedIcon(int state) {
    // The icon changes even without a host view; only the tooltip is then left out.
    if (state == kStatusNotAvailable) {
        SetStatusIcon(iconWindow_, GetLibraryIcon(LibraryIcon::NotAvailable));
        if (hostView_ != nullptr) {
            hostView_->SetToolTip(iconWindow_, TextOfKey(L"TOOLTIP_MODIFY_ICON"));
        }
    } else {
        SetStatusIcon(iconWindow_, GetLibraryIcon(LibraryIcon::Normal));
        if (hostView_ != nullptr) {
            // The tip has to go together with the icon it explains, or it would still show over
            // the normal one.
            hostView_->RemoveToolTip(iconWindow_);
        }
    }
}
