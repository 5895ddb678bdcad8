#include "framework/controls/CEditRowControl.h"

#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/ElementReader.h"
#include "framework/controls/WindowPlacement.h"
#include "framework/support/Conversions.h"
#include "platform/core/Module.h"
#include "platform/win/EditCommands.h"

CEditRowControl::CEditRowControl(int controlId, IApplicationView* hostView, IUIController* controller,
                                 bool iconTooltips)
    : CRowControlBase(controlId, hostView, controller, iconTooltips) {
    SetFieldRowMetrics();
}

CEditRowControl::~CEditRowControl() {
    // A control freed before its view (refused, or never shown) takes its windows with it.
    if (!attached_) {
        DestroyRowWindows();
    }
}

void CEditRowControl::CreateRow(const RowStyles& styles) {
    const HWND parent = HostWindow();
    const int editX = CreateLabelAndIcon(styles.label, WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY,
                                         labelWindow_, iconWindow_);
    Window::Create(
        win::WindowClass::Superclass(L"EDIT"),
        {parent, RECT{editX, 0, editX + controlWidth_, controlHeight_}, styles.edit, styles.editEx, L"", 0});
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (stringLength_ >= 0) {
        SendMessageW(Hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(stringLength_), 0);
    }
    unitWindow_ = CreateRowStatic(parent, styles.unit | SS_ENDELLIPSIS,
                                  editX + controlWidth_ + controlToUnitGap_, unitWidth_, unitHeight_);
}

void CEditRowControl::Destroy() {
    if (attached_) {
        return;
    }
    DestroyRowWindows();
}

void CEditRowControl::DestroyRowWindows() noexcept {
    DestroyIfWindow(labelWindow_);
    DestroyIfWindow(iconWindow_);
    DestroyIfWindow(unitWindow_);
    DestroyWindowNow();
}

void CEditRowControl::SetStringLength(int length) {
    if (length < 0) {
        return;
    }
    stringLength_ = length;
    SendMessageW(Hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
    std::wstring text = ReadWindowText(Hwnd());
    if (text.size() > static_cast<std::size_t>(length)) {
        text.resize(static_cast<std::size_t>(length));
        SetWindowTextW(Hwnd(), text.c_str());
        SendMessageW(Hwnd(), EM_SETSEL, static_cast<WPARAM>(length), length);
        SendMessageW(Hwnd(), EM_SCROLLCARET, 0, 0);
    }
}

void CEditRowControl::ApplyEditAttributes(IXMLDOMNode* node) {
    const ElementReader reader(node);
    const auto enabled = reader.Attribute(L"enabled");
    enabled_ = enabled ? ParseBool(*enabled) : true;
    UpdateEnableState();
    ApplyModified(node);
    if (const auto length = reader.Attribute(L"stringLength")) {
        SetStringLength(ParseLong(*length, 10));
    }
    const auto visible = reader.Attribute(L"visible");
    Show(visible ? ParseBool(*visible) : true);
}

void CEditRowControl::Show(bool visible) {
    ShowWindows({Hwnd(), labelWindow_, unitWindow_, iconWindow_}, visible);
}

bool CEditRowControl::Validate() {
    if (!validator_) {
        return true;
    }
    const bool valid = validator_->Validate(ReadWindowText(Hwnd()));
    errorText_ = valid ? std::wstring() : validator_->GetErrorText();
    return valid;
}

CEditRowControl::Verdict CEditRowControl::JudgeText() {
    Verdict verdict{ReadWindowText(Hwnd()), std::nullopt};
    if (!Validate()) {
        verdict.refusal = errorText_;
    }
    return verdict;
}

void CEditRowControl::CommitIfModified() {
    if (controller_ == nullptr || eventsBlocked_ || SendMessageW(Hwnd(), EM_GETMODIFY, 0, 0) == 0) {
        return;
    }
    SendMessageW(Hwnd(), EM_SETMODIFY, FALSE, 0);
    const Verdict verdict = JudgeText();
    CTextDataSetEventImpl event(viewId_, controlId_, CommitTag(), verdict.text, !verdict.refusal);
    controller_->RaiseEvent(&event);
    // The handler may have replaced the view; this object lives on until the dispatch ends, its windows
    // perhaps not, and every step below copes with that.
    if (event.HasError()) {
        SetSemanticError(event.GetErrorText());
        UpdateStatus();
    }
}

void CEditRowControl::OnKeyUp(UINT key) {
    if (key == VK_RETURN) {
        CommitIfModified();
        UpdateStatus();
    }
}

void CEditRowControl::OnKillFocus() {
    CommitIfModified();
    UpdateStatus();
}

void CEditRowControl::OnChange() {
    if (!eventsBlocked_) {
        UpdateStatus();
    }
}

win::Result CEditRowControl::OnMessage(const win::Message& message) {
    if (const win::Result command = win::HandleEditCommand(Hwnd(), message); command.handled) {
        return command;
    }
    switch (message.id) {
        case WM_KEYUP: OnKeyUp(static_cast<UINT>(message.wParam)); return win::Handled(0);
        case WM_KILLFOCUS: OnKillFocus(); return win::NotHandled();
        case win::Reflected(WM_COMMAND):
            if (HIWORD(message.wParam) == EN_CHANGE) {
                OnChange();
                return win::Handled(0);
            }
            return win::NotHandled();
        default: return win::NotHandled();
    }
}
