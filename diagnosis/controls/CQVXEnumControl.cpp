/*
 * Fills and places a drop-down row whose choices, selection, unit and texts come from view data.
 * Create hands the window styles to the base class, ApplyControlData brings the row up to date
 * with events held back, and Align puts the windows under the page's columns and shows them. A
 * choice made by the user is tagged with the parameter id taken from the latest data.
 */
#include "diagnosis/controls/CQVXEnumControl.h"

#include "diagnosis/controls/ColumnPlacement.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/controls/CBlockEvents.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"

namespace {

constexpr DWORD kLabelStyle = WS_CHILD | WS_CLIPCHILDREN | SS_NOTIFY | SS_CENTERIMAGE | SS_RIGHT;
constexpr DWORD kIconStyle = WS_CHILD | SS_ICON | SS_NOTIFY;
// CBS_DROPDOWNLIST allows no typed text, so a selection can only be one of the listed choices or
// none.
constexpr DWORD kListStyle = WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kUnitStyle = WS_CHILD | WS_CLIPCHILDREN;
constexpr int kEnumLabelHeight = 200;
constexpr int kUnitGap = 5;
constexpr int kUnitWidth = 30;

}  // namespace

CQVXEnumControl::CQVXEnumControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                 bool iconTooltips)
    : CComboRowControl(controlId, hostView, controller, iconTooltips) {
    labelHeight_ = kEnumLabelHeight;
}

void CQVXEnumControl::Create() {
    CreateRow({kLabelStyle, kIconStyle, kListStyle, WS_EX_CLIENTEDGE, kUnitStyle});
}

std::wstring CQVXEnumControl::SelectionTag() {
    return FormatUInt(static_cast<unsigned>(parameterId_));
}

std::wstring CQVXEnumControl::GetStatusText(int status) const {
    return !iconTooltip_.empty() ? iconTooltip_ : CFdtControlBase::GetStatusText(status);
}

void CQVXEnumControl::ApplyControlData(IXMLDOMNode* node) {
    const CBlockEvents block(&eventsBlocked_);
    const ElementReader reader(node);
    // The state left by earlier data is dropped first; ApplyRefreshing further down works from the
    // new node.
    refreshing_ = false;
    // The choices come before the value, because the value can only be selected in a list that
    // already holds it.
    ApplyChoices(reader);
    ApplyAvailability(reader);
    ApplyValue(reader);
    ApplySemanticError(node);
    ApplyTooltip(node, Hwnd());
    ApplyTooltip(node, labelWindow_);
    ApplyUnit(node, unitWindow_);
    ApplyLabel(node, labelWindow_);
    ApplyParameterId(node);
    ApplyRefreshing(node);
    ApplyEnabled(reader);
    ApplyVisible(reader);
    // The tip outlives data that do not mention it; an empty attribute clears it and brings the
    // numbered status text back.
    if (const auto tooltip = reader.Attribute(L"icontooltip")) {
        iconTooltip_ = *tooltip;
    }
    ApplyModified(node);
    UpdateStatus();
    if (IsWindow()) {
        InvalidateRect(Hwnd(), nullptr, TRUE);
    }
}

void CQVXEnumControl::Align(HWND labelColumn, HWND valueColumn, int y, int widths) {
    const HWND host = HostWindow();
    const RECT label = ColumnRect(labelColumn, host);
    const RECT value = ColumnRect(valueColumn, host);
    // With a value column from 200 to 300, the normal form gives a list 100 wide and a unit at
    // 305. The wide form gives a list 200 wide and moves the unit to 405.
    const int listWidth = Width(value) * widths;
    PlaceLabelAndIcon(labelWindow_, iconWindow_, label, value, y);
    PlaceWindow(Hwnd(), value.left, y, listWidth, Height(value));
    PlaceWindow(unitWindow_, value.left + listWidth + kUnitGap, y, kUnitWidth, Height(value));
    // Showing follows placing, so windows created hidden do not first appear at their old
    // position.
    for (const HWND window : {Hwnd(), labelWindow_, unitWindow_, iconWindow_}) {
        if (::IsWindow(window)) {
            ShowWindow(window, SW_SHOW);
        }
    }
}
