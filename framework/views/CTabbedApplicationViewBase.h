#pragma once
#include <windows.h>

#include <string>

#include "framework/contracts/IApplicationView.h"
#include "framework/views/CApplicationViewState.h"
#include "framework/views/CTabbedControl.h"
#include "platform/win/Dialog.h"

// A view with pages behind tabs, one shown at a time. The view operations go to the current tab's page;
// switching tabs swaps which page is active and raises a view-activated event. A derived view handles the
// help key and reflects notifications to its children, which brings the tab control its selection changes.
class CTabbedApplicationViewBase : public win::Dialog,
                                   public CApplicationViewState,
                                   public ITabChangedHandler {
public:
    CTabbedApplicationViewBase() noexcept : tabControl_(this) {}
    ~CTabbedApplicationViewBase() override;

    // Creates the view's window from the tabbed view's template as a child of parent.
    HWND Create(HWND parent);

    // The view shows the pages of its tabs; the derived view owns them (see CTabbedControl).
    virtual int AddPage(const std::wstring& title, IApplicationView* page);
    virtual bool SetPage(int index, IApplicationView* page);
    virtual int GetCurrentPageIndex() { return tabControl_.GetCurrentIndex(); }

    HWND GetHwnd() override { return Hwnd(); }
    void Activate() override;
    void Deactivate() override;
    void ApplyViewData(const std::wstring& xml) override;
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
    CTabbedControl tabControl_;
};
