#pragma once
#include <windows.h>

#include <string>

#include "framework/contracts/IApplicationView.h"
#include "framework/views/CTabbedControl.h"
#include "platform/core/DeferredDelete.h"
#include "platform/win/Dialog.h"

class ITextResource;

// A view with pages behind tabs, one shown at a time. The view operations go to the current tab's page;
// switching tabs swaps which page is active and raises a view-activated event. A derived view handles the
// help key and reflects notifications to its children, which brings the tab control its selection changes.
class CTabbedApplicationViewBase : public win::Dialog, public IApplicationView, public ITabChangedHandler {
public:
    CTabbedApplicationViewBase() noexcept : tabControl_(this) {}
    ~CTabbedApplicationViewBase() override;

    // Creates the view's window from the tabbed view's template as a child of parent.
    HWND Create(HWND parent);
    void SetTextResource(ITextResource* textResource) noexcept { textResource_ = textResource; }
    ITextResource* GetTextResource() const noexcept { return textResource_; }

    virtual int AddPage(const std::wstring& title, platform::Owned<IApplicationView> page);
    // Exchanges the page of a tab; page receives the one it replaces (see CTabbedControl::SetPage).
    virtual bool SetPage(int index, platform::Owned<IApplicationView>& page);
    virtual int GetCurrentPageIndex() { return tabControl_.GetCurrentIndex(); }
    virtual IUIController* GetUIController() { return controller_; }
    virtual void SetViewId(int viewId) { viewId_ = viewId; }

    int GetViewId() override { return viewId_; }
    HWND GetHwnd() override { return Hwnd(); }
    bool IsActive() override { return active_; }
    void Activate() override;
    void Deactivate() override;
    void ApplyViewData(const std::wstring& xml) override;
    void SetUIController(IUIController* controller) override { controller_ = controller; }
    void SetToolTip(HWND, const std::wstring&) override {}
    void RemoveToolTip(HWND) override {}
    void RefreshStatus(int) override {}
    int GetStatus() override { return 0; }
    void UpdateUI(UpdateKind kind, const std::wstring& xml) override;
    // The current page's list; the empty text when no tab is current.
    std::wstring GetListOfControls() override;
    // Reaches the pages of every tab, not only the current one.
    void UpdateEnableState() override;

    void OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) override;

    CTabbedControl& TabControl() noexcept { return tabControl_; }

protected:
    win::Result OnMessage(const win::Message& message) override;
    win::Result OnInitDialog();
    void OnSize();
    // Swaps the active page and tells the controller.
    void SwitchPage(IApplicationView* newPage, IApplicationView* oldPage);
    IApplicationView* CurrentPage() const noexcept { return tabControl_.GetCurrentPage(); }

private:
    IUIController* controller_ = nullptr;
    ITextResource* textResource_ = nullptr;
    bool active_ = false;
    int viewId_ = 0;
    CTabbedControl tabControl_;
};
