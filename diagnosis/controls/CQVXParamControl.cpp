/*
 * Builds and lays out a parameter row with its value, alert icons and texts, up to four limit
 * fields and an optional reset button. The alert mode decides which limit fields Create makes; the
 * later methods walk the same four slots and skip the empty ones. The row owns each field until
 * TakeLimitField hands it over, but goes on using it through a plain pointer. AlignToColumns has
 * to place the alert windows before the button, whose line depends on where they ended up.
 */
#include "diagnosis/controls/CQVXParamControl.h"

#include "diagnosis/controls/ColumnPlacement.h"
#include "framework/contracts/AlertStatus.h"
#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IUIController.h"
#include "platform/core/Module.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kColumnTitleGap = 2;
constexpr int kRowGap = 1;
constexpr int kResetGap = 2;
constexpr int kTextAfterIcon = 18;
constexpr int kSecondTextAfterIcon = 36;
constexpr int kTextWidthMargin = 18;

// A position in this table is also the LimitField number and the index into the field arrays, so
// the order must match that enumeration. A wrong order would put a limit under the wrong column
// and id.
constexpr unsigned long kFieldBits[] = {AlertStatus::kPreLow, AlertStatus::kLow, AlertStatus::kPreHigh,
                                        AlertStatus::kHigh};

}  // namespace

CQVXParamControl::CQVXParamControl(unsigned long alertMode, int controlId, IApplicationView* hostView,
                                   IUIController* controller, bool isAddress, bool isTag, bool reset,
                                   bool columnTitle, bool iconTooltips)
    : CQVXParamRowControl(alertMode, controlId, hostView, controller, isAddress, isTag, columnTitle,
                          iconTooltips),
      reset_(reset) {}

CQVXParamControl::~CQVXParamControl() {
    // The button is a bare window handle that no member frees, so it is also ended here in case
    // Destroy was never called.
    DestroyRowChild(resetButton_);
}

void CQVXParamControl::Create() {
    if (attached_) {
        return;
    }
    CreateValueRow();
    for (std::size_t field = 0; field < fields_.size(); ++field) {
        // A mode with only the low and high bits fills slots 1 and 3 and leaves 0 and 2 null,
        // which is why each loop over the fields tests the pointer.
        if ((GetAlertMode() & kFieldBits[field]) == 0) {
            continue;
        }
        pendingFields_[field] = platform::MakeOwned<CQVXValueControl>(
            LimitFieldId(controlId_, static_cast<LimitField>(field)), hostView_, controller_, iconTooltips_);
        // Two pointers lead to each field: the pending one owns it until it is taken, the plain
        // one stays behind for aligning, validating and locking. Whoever takes the field must
        // therefore keep it alive as long as the row uses it.
        fields_[field] = pendingFields_[field].get();
        fields_[field]->Create();
    }
    CreateAlertWindows(false);
    if (reset_) {
        ITextResource* texts = controller_ != nullptr ? controller_->GetTextResource() : nullptr;
        const std::wstring caption =
            texts != nullptr ? texts->GetTextByKey(L"BUTTON_CAPTION_RESET") : L"Reset";
        // The button has no size until AlignToColumns places it. For a child window the menu
        // argument carries the command id, not a menu.
        resetButton_ = CreateWindowExW(
            0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_FLAT, 0, 0, 0, 0, parent_,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ResetCommandId(controlId_))),
            platform::ThisModule(), nullptr);
        SendMessageW(resetButton_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     TRUE);
    }
}

void CQVXParamControl::Destroy() {
    CQVXParamRowControl::Destroy();
    DestroyRowChild(resetButton_);
    for (std::size_t field = 0; field < pendingFields_.size(); ++field) {
        // Only fields that were not taken are destroyed here; the others are left to their new
        // owner. The plain pointer is cleared along with the object so that later loops pass over
        // it.
        if (pendingFields_[field] != nullptr) {
            pendingFields_[field]->Destroy();
            pendingFields_[field].reset();
            fields_[field] = nullptr;
        }
    }
}

platform::Owned<CQVXValueControl> CQVXParamControl::TakeLimitField(LimitField field) noexcept {
    // A field that the alert mode does not include comes back as null.
    return std::move(pendingFields_[field]);
}

void CQVXParamControl::SetValidator(std::shared_ptr<IValidator> validator) {
    // The validator goes to the limit fields alone and is not stored in the row, so a call before
    // Create reaches none of them.
    for (CQVXValueControl* field : fields_) {
        if (field != nullptr) {
            field->ShareValidator(validator);
        }
    }
}

void CQVXParamControl::SetModified(bool modified) {
    modified_ = modified;
    // Setting the flag concerns the row only, but clearing it also clears each limit field and
    // refreshes its status.
    if (modified) {
        return;
    }
    for (CQVXValueControl* field : fields_) {
        if (field != nullptr) {
            field->SetModified(false);
            field->UpdateStatus();
        }
    }
}

void CQVXParamControl::AlignToColumns(HWND labelColumn, HWND valueColumn, HWND preAlertLimitColumn,
                                      HWND alertLimitColumn, HWND limitLabelColumn, HWND historyColumn,
                                      HWND resetColumn, bool resetBelow, int& y) {
    // The order matches the rectangles below, whose indexes 0, 1 and 4 are read by number. The
    // reset column is left out because it takes no part in the title move.
    const HWND columns[] = {labelColumn,      valueColumn,      preAlertLimitColumn,
                            alertLimitColumn, limitLabelColumn, historyColumn};
    RECT rects[6]{};
    for (std::size_t index = 0; index < std::size(columns); ++index) {
        rects[index] = ColumnRect(columns[index]);
    }
    const RECT& label = rects[0];
    const RECT& value = rects[1];
    const RECT& limitLabel = rects[4];
    // The windows follow this copy, while y grows only by a line that the reset button adds. The
    // height of the column titles does not show up in y.
    int row = y;
    if (HasColumnTitle()) {
        MoveColumnTitlesTo(columns, rects, row);
        row += Height(label) + kColumnTitleGap;
    }
    const RECT unit = PlaceValueRow(label, value, row);
    const auto alignField = [&](LimitField field, HWND column, int top) {
        if (CQVXValueControl* control = fields_[field]) {
            control->AlignToColumns(limitLabelColumn, column, top);
        }
    };
    if (HasLowSide() && HasHighSide()) {
        // The two alerts share the space up to the limit label. With the unit ending at 300 and
        // the label starting at 500, the width is 200 / 2 - 18 = 82: icon at 300, text from 318 to
        // 400, second icon at 400, second text from 418 to 500.
        const int width = (limitLabel.left - unit.right) / 2 - kTextWidthMargin;
        alignField(kPreLowField, preAlertLimitColumn, row);
        alignField(kLowField, alertLimitColumn, row);
        PlaceWindow(GetAlertIconWindow(kFirst), unit.right, row, kIconSize, kIconSize);
        PlaceWindow(GetAlertTextWindow(kFirst), unit.right + kTextAfterIcon, row, width, Height(unit));
        PlaceWindow(GetAlertIconWindow(kSecond), unit.right + kTextAfterIcon + width, row, kIconSize,
                    kIconSize);
        PlaceWindow(GetAlertTextWindow(kSecond), unit.right + kSecondTextAfterIcon + width, row, width,
                    Height(unit));
        // Only the high limits move to a second line; both alerts stay on the first.
        const int second = row + Height(label) + kRowGap;
        alignField(kPreHighField, preAlertLimitColumn, second);
        alignField(kHighField, alertLimitColumn, second);
    } else if (HasLowSide() || HasHighSide()) {
        const bool low = HasLowSide();
        alignField(low ? kPreLowField : kPreHighField, preAlertLimitColumn, row);
        alignField(low ? kLowField : kHighField, alertLimitColumn, row);
        PlaceWindow(GetAlertIconWindow(kFirst), unit.right, row, kIconSize, kIconSize);
        // A single alert needs no halving: with the same edges its text runs from 318 to 500, so
        // it is 182 wide.
        PlaceWindow(GetAlertTextWindow(kFirst), unit.right + kTextAfterIcon, row,
                    limitLabel.left - (unit.right + kTextAfterIcon), Height(unit));
    }
    if (HasReset() && ::IsWindow(resetColumn)) {
        if (resetBelow) {
            PlaceWindow(resetButton_, value.left, row + Height(value) + kResetGap, Width(value),
                        Height(value));
            // With a column height of 20 the button starts 22 below the row, and y grows by the
            // same 22 to keep the next row clear of it.
            y += Height(value) + kResetGap;
        } else {
            const RECT reset = ColumnRect(resetColumn);
            int top = row;
            // This reads the alert windows' present positions, so it is only right after they have
            // been placed above.
            if (CoversAlertWindows(RECT{reset.left, row, reset.right, row + Height(reset)})) {
                // The alert icon and text keep the row's line; the button takes the line below it.
                top = row + Height(label) + kRowGap;
                // With both sides the high limits already occupy the second line and the button
                // joins them there. Otherwise the line is new and has to be added to y.
                if (!(HasLowSide() && HasHighSide())) {
                    y += Height(label) + kRowGap;
                }
            }
            PlaceWindow(resetButton_, reset.left, top, Width(reset), Height(reset));
        }
    }
}

bool CQVXParamControl::CoversAlertWindows(const RECT& place) const {
    for (const Side side : {kFirst, kSecond}) {
        for (const HWND window : {GetAlertIconWindow(side), GetAlertTextWindow(side)}) {
            RECT shown = ColumnRect(window);
            RECT common{};
            // IntersectRect finds nothing in common when rectangles merely touch or one is empty.
            // A text ending at 100 thus does not block a button starting at 100.
            if (::IsWindow(window) && IntersectRect(&common, &place, &shown)) {
                return true;
            }
        }
    }
    return false;
}

void CQVXParamControl::ApplyEditState(bool online, bool editable) {
    if (IsTag()) {
        SetEditReadOnly(Hwnd(), !editable);
    }
    for (CQVXValueControl* field : fields_) {
        if (field != nullptr) {
            // The limit fields follow the edit permission alone, whatever the online state; the
            // reset button below needs both.
            SetEditReadOnly(field->GetEditWindow(), !editable);
        }
    }
    if (::IsWindow(resetButton_)) {
        EnableWindow(resetButton_, online && editable ? TRUE : FALSE);
    }
}
