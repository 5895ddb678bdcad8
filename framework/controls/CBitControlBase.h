#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/CBitCheckBox.h"
#include "framework/controls/CRowControlBase.h"
#include "framework/controls/IValidator.h"
#include "platform/core/DeferredDelete.h"

class ElementReader;

// A bit-field value shown as a label, a status icon and a column of check boxes, one per mask: a box shows
// checked when the value holds its whole mask; toggling one sets or clears those bits and raises a bit-enum
// set event with the new value. The library's bit-enumeration and bit-enumerated controls and the device
// bit-enumerated control are built on it; they differ in their entries, window styles, the order in which
// they apply control data, the tag their event carries and their status tooltips.
class CBitControlBase : public CRowControlBase {
public:
    // Vertical space between two boxes.
    static constexpr int kRowGap = 10;

    // What one box shows and stands for.
    struct BoxContent {
        std::wstring label;
        std::wstring tooltip;  // set on the box when not empty
        std::uint32_t mask;
        bool clickable;
    };

    CBitControlBase(int controlId, IApplicationView* hostView, IUIController* controller, bool iconTooltips);
    ~CBitControlBase() override;

    // The windows go with the object (and with their parent window), not before.
    void Destroy() override {}
    void DestroyWindows() override { DestroyRowWindows(); }
    HWND RefusalIconOf(HWND window) override;
    void SetLabel(const std::wstring& label) override { WriteLabelText(labelWindow_, label); }
    // Raises nothing while it runs; a malformed value or enabled text ends it there and reaches the caller.
    void ApplyControlData(IXMLDOMNode* node) override;
    // A control the layout made read-only keeps its boxes' enable state.
    void UpdateEnableState() override;

    void EnableBoxes(bool enable);
    // Owned; null drops the held one.
    void SetValidator(std::unique_ptr<IValidator> validator) { validator_ = std::move(validator); }
    IValidator* GetValidator() const noexcept { return validator_.get(); }
    // Checks each box exactly when the value holds all bits of its mask.
    void SetChecks();
    // Judges the value as the unsigned number it is; remembers the validator's message on refusal.
    bool Validate();
    virtual void UpdateStatus();
    // A box's bits toggled by the user; afterwards every box shows the new value.
    void OnBoxToggled(std::uint32_t mask, bool checked);

    std::uint32_t GetValue() const noexcept { return value_; }
    std::size_t GetBoxCount() const noexcept { return boxes_.size(); }
    HWND GetBoxWindow(std::size_t index) const noexcept;
    HWND GetLabelWindow() const noexcept { return labelWindow_; }
    HWND GetStatusIconWindow() const noexcept { return iconWindow_; }
    bool AreEventsBlocked() const noexcept { return eventsBlocked_; }

protected:
    struct RowStyles {
        DWORD label;
        DWORD icon;
        DWORD box;
    };
    // The windows of the library's bit controls, all visible from the start.
    static constexpr RowStyles kLibraryRow{
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | BS_AUTOCHECKBOX};
    std::vector<HWND> RowWindows() const override;
    // Label, status icon and the last box: the boxes stack below the first.
    std::vector<HWND> BoundingWindows() const override;
    // Creates label, icon and one box per content, stacked in the value column; earlier windows go first.
    void CreateRow(const RowStyles& styles, const std::vector<BoxContent>& boxes);
    // The window object of the box for the entry at index; each control has its own kind of box.
    virtual platform::Owned<CBitCheckBox> MakeBox(std::size_t index, const BoxContent& content) = 0;
    void DestroyBoxes() noexcept;

    // Steps of ApplyControlData that the twins share.
    void ApplyValidator(IXMLDOMNode* node);
    // The semantic error follows "./@inconsistentFlag": its text when there, none when not.
    void ApplyInconsistentFlag(const ElementReader& reader);
    // The enabled flag (true when absent), then UpdateEnableState.
    void ApplyEnabled(const ElementReader& reader);
    void SetValue(std::uint32_t value);

    // The tag that the set event carries.
    virtual std::wstring EventTag() { return tag_; }

    HWND labelWindow_ = nullptr;
    HWND iconWindow_ = nullptr;
    std::uint32_t value_ = 0;
    bool eventsBlocked_ = false;
    std::unique_ptr<IValidator> validator_;
    std::wstring validatorError_;
    int rowGap_ = kRowGap;
    std::vector<platform::Owned<CBitCheckBox>> boxes_;

private:
    void DestroyRowWindows() noexcept;
};
