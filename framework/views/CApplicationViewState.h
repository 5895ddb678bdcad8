#pragma once
#include "framework/contracts/IApplicationView.h"

class IUIController;
class ITextResource;

// What every view of the application area keeps about itself, a dialog view as much as a tabbed one: its
// id, its controller and text resource (neither owned) and whether it is the active view.
class CApplicationViewState : public IApplicationView {
public:
    virtual void SetViewId(int viewId) { viewId_ = viewId; }
    int GetViewId() override { return viewId_; }
    bool IsActive() override { return active_; }
    void SetUIController(IUIController* controller) override { controller_ = controller; }
    IUIController* GetUIController() const noexcept { return controller_; }
    void SetTextResource(ITextResource* texts) noexcept { textResource = texts; }
    ITextResource* GetTextResource() const noexcept { return textResource; }

    // Given by whoever creates the view; kept for the derived views and the controls.
    ITextResource* textResource = nullptr;

protected:
    IUIController* Controller() const noexcept { return controller_; }
    void SetActiveFlag(bool active) noexcept { active_ = active; }

private:
    IUIController* controller_ = nullptr;
    int viewId_ = 0;
    bool active_ = false;
};
