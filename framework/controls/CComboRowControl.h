#pragma once
#include <windows.h>

#include <string>

#include "framework/controls/CChoiceCollection.h"
#include "framework/controls/CRowControlBase.h"
#include "platform/win/Window.h"

class ElementReader;

// A labelled row with a status icon and a unit whose own window is a drop-down list (a superclassed
// "COMBOBOX"). Picking an entry raises a combo-box set event with a copy of the entry; an error
// text in the answer marks the control invalid. The library's combo box and the device enumeration are
// built on it; they differ in their window styles, the order in which they apply control data, the tag
// their event carries and their status tooltips.
class CComboRowControl : public win::Window, public CRowControlBase {
public:
    // How many entries the open list shows at once.
    static constexpr int kVisibleItems = 7;

    CComboRowControl(int controlId, IApplicationView* hostView, IUIController* controller, bool iconTooltips);
    ~CComboRowControl() override;

    void Destroy() override;
    HWND RefusalIconOf(HWND window) override {
        return window == Hwnd() && status_ == kStatusInvalid ? iconWindow_ : nullptr;
    }
    void SetLabel(const std::wstring& label) override { WriteLabelText(labelWindow_, label); }
    // A control the layout made read-only keeps its enable state.
    void UpdateEnableState() override;

    void SetUnit(const std::wstring& unit) { WriteWindowText(unitWindow_, unit); }
    // The list becomes a copy of choices and is shown anew, with nothing selected.
    void SetChoices(const CChoiceCollection& choices);
    const CChoiceCollection& GetChoices() const noexcept { return choices_; }
    // Fills the list window with the captions in list order, so that list index equals choice index.
    void FillChoiceList();
    void Show(bool visible);
    virtual void UpdateStatus();

    HWND GetListWindow() const noexcept { return Hwnd(); }
    HWND GetLabelWindow() const noexcept { return labelWindow_; }
    HWND GetStatusIconWindow() const noexcept { return iconWindow_; }
    HWND GetUnitWindow() const noexcept { return unitWindow_; }
    bool AreEventsBlocked() const noexcept { return eventsBlocked_; }

protected:
    std::vector<HWND> RowWindows() const override { return {labelWindow_, iconWindow_, Hwnd(), unitWindow_}; }
    struct RowStyles {
        DWORD label;
        DWORD icon;
        DWORD list;
        DWORD listEx;
        DWORD unit;
    };
    // Creates the four windows at the row's start position in the host view's client area.
    void CreateRow(const RowStyles& styles);

    // Steps of ApplyControlData that the twins share.
    // A ChoiceCollection below node that differs from the held list replaces it and refills the window.
    void ApplyChoices(const ElementReader& reader);
    // Not available exactly for "0", which also clears the selection.
    void ApplyAvailability(const ElementReader& reader);
    // Selects the entry whose tag is the value; no value, or none that matches, selects nothing.
    void ApplyValue(const ElementReader& reader);
    // The enabled flag (true when absent), then UpdateEnableState.
    void ApplyEnabled(const ElementReader& reader);
    // Shown unless the attribute says otherwise.
    void ApplyVisible(const ElementReader& reader);

    // The tag that the set event carries.
    virtual std::wstring SelectionTag() { return tag_; }

    win::Result OnMessage(const win::Message& message) override;
    void OnSelChange();
    void OnDropDown();

    HWND labelWindow_ = nullptr;
    HWND iconWindow_ = nullptr;
    HWND unitWindow_ = nullptr;
    bool eventsBlocked_ = false;
    CChoiceCollection choices_;

private:
    void DestroyRowWindows() noexcept;
};
