#pragma once
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <string>

#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/IApplicationViewLayout.h"
#include "framework/contracts/IFdtControl.h"
#include "framework/contracts/ILayoutManager.h"
#include "framework/support/Msxml.h"
#include "framework/views/CApplicationViewState.h"
#include "platform/core/DeferredDelete.h"
#include "platform/win/Dialog.h"
#include "platform/win/FocusTip.h"
#include "platform/win/ScrollSupport.h"

class IUIController;
class ITextResource;

// Everything of a dialog-based view or page: it holds its field controls by control id,
// feeds them their ControlData nodes, owns the one tooltip control of their tips, reports the highest
// control status to the controller, scrolls what does not fit and asks for help on F1.
// CApplicationViewBase binds it to a dialog template.
class CApplicationViewCore : public win::Dialog, public CApplicationViewState, public IApplicationViewLayout {
public:
    explicit CApplicationViewCore(UINT templateId) noexcept : templateId_(templateId) {}
    ~CApplicationViewCore() override;

    // Makes the view's dialog window inside parent.
    HWND Create(HWND parent);

    // Takes the control when its id is free (the argument is then empty) and lays it out; answers whether it
    // took it. A refused control stays with the caller.
    bool AddControl(platform::Owned<IFdtControl>&& control);
    void DestroyControls();
    IFdtControl* FindControl(int controlId) const;
    std::size_t ControlCount() const noexcept { return controls_.size(); }
    HWND GetToolTipWindow() const noexcept { return tooltip_; }
    // The windows that have a tip of this view.
    std::size_t TipCount() const noexcept { return tips_.size(); }

    HWND GetHwnd() override { return Hwnd(); }
    void Activate() override;
    void Deactivate() override;
    void ApplyViewData(const std::wstring& xml) override;
    // The same for view data the caller has parsed already: a refresh parses its answer once.
    virtual void ApplyViewDocument(IXMLDOMDocument2* document);
    void SetToolTip(HWND window, const std::wstring& text) override;
    void RemoveToolTip(HWND window) override;
    void RefreshStatus(int controlId) override;
    int GetStatus() override { return status_; }
    void UpdateUI(UpdateKind, const std::wstring&) override {}
    std::wstring GetListOfControls() override;
    void UpdateEnableState() override;

    ILayoutManager* GetLayoutManager() override { return layoutManager_.get(); }
    void SetLayoutManager(ILayoutManager* manager) override { layoutManager_.reset(manager); }
    void SetContentSize(SIZE size) override;

protected:
    win::Result OnMessage(const win::Message& message) override;
    // WM_INITDIALOG: creates the tooltip control. Derived views call it first from their own.
    win::Result OnInitDialog();
    win::ScrollSupport& Scroll() noexcept { return scroll_; }
    const std::map<int, platform::Owned<IFdtControl>>& Controls() const noexcept { return controls_; }

    void DetectToolInfoSize();

private:
    // The reason for a refused value is shown beside its field while the field has the keyboard focus, as
    // its status icon's tip shows it under the mouse.
    void FollowFocus(HWND focused);
    void ShowRefusalTip();
    // Tips change as the fields judge what arrives or is typed: the shown reason follows once they are done.
    void CheckRefusalLater();

    // A child window that goes takes its tip along: a control destroyed before the view (a row the view
    // refused, a row built again) leaves no tool behind, and no handle that a new window could be given.
    void ForgetToolTip(HWND window);

    // The tool record that names window's tip: by the window's handle, owned by its parent.
    TTTOOLINFOW ToolOf(HWND window) const;

    UINT templateId_;
    std::unique_ptr<ILayoutManager> layoutManager_;
    int status_ = 0;
    std::map<int, platform::Owned<IFdtControl>> controls_;
    HWND tooltip_ = nullptr;  // a child of the view's window
    // The text of each tool the tooltip holds, by window: a tip that is set again unchanged is left as it
    // is, so that a refresh neither closes nor moves the tip the user is reading.
    struct Tip {
        HWND owner;
        std::wstring text;
    };
    std::map<HWND, Tip> tips_;
    UINT toolInfoSize_ = 0;
    win::ScrollSupport scroll_;
    win::FocusTip refusalTip_;
    HWND focusedField_ = nullptr;  // the focused window inside the view, while it has the focus
    bool refusalCheckPosted_ = false;
};
