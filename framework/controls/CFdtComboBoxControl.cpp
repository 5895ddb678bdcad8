#include "framework/controls/CFdtComboBoxControl.h"

#include "framework/controls/CBlockEvents.h"
#include "framework/controls/ElementReader.h"

namespace {

constexpr DWORD kRowStaticStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
constexpr DWORD kIconStyle = WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY;
constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;

}  // namespace

CFdtComboBoxControl::CFdtComboBoxControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                         bool iconTooltips)
    : CComboRowControl(controlId, hostView, controller, iconTooltips) {}

void CFdtComboBoxControl::Create() {
    CreateRow({kRowStaticStyle, kIconStyle, kListStyle, WS_EX_CLIENTEDGE, kRowStaticStyle});
}

void CFdtComboBoxControl::ApplyControlData(IXMLDOMNode* node) {
    const CBlockEvents block(&eventsBlocked_);
    const ElementReader reader(node);
    refreshing_ = false;
    ApplyChoices(reader);
    ApplyAvailability(reader);
    ApplyValue(reader);
    ApplySemanticError(node);
    ApplyTooltip(node, Hwnd());
    ApplyUnit(node, unitWindow_);
    ApplyLabel(node, labelWindow_);
    ApplyRefreshing(node);
    ApplyEnabled(reader);
    ApplyVisible(reader);
    ApplyModified(node);
    UpdateStatus();
}
