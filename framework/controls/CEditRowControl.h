#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/controls/CRowControlBase.h"
#include "framework/controls/IValidator.h"
#include "platform/win/Window.h"

// A row of label, status icon, single-line edit and unit, with the edit as the control's own window (a
// superclassed "EDIT"). What the user typed is sent once, when Enter is released or the field is left,
// and only if it changed. The library's text controls and the device value controls
// are built on it. An attached edit (a dialog's own item) gets its procedure back when it is destroyed.
class CEditRowControl : public win::Window, public CRowControlBase {
public:
    CEditRowControl(int controlId, IApplicationView* hostView, IUIController* controller, bool iconTooltips);
    ~CEditRowControl() override;

    void Destroy() override;
    HWND RefusalIconOf(HWND window) override {
        return window == Hwnd() && status_ == kStatusInvalid ? iconWindow_ : nullptr;
    }
    void SetLabel(const std::wstring& label) override { WriteLabelText(labelWindow_, label); }

    void SetUnit(const std::wstring& unit) { WriteWindowText(unitWindow_, unit); }
    // Holds the validator (null allowed); limit fields of one parameter share one.
    virtual void SetValidator(std::shared_ptr<IValidator> validator) { validator_ = std::move(validator); }
    IValidator* GetValidator() const noexcept { return validator_.get(); }
    // A negative length is ignored; a text longer than the new limit is cut to it.
    void SetStringLength(int length);
    void Show(bool visible);
    bool Validate();
    bool IsModified() const noexcept { return modified_; }
    std::wstring GetErrorText() const { return errorText_; }
    virtual void UpdateStatus() = 0;
    void CommitIfModified();

    HWND GetEditWindow() const noexcept { return Hwnd(); }
    HWND GetLabelWindow() const noexcept { return labelWindow_; }
    HWND GetStatusIconWindow() const noexcept { return iconWindow_; }
    HWND GetUnitWindow() const noexcept { return unitWindow_; }
    bool AreEventsBlocked() const noexcept { return eventsBlocked_; }

protected:
    struct RowStyles {
        DWORD label;
        DWORD edit;
        DWORD editEx;
        DWORD unit;
    };
    std::vector<HWND> RowWindows() const override { return {labelWindow_, iconWindow_, Hwnd(), unitWindow_}; }
    // Creates the four windows at the row's start position in the host view's client area.
    void CreateRow(const RowStyles& styles);
    // The attributes every edit row applies in this order: enabled, modified, stringLength, visible.
    void ApplyEditAttributes(IXMLDOMNode* node);
    // The tag that the set event carries.
    virtual std::wstring CommitTag() { return tag_; }
    // The text that the set event carries, and why it is refused, if it is: by default the shown text,
    // judged by the validator.
    struct Verdict {
        std::wstring text;
        std::optional<std::wstring> refusal;
    };
    virtual Verdict JudgeText();

    win::Result OnMessage(const win::Message& message) override;
    void OnKeyUp(UINT key);
    void OnKillFocus();
    void OnChange();

    HWND labelWindow_ = nullptr;
    HWND unitWindow_ = nullptr;
    HWND iconWindow_ = nullptr;
    std::shared_ptr<IValidator> validator_;
    std::wstring errorText_;
    bool eventsBlocked_ = false;
    int stringLength_ = -1;

private:
    void DestroyRowWindows() noexcept;
};
