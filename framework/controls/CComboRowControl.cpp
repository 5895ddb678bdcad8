#include "framework/controls/CComboRowControl.h"

#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/ElementReader.h"
#include "framework/controls/WindowPlacement.h"
#include "framework/support/Conversions.h"
#include "platform/core/Module.h"

namespace {

constexpr int kNoSelection = -1;

}  // namespace

CComboRowControl::CComboRowControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                   bool iconTooltips)
    : CRowControlBase(controlId, hostView, controller, iconTooltips) {
    SetFieldRowMetrics();
}

CComboRowControl::~CComboRowControl() {
    // A control freed before its view (refused, or never shown) takes its windows with it.
    DestroyRowWindows();
}

void CComboRowControl::CreateRow(const RowStyles& styles) {
    const HWND parent = HostWindow();
    const int listX = CreateLabelAndIcon(styles.label, styles.icon, labelWindow_, iconWindow_);
    Window::Create(
        win::WindowClass::Superclass(L"COMBOBOX"),
        {parent, RECT{listX, 0, listX + controlWidth_, controlHeight_}, styles.list, styles.listEx, L"", 0});
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    unitWindow_ = CreateRowStatic(parent, styles.unit | SS_ENDELLIPSIS,
                                  listX + controlWidth_ + controlToUnitGap_, unitWidth_, unitHeight_);
}

void CComboRowControl::Destroy() {
    DestroyRowWindows();
}

void CComboRowControl::DestroyRowWindows() noexcept {
    DestroyIfWindow(labelWindow_);
    DestroyIfWindow(iconWindow_);
    DestroyIfWindow(unitWindow_);
    DestroyWindowNow();
}

void CComboRowControl::UpdateEnableState() {
    if (!readOnly_ && IsWindow()) {
        EnableWindow(Hwnd(), IsEditable() ? TRUE : FALSE);
    }
}

void CComboRowControl::SetChoices(const CChoiceCollection& choices) {
    choices_.Assign(choices);
    FillChoiceList();
}

void CComboRowControl::FillChoiceList() {
    if (!IsWindow()) {
        return;
    }
    SendMessageW(Hwnd(), CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < choices_.GetCount(); ++i) {
        SendMessageW(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choices_.GetAt(i).Caption().c_str()));
    }
}

void CComboRowControl::Show(bool visible) {
    ShowWindows({Hwnd(), labelWindow_, unitWindow_, iconWindow_}, visible);
}

void CComboRowControl::UpdateStatus() {
    StatusFacts facts;
    facts.available = available_;
    facts.refreshing = refreshing_;
    facts.modified = modified_;
    ShowStatus(ChooseStatus(facts, StatusOrder::AvailabilityFirst), iconWindow_, true);
}

void CComboRowControl::ApplyChoices(const ElementReader& reader) {
    const auto collection = reader.FirstDescendant(L"ChoiceCollection");
    if (!collection) {
        return;
    }
    const CChoiceCollection arrived = CChoiceCollection::FromElement(collection.Get());
    if (!(arrived == choices_)) {
        choices_.Assign(arrived);
        FillChoiceList();
    }
}

void CComboRowControl::ApplyAvailability(const ElementReader& reader) {
    available_ = reader.Text(L"available") != L"0";
    if (!available_) {
        SendMessageW(Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(kNoSelection), 0);
    }
}

void CComboRowControl::ApplyValue(const ElementReader& reader) {
    if (const auto value = reader.Attribute(L"value")) {
        const int index = choices_.FindByTag(*value);
        SendMessageW(Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    } else {
        SendMessageW(Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(kNoSelection), 0);
    }
}

void CComboRowControl::ApplyEnabled(const ElementReader& reader) {
    const auto enabled = reader.Attribute(L"enabled");
    enabled_ = enabled ? ParseBool(*enabled) : true;
    UpdateEnableState();
}

void CComboRowControl::ApplyVisible(const ElementReader& reader) {
    const auto visible = reader.Attribute(L"visible");
    Show(visible ? ParseBool(*visible) : true);
}

void CComboRowControl::OnSelChange() {
    if (eventsBlocked_) {
        return;
    }
    if (controller_ != nullptr) {
        const int index = static_cast<int>(SendMessageW(Hwnd(), CB_GETCURSEL, 0, 0));
        CComboBoxSetEventImpl event(viewId_, controlId_, SelectionTag(), choices_.GetAt(index), index);
        controller_->RaiseEvent(&event);
        // The handler may have replaced the view; this object lives on until the dispatch ends, its windows
        // perhaps not, and every step below copes with that.
        if (event.HasError()) {
            SetSemanticError(event.GetErrorText());
        }
    }
    UpdateStatus();
}

void CComboRowControl::OnDropDown() {
    const int fieldHeight =
        static_cast<int>(SendMessageW(Hwnd(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    const SIZE size = WindowSize(Hwnd());
    SetWindowPos(Hwnd(), nullptr, 0, 0, size.cx, fieldHeight * kVisibleItems,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

win::Result CComboRowControl::OnMessage(const win::Message& message) {
    if (message.id != win::Reflected(WM_COMMAND)) {
        return win::NotHandled();
    }
    switch (HIWORD(message.wParam)) {
        case CBN_SELCHANGE: OnSelChange(); return win::NotHandled();
        case CBN_DROPDOWN: OnDropDown(); return win::Handled(0);
        default: return win::NotHandled();
    }
}
