#include "diagnosis/controls/CQVXDiagnosisParamControl.h"

#include "diagnosis/controls/ColumnPlacement.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/support/LibraryIconCache.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kLabelOffset = 5;
constexpr int kUnitGap = 5;
constexpr int kUnitWidth = 30;
constexpr int kIconLeftOfValue = 18;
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
    const RECT label = ColumnRect(labelColumn);
    const RECT value = ColumnRect(valueColumn);
    const RECT preAlert = ColumnRect(preAlertColumn);
    const RECT alert = ColumnRect(alertColumn);
    if (HasColumnTitle()) {
        for (const auto& [window, rect] :
             {std::pair{labelColumn, label}, std::pair{valueColumn, value},
              std::pair{preAlertColumn, preAlert}, std::pair{alertColumn, alert}}) {
            PlaceWindow(window, rect.left, y, Width(rect), Height(rect));
        }
        y += Height(label) + kColumnTitleGap;
    }
    PlaceWindow(labelWindow_, label.left - kLabelOffset, y, Width(label), Height(label));
    PlaceWindow(Hwnd(), value.left, y, Width(value), Height(value));
    PlaceWindow(unitWindow_, value.right + kUnitGap, y, kUnitWidth, Height(value));
    PlaceWindow(iconWindow_, value.left - kIconLeftOfValue, y + (Height(label) - kIconSize) / 2, kIconSize,
                kIconSize);
    if (GetAlertMode() == 0) {
        return;
    }
    const RECT unit = ColumnRect(unitWindow_);
    const int width = (alert.right - unit.right) / 2 - kIconSize;
    PlaceWindow(GetAlertIconWindow(kFirst), unit.right, y, kIconSize, kIconSize);
    PlaceWindow(GetAlertTextWindow(kFirst), unit.right + kTextAfterIcon, y, width, Height(label));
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
    if (state == kStatusNotAvailable) {
        SetStatusIcon(iconWindow_, GetLibraryIcon(LibraryIcon::NotAvailable));
        if (hostView_ != nullptr) {
            hostView_->SetToolTip(iconWindow_, TextOfKey(L"TOOLTIP_MODIFY_ICON"));
        }
    } else {
        SetStatusIcon(iconWindow_, GetLibraryIcon(LibraryIcon::Normal));
        if (hostView_ != nullptr) {
            hostView_->RemoveToolTip(iconWindow_);
        }
    }
}
