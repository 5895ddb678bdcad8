#include "framework/controls/CFdtTextControl.h"

#include "framework/contracts/IUIController.h"
#include "framework/controls/CBlockEvents.h"
#include "framework/controls/CValidatorFactory.h"
#include "framework/controls/ElementReader.h"
#include "framework/controls/WindowPlacement.h"
#include "framework/support/Conversions.h"
#include "platform/core/Guard.h"

namespace {

constexpr DWORD kRowStaticStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | ES_AUTOHSCROLL;

}  // namespace

CFdtTextControl::CFdtTextControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                 bool iconTooltips)
    : CEditRowControl(controlId, hostView, controller, iconTooltips) {}

void CFdtTextControl::Create() {
    if (!attached_) {
        CreateRow({kRowStaticStyle, kEditStyle, WS_EX_CLIENTEDGE, kRowStaticStyle});
    }
}

void CFdtTextControl::ApplyControlData(IXMLDOMNode* node) {
    const CBlockEvents block(&eventsBlocked_);
    // A malformed attribute ends the application there; what was applied before stays.
    platform::DropErrors([&] {
        const ElementReader reader(node);
        refreshing_ = false;
        SetValidator(CValidatorFactory::GetInstance().CreateValidator(
            node, controller_ != nullptr ? controller_->GetTextResource() : nullptr));
        ApplyAvailable(node);
        // What the user is typing stays until it is committed, and so does a refusal of it, as in the
        // device rows: data without a verdict of their own do not make a refused text look taken.
        const bool keepsTyping = GetFocus() == Hwnd();
        if (const auto value = reader.Attribute(L"value"); value && !keepsTyping) {
            WriteWindowText(Hwnd(), *value);
            SendMessageW(Hwnd(), EM_SETMODIFY, FALSE, 0);
        }
        if (!keepsTyping || reader.Has(L"semanticError")) {
            ApplySemanticError(node);
        }
        ApplyUnit(node, unitWindow_);
        ApplyLabel(node, labelWindow_);
        ApplyTooltip(node, Hwnd());
        ApplyRefreshing(node);
        ApplyEditAttributes(node);
        UpdateStatus();
    });
}

void CFdtTextControl::UpdateEnableState() {
    if (!readOnly_) {
        SendMessageW(Hwnd(), EM_SETREADONLY, IsEditable() ? FALSE : TRUE, 0);
    }
}

void CFdtTextControl::UpdateStatus() {
    StatusFacts facts;
    facts.available = available_;
    facts.refreshing = refreshing_;
    facts.refusal = JudgeText().refusal;
    facts.modified = IsModified();
    ShowStatus(ChooseStatus(facts, StatusOrder::AvailabilityFirst), iconWindow_, true);
}

void CFdtTextControl::AttachToDialogItems(HWND label, HWND icon, HWND edit, HWND unit) {
    attached_ = true;
    if (::IsWindow(label)) {
        labelWindow_ = label;
    }
    if (::IsWindow(icon)) {
        iconWindow_ = icon;
        SetWindowLongPtrW(icon, GWL_STYLE, GetWindowLongPtrW(icon, GWL_STYLE) | SS_NOTIFY);
    }
    if (::IsWindow(unit)) {
        unitWindow_ = unit;
    }
    if (::IsWindow(edit)) {
        const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
        if ((style & ES_READONLY) != 0 || !IsWindowEnabled(edit)) {
            readOnly_ = true;
        }
        Subclass(edit);
        SetWindowLongPtrW(edit, GWL_STYLE, style | ES_AUTOHSCROLL);
        if (stringLength_ >= 0) {
            SetStringLength(stringLength_);
        }
    }
}
