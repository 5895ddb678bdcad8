#pragma once
#include <windows.h>

#include <string>

#include "platform/core/DeferredDelete.h"

class CUIEventBase;
class IApplicationView;
class IIdentificationArea;
class IActionArea;
class IStatusArea;
class IToolbarArea;
class INavigationArea;
class CNavigationAreaHost;
class ITextResource;

// The hub of the user interface: holds and activates the views, routes events to the edit model, fans
// updates out and keeps what decides whether the user may edit.
class IUIController {
public:
    virtual ~IUIController() = default;
    // Hands the event to the edit model; false without one.
    virtual bool RaiseEvent(CUIEventBase* event) = 0;
    virtual void ActivateView(int viewId) = 0;
    virtual void ApplyViewData(int viewId, const std::wstring& xml) = 0;
    virtual void ApplyLayoutDescription(const std::wstring& xml) = 0;
    // Takes the view when the id is free (the argument is then empty); otherwise the caller keeps it.
    virtual bool AddView(int viewId, platform::Owned<IApplicationView>&& view) = 0;
    virtual HWND GetViewParentWindow() = 0;
    virtual void RemoveAllViews() = 0;
    // Destroys the view's window and frees it; the registry is not touched.
    virtual void DestroyView(IApplicationView* view) = 0;
    virtual void RemoveView(int viewId) = 0;
    virtual int GetActiveViewId() = 0;
    virtual IIdentificationArea* GetIdentificationArea() = 0;
    virtual IActionArea* GetActionArea() = 0;
    virtual IStatusArea* GetStatusArea() = 0;
    virtual IToolbarArea* GetToolbarArea() = 0;
    virtual INavigationArea* GetNavigationArea() = 0;
    virtual CNavigationAreaHost* GetNavigationAreaHost() = 0;
    virtual IApplicationView* FindView(int viewId) = 0;
    virtual void HideActionArea(bool hide) = 0;
    virtual void HideToolbar(bool hide) = 0;
    virtual void HideNavigationArea(bool hide) = 0;
    virtual bool IsNavigationAreaHidden() = 0;
    virtual bool IsDtmRegistered() = 0;
    virtual void SetDtmRegistered(bool registered) = 0;
    virtual bool IsPrivateDialogEnabled() = 0;
    virtual void SetPrivateDialogEnabled(bool enabled) = 0;
    virtual void SetNavigationWidth(int pixels) = 0;
    virtual void SetNavigationWidthRatio(double ratio) = 0;
    virtual void ShowHelp(int viewId, int helpContextId) = 0;
    virtual void SetUserLevel(const std::wstring& level) = 0;
    virtual std::wstring GetUserLevel() = 0;
    virtual bool CanEdit() = 0;
    // Whether the edit model reaches the device; true without an edit model.
    virtual bool IsDeviceOnline() = 0;
    virtual void RefreshViewsEnableState() = 0;
    virtual void SetProgId(const std::wstring& progId) = 0;
    virtual std::wstring GetProgId() = 0;
    virtual void NotifyViewStatusChanged(int viewId, int status) = 0;
    virtual void SetTextResource(ITextResource* textResource) = 0;
    virtual ITextResource* GetTextResource() = 0;
    virtual void SetUpdateAllViews(bool all) = 0;
    virtual bool IsDispatchingEvent() = 0;
};
