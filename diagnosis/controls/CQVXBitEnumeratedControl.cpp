/*
 * Turns a list of named masks into a row of check boxes that together show and edit one bit-field
 * value. SetEnumerators has to come before Create, because Create describes one box for each entry
 * of the list it finds and hands them to the base class, with MakeBox supplying the box type. View
 * data then arrive through ApplyControlData, which stores the value, flags and texts while events
 * are held back. AlignToColumns finally places the windows and shows them.
 */
#include "diagnosis/controls/CQVXBitEnumeratedControl.h"

#include "diagnosis/controls/ColumnPlacement.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/controls/CBlockEvents.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"

namespace {

constexpr int kDecimal = 10;
// The row's windows start hidden; the page's alignment shows them.
constexpr DWORD kLabelStyle = WS_CHILD | WS_CLIPCHILDREN | SS_NOTIFY | SS_CENTERIMAGE | SS_RIGHT;
constexpr DWORD kIconStyle = WS_CHILD | SS_ICON | SS_NOTIFY;
constexpr DWORD kBoxStyle = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP | BS_LEFT | BS_AUTOCHECKBOX;

}  // namespace

CQVXBitEnumeratedControl::CQVXBitEnumeratedControl(int controlId, IApplicationView* hostView,
                                                   IUIController* controller, bool iconTooltips)
    : CBitControlBase(controlId, hostView, controller, iconTooltips) {}

void CQVXBitEnumeratedControl::SetEnumerators(const CBitEnumeratorList& list) {
    // The old boxes stand for entries that the next line replaces, so they go first. No new ones
    // are made here; only Create turns the list into boxes.
    DestroyBoxes();
    enumerators_ = list;
}

const CBitEnumerator& CQVXBitEnumeratedControl::GetEnumerator(int index) const noexcept {
    // The result is a reference, so the fallback has to outlive the call; a plain local would
    // leave the caller with a dangling one. With three entries, the indexes 3 and -1 both end
    // here.
    static const CBitEnumerator kNone(~std::uint32_t{0});
    return index >= 0 && static_cast<std::size_t>(index) < enumerators_.size()
               ? enumerators_[static_cast<std::size_t>(index)]
               : kNone;
}

platform::Owned<CBitCheckBox> CQVXBitEnumeratedControl::MakeBox(std::size_t, const BoxContent& content) {
    return platform::MakeOwned<CQVXBitEnumCheckBox>(this, content.mask);
}

void CQVXBitEnumeratedControl::Create() {
    std::vector<BoxContent> boxes;
    for (const CBitEnumerator& entry : enumerators_) {
        boxes.push_back({entry.label, entry.tooltip, entry.mask, true});
    }
    CreateRow({kLabelStyle, kIconStyle, kBoxStyle}, boxes);
}

std::wstring CQVXBitEnumeratedControl::EventTag() {
    return FormatUInt(static_cast<unsigned>(parameterId_));
}

std::wstring CQVXBitEnumeratedControl::GetStatusText(int status) const {
    return !iconTooltip_.empty() ? iconTooltip_ : CFdtControlBase::GetStatusText(status);
}

void CQVXBitEnumeratedControl::ApplyControlData(IXMLDOMNode* node) {
    // The guard is a local object, so its destructor also runs when a malformed value ends the
    // method early.
    const CBlockEvents block(&eventsBlocked_);
    const ElementReader reader(node);
    ApplyValidator(node);
    ApplyTooltip(node, labelWindow_);
    ApplyLabel(node, labelWindow_);
    ApplyParameterId(node);
    // Not available keeps the value: the boxes go on showing it.
    available_ = reader.Text(L"available") != L"0";
    // Only the exact text 0 makes the parameter unavailable; an empty text or "false" leaves it
    // available.
    if (!available_) {
        SetChecks();
    }
    if (const auto value = reader.Attribute(L"value")) {
        // The text is the whole bit field in decimal, so "6" sets bits 1 and 2. Without the
        // attribute the former value stays.
        SetValue(static_cast<std::uint32_t>(ParseULong(*value, kDecimal)));
    }
    ApplyInconsistentFlag(reader);
    ApplyEnabled(reader);
    ApplyModified(node);
    // Data without the attribute keep the earlier tip, while an empty one clears it, and
    // GetStatusText then falls back to the numbered text.
    if (const auto tooltip = reader.Attribute(L"icontooltip")) {
        iconTooltip_ = *tooltip;
    }
    UpdateStatus();
}

void CQVXBitEnumeratedControl::AlignToColumns(HWND labelColumn, HWND valueColumn, int& y) {
    const HWND host = HostWindow();
    const RECT label = ColumnRect(labelColumn, host);
    const RECT value = ColumnRect(valueColumn, host);
    PlaceLabelAndIcon(labelWindow_, iconWindow_, label, value, y);
    bool first = true;
    for (const auto& box : boxes_) {
        if (!box->IsWindow()) {
            continue;
        }
        // The step comes before every placed box but the first. With a column height of 20 and y
        // at 100, three boxes start at 100, 120 and 140, and y returns as 140, so the caller still
        // has to add the last box's height. A box without a window takes no place in the stack.
        if (!first) {
            y += Height(value);
        }
        first = false;
        PlaceWindow(box->Hwnd(), value.left, y, Width(value), Height(value));
    }
    Show(true);
}

void CQVXBitEnumeratedControl::Show(bool visible) {
    const int command = visible ? SW_SHOW : SW_HIDE;
    for (const HWND window : {labelWindow_, iconWindow_}) {
        if (::IsWindow(window)) {
            ShowWindow(window, command);
        }
    }
    for (const auto& box : boxes_) {
        if (box->IsWindow()) {
            ShowWindow(box->Hwnd(), command);
        }
    }
}
