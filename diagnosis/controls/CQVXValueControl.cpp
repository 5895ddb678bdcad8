#include "diagnosis/controls/CQVXValueControl.h"

#include <algorithm>

#include "diagnosis/controls/ColumnPlacement.h"
#include "diagnosis/controls/RowResources.h"

#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/CBlockEvents.h"
#include "framework/controls/CValidatorFactory.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "platform/core/Guard.h"

namespace {

constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL;
// A unit may reach under the status icon of the next column's field; it leaves the icon alone.
constexpr DWORD kUnitStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr int kIconSize = 16;
constexpr int kIconToEdit = 20;
constexpr int kUnitGap = 5;
constexpr int kUnitWidth = 30;

// Alert types of the limit fields: the two low-side ones and the two high-side ones.
constexpr unsigned long kLastLowSideAlertType = 1;
constexpr unsigned long kLastAlertType = 3;

}  // namespace

CQVXValueControl::CQVXValueControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                   bool iconTooltips)
    : CEditRowControl(controlId, hostView, controller, iconTooltips), resources_(RowResources::Shared()) {}

CQVXValueControl::~CQVXValueControl() = default;

void CQVXValueControl::Create() {
    CreateValueWindows(0, 0);
}

void CQVXValueControl::CreateValueWindows(DWORD labelStyle, DWORD editStyle) {
    if (!attached_) {
        CreateRow({kLabelStyle | labelStyle, kEditStyle | editStyle, 0, kUnitStyle});
    }
}

std::wstring CQVXValueControl::TextOfKey(const std::wstring& key) const {
    ITextResource* texts = controller_ != nullptr ? controller_->GetTextResource() : nullptr;
    return texts != nullptr ? texts->GetTextByKey(key) : std::wstring();
}

std::wstring CQVXValueControl::CommitTag() {
    return FormatUInt(static_cast<unsigned>(parameterId_));
}

void CQVXValueControl::SetValidator(std::shared_ptr<IValidator> validator) {
    ownValidator_ = std::move(validator);
    CEditRowControl::SetValidator(ownValidator_ ? ownValidator_ : sharedValidator_);
}

void CQVXValueControl::ShareValidator(std::shared_ptr<IValidator> validator) {
    sharedValidator_ = std::move(validator);
    CEditRowControl::SetValidator(ownValidator_ ? ownValidator_ : sharedValidator_);
}

void CQVXValueControl::ApplyControlData(IXMLDOMNode* node) {
    const CBlockEvents block(&eventsBlocked_);
    // A malformed attribute ends the application there; what was applied before stays.
    platform::DropErrors([&] {
        const ElementReader reader(node);
        refreshing_ = false;
        SetValidator(CValidatorFactory::GetInstance().CreateValidator(
            node, controller_ != nullptr ? controller_->GetTextResource() : nullptr));
        ApplyAvailable(node);
        // The user's text stays while the user is in the field, and so does a refusal of it: data without
        // a verdict of their own do not make a refused text look taken.
        const bool keepsTyping = GetFocus() == Hwnd();
        if (const auto value = reader.Attribute(L"value"); value && !keepsTyping) {
            WriteWindowText(Hwnd(), ShownValue(*value));
            SendMessageW(Hwnd(), EM_SETMODIFY, FALSE, 0);
        }
        if (!keepsTyping || reader.Has(L"semanticError")) {
            ApplySemanticError(node);
        }
        if (const auto unit = ShownUnit(reader.Attribute(L"unit"))) {
            WriteWindowText(unitWindow_, *unit);
        }
        ApplyTooltip(node, Hwnd());
        ApplyRefreshing(node);
        ApplyParameterId(node);
        ApplyEditAttributes(node);
        if (const auto tooltip = reader.Attribute(L"icontooltip")) {
            iconTooltip_ = *tooltip;
        }
        if (const auto alertType = reader.Attribute(L"alertType")) {
            const unsigned long type = ParseULong(*alertType, 10);
            if (type <= kLastLowSideAlertType) {
                SetLabel(TextOfKey(L"LABEL_LOW"));
            } else if (type <= kLastAlertType) {
                SetLabel(TextOfKey(L"LABEL_HIGH"));
            }
        }
        UpdateStatus();
    });
}

void CQVXValueControl::UpdateStatus() {
    StatusFacts facts;
    facts.available = available_;
    facts.refreshing = refreshing_;
    if (!Validate()) {
        facts.refusal = errorText_;
    }
    facts.modified = IsModified();
    // A device page shows its alert state, not the largest status of its controls.
    // An icon that stays is not repainted.
    if (ShowStatus(ChooseStatus(facts, StatusOrder::ValidityFirst), iconWindow_, false) &&
        ::IsWindow(iconWindow_)) {
        InvalidateRect(iconWindow_, nullptr, TRUE);
    }
}

void CQVXValueControl::RefreshFromModel() {
    {
        const CBlockEvents block(&eventsBlocked_);
        CTextDataGetEventImpl request(viewId_, controlId_, tag_);
        request.SetEnabled(IsWindowEnabled(Hwnd()) != FALSE);
        request.SetUnit(ReadWindowText(unitWindow_));
        const bool answered = controller_ != nullptr && controller_->RaiseEvent(&request);
        if (!answered && IsWindow()) {
            SetWindowTextW(Hwnd(), L"");
            SendMessageW(Hwnd(), EM_SETREADONLY, TRUE, 0);
        }
    }
    UpdateStatus();
}

std::wstring CQVXValueControl::GetIconTooltip(int status) const {
    return !iconTooltip_.empty() ? iconTooltip_ : GetStatusText(status);
}

RECT CQVXValueControl::ColumnRect(HWND column) const {
    return ::ColumnRect(column, HostWindow());
}

void CQVXValueControl::AlignToColumns(HWND labelColumn, HWND valueColumn, int y) {
    const RECT label = ColumnRect(labelColumn);
    const RECT value = ColumnRect(valueColumn);
    PlaceWindow(Hwnd(), value.left, y, Width(value), Height(value));
    PlaceWindow(iconWindow_, value.left - kIconToEdit, y, kIconSize, kIconSize);
    RaiseWindow(iconWindow_);
    if (::IsWindow(labelWindow_)) {
        if (ReadWindowText(labelWindow_).empty()) {
            ShowWindow(labelWindow_, SW_HIDE);
        }
        // The label ends where the icon begins: over it, each would paint across the other.
        const int iconLeft = static_cast<int>(value.left) - kIconToEdit;
        PlaceWindow(labelWindow_, label.left, y,
                    std::max(0, std::min(Width(label), iconLeft - static_cast<int>(label.left))),
                    Height(label));
    }
    PlaceWindow(unitWindow_, value.right + kUnitGap, y, kUnitWidth, Height(value));
}

win::Result CQVXValueControl::OnMessage(const win::Message& message) {
    switch (message.id) {
        case win::Reflected(WM_CTLCOLORSTATIC):
            // A read-only or disabled edit asks its parent for its colours; the page hands the question back.
            SetBkColor(reinterpret_cast<HDC>(message.wParam), kReadOnlyBackground);
            return win::Handled(reinterpret_cast<LRESULT>(resources_->ReadOnlyBrush()));
        case WM_KILLFOCUS: platform::DropErrors([&] { OnKillFocus(); }); return win::NotHandled();
        default: return CEditRowControl::OnMessage(message);
    }
}
