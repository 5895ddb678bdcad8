#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/controls/CEditRowControl.h"
#include "platform/win/Handles.h"

class RowResources;

// The device pages' edit field: label, status icon, right-aligned edit and unit in one row, placed by its
// page under the page's columns. A committed value is sent under the control's parameter id. Values that
// arrive while the user is in the field leave the typing alone. The parameter rows and the limit fields of
// a parameter are built on it.
class CQVXValueControl : public CEditRowControl {
public:
    static constexpr COLORREF kReadOnlyBackground = RGB(247, 247, 247);

    CQVXValueControl(int controlId, IApplicationView* hostView, IUIController* controller, bool iconTooltips);
    ~CQVXValueControl() override;

    void Create() override;
    std::wstring GetTypeName() override { return L"QVXValueControl"; }
    void ApplyControlData(IXMLDOMNode* node) override;
    // The enable state of a value's edit follows nothing here; the parameter rows get their page's.
    void UpdateEnableState() override {}

    // Only the page places the row.
    SIZE GetSize() override { return SIZE{}; }
    POINT GetPosition() override { return POINT{}; }
    void SetLocation(int, int) override {}

    void UpdateStatus() override;
    // The validator of the field's own data (null when they bring none). A field without one of its own
    // judges with the one its parameter shares, if any.
    void SetValidator(std::shared_ptr<IValidator> validator) override;
    // The validator that a parameter's data give its limit fields: it judges until a field's own data bring
    // one, and again after they stop.
    void ShareValidator(std::shared_ptr<IValidator> validator);
    // Asks the controller for the value; an unanswered request leaves the field empty and read-only.
    virtual void RefreshFromModel();
    virtual void AttachToDialogItems(HWND, HWND, HWND, HWND) {}
    // The data's own icon tip if it gave one, else the numbered status text.
    std::wstring GetIconTooltip(int status) const;
    // Puts the row under the page's label and value columns at y.
    void AlignToColumns(HWND labelColumn, HWND valueColumn, int y);

protected:
    std::wstring CommitTag() override;
    std::wstring IconTooltipFor(int status) override { return GetIconTooltip(status); }
    win::Result OnMessage(const win::Message& message) override;
    // The text of a key from the controller's text resource; empty without one.
    std::wstring TextOfKey(const std::wstring& key) const;
    // The row's windows, the label's and the edit's styles with these added.
    void CreateValueWindows(DWORD labelStyle, DWORD editStyle);
    // The rectangle of a column window in the host view's client coordinates.
    RECT ColumnRect(HWND column) const;
    // The field's text and unit for those the data bring (the unit may be absent); a row that shows a
    // value in another form answers that form, so that the field is written once.
    virtual std::wstring ShownValue(const std::wstring& value) const { return value; }
    virtual std::optional<std::wstring> ShownUnit(std::optional<std::wstring> unit) const { return unit; }

    std::wstring iconTooltip_;

private:
    // The background of a read-only field, among the resources every row shares.
    std::shared_ptr<const RowResources> resources_;
    std::shared_ptr<IValidator> ownValidator_;
    std::shared_ptr<IValidator> sharedValidator_;
};
