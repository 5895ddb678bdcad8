#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "framework/areas/CActionArea.h"
#include "framework/areas/CIdentificationArea.h"
#include "framework/areas/CStatusArea.h"
#include "framework/areas/CToolbarArea.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CPaneNavigator.h"
#include "framework/frame/CUIController.h"
#include "framework/navigation/CNavigationAreaHost.h"
#include "framework/support/CTextProvider.h"
#include "platform/com/Object.h"
#include "platform/win/Message.h"

class IUIEditModel;

// The framework's share of the control: it owns the frame areas, the controller and the text provider and
// places the areas in the control's window; at Init it registers with the business object, applies the DTM
// state and starts the application's edit model, and it stops it and unregisters again.
class CFdtActiveXImpl {
public:
    CFdtActiveXImpl();
    virtual ~CFdtActiveXImpl();
    CFdtActiveXImpl(const CFdtActiveXImpl&) = delete;
    CFdtActiveXImpl& operator=(const CFdtActiveXImpl&) = delete;

    void SetProgId(const std::wstring& progId) { progId_ = progId; }
    void SetEditModel(IUIEditModel* editModel) noexcept { editModel_ = editModel; }

    // Behind IDtmActiveXControl::Init; raises on failure.
    // NOLINTNEXTLINE(bugprone-reserved-identifier): a member clear of any macro; control classes call it
    HRESULT _Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm, VARIANT_BOOL* result);
    // Behind IDtmActiveXControl::PrepareToRelease; raises on a missing out-pointer.
    HRESULT PrepareToRelease(VARIANT_BOOL* result);
    // Behind IUpdateUI::UpdateUI; raises when the data cannot be read as text or the update fails.
    HRESULT UpdateUI(long kind, const VARIANT& data);
    // The container closed the control or took its site away: the business object is let go of, as by
    // PrepareToRelease, whatever the edit model would answer.
    void LeaveContainer() noexcept;

    // The frame's message map, consulted before the control's own.
    win::Result OnFrameMessage(const win::Message& message);

    CNavigationAreaHost& NavigationHost() noexcept { return navigationHost_; }
    CUIController& Controller() noexcept { return controller_; }
    // The keyboard order round the frame's panes.
    CPaneNavigator& PaneNavigator() noexcept { return paneNavigator_; }

protected:
    virtual void StartUI();
    virtual void ApplyDtmInfo();
    virtual com::Ptr<IUnknown> GetControlUnknown() = 0;
    virtual HWND GetControlWindow() = 0;
    // Whether the control's window is going because the container deactivates the control in place (it may
    // activate it again); otherwise the window was destroyed from outside.
    virtual bool IsDeactivatingInPlace() = 0;

private:
    win::Result OnInitDialog();
    void CreateAreas();
    void OnSize();
    void ApplyNavigationWidth();
    void OnDestroy();
    win::Result OnToolTipGetDispInfo(const win::Message& message);
    void Unregister();
    // Builds the user interface again in new windows, from what the control kept.
    void RebuildUI();
    // Lays the areas out and selects the tree's first entry unless an entry is selected already.
    void ShowFrame();
    // The body of _Init once the call is accepted; asked tells whether RegisterUI was called.
    void Start(BSTR invokeId, IUnknown* dtm, const std::wstring& call, bool& asked, VARIANT_BOOL& result);
    // Undoes a start that failed: unregisters (when the business object was asked to register), lets go
    // of the business object, clears the views and leaves a laid-out frame whose buttons do nothing.
    void AbandonStart(bool unregister) noexcept;
    // Stops and detaches the edit model, unregisters and lets go of the business object; false when a step
    // failed (the others are done all the same).
    bool ReleaseBusinessObject() noexcept;

    com::Ptr<IUnknown> dtm_;
    std::wstring invokeId_;
    bool registered_ = false;
    CFdtSplitterWindow splitter_;
    HWND treeWindow_ = nullptr;
    CNavigationAreaHost navigationHost_;
    CStatusArea statusArea_;
    CIdentificationArea identificationArea_;
    CActionArea actionArea_;
    CToolbarArea toolbar_;
    CUIController controller_;
    std::wstring progId_;
    IUIEditModel* editModel_ = nullptr;
    bool areasCreated_ = false;
    CTextProvider textProvider_;
    std::wstring functionCall_;
    CPaneNavigator paneNavigator_;
    bool initialised_ = false;
    // What this frame took of the process-wide icon cache and tooltip relay, and must give back.
    bool iconsAcquired_ = false;
    bool relayInstalled_ = false;
    // PrepareToRelease agreed, the container closed the control, or the window was destroyed from outside:
    // updates are refused from then on.
    bool released_ = false;
    bool windowGone_ = false;
    // The last DTM state pushed while the frame had no windows: what the status bar shows of it, beyond
    // what the DTM information tells, comes back with the windows.
    std::wstring stateWhileHidden_;
};
