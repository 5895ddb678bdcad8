#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/win/Window.h"

class CBitControlBase;

// The check box of one entry of a bit control. It stands for a mask and tells its owner when the user
// toggles it; a box that is not clickable shows its bits but ignores clicks.
class CBitCheckBox : public win::Window {
public:
    CBitCheckBox(CBitControlBase* owner, std::uint32_t mask, bool clickable) noexcept
        : owner_(owner), mask_(mask), clickable_(clickable) {}

    std::uint32_t Mask() const noexcept { return mask_; }
    void SetChecked(bool checked);
    bool IsChecked() const;
    // The box shows as much of the label as fits beside its mark, ending in "..." when shortened; again
    // whenever its size changes. "&" is shown as it stands.
    void SetLabel(const std::wstring& label);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    void ShowLabel();

    std::wstring label_;
    CBitControlBase* owner_;
    std::uint32_t mask_;
    bool clickable_;
};
