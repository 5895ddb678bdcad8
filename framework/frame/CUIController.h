#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UpdateKind.h"
#include "platform/core/DeferredDelete.h"

class CActionArea;
class CFdtSplitterWindow;
class CIdentificationArea;
class CNavigationArea;
class CPaneNavigator;
class CStatusArea;
class CToolbarArea;
class IUIEditModel;

// The hub behind IUIController. The frame owns it and attaches its areas; the controller owns the views.
class CUIController : public IUIController {
public:
    static constexpr int kNoActiveView = -1;
    static constexpr int kDefaultNavigationWidth = -1;

    CUIController();
    ~CUIController() override;
    CUIController(const CUIController&) = delete;
    CUIController& operator=(const CUIController&) = delete;

    bool RaiseEvent(CUIEventBase* event) override;
    void ActivateView(int viewId) override;
    void ApplyViewData(int viewId, const std::wstring& xml) override;
    void ApplyLayoutDescription(const std::wstring& xml) override;
    bool AddView(int viewId, platform::Owned<IApplicationView>&& view) override;
    HWND GetViewParentWindow() override;
    void RemoveAllViews() override;
    void DestroyView(IApplicationView* view) override;
    void RemoveView(int viewId) override;
    int GetActiveViewId() override { return activeViewId_; }
    IIdentificationArea* GetIdentificationArea() override;
    IActionArea* GetActionArea() override;
    IStatusArea* GetStatusArea() override;
    IToolbarArea* GetToolbarArea() override;
    INavigationArea* GetNavigationArea() override;
    CNavigationAreaHost* GetNavigationAreaHost() override { return navigationHost_; }
    IApplicationView* FindView(int viewId) override;
    void HideActionArea(bool hide) override;
    void HideToolbar(bool hide) override;
    void HideNavigationArea(bool hide) override;
    bool IsNavigationAreaHidden() override;
    bool IsDtmRegistered() override { return dtmRegistered_; }
    void SetDtmRegistered(bool registered) override { dtmRegistered_ = registered; }
    bool IsPrivateDialogEnabled() override { return privateDialogEnabled_; }
    void SetPrivateDialogEnabled(bool enabled) override { privateDialogEnabled_ = enabled; }
    void SetNavigationWidth(int pixels) override { navigationWidth_ = pixels; }
    void SetNavigationWidthRatio(double ratio) override { navigationWidthRatio_ = ratio; }
    void ShowHelp(int viewId, int helpContextId) override;
    void SetUserLevel(const std::wstring& level) override;
    std::wstring GetUserLevel() override { return userLevel_; }
    bool CanEdit() override;
    bool IsDeviceOnline() override;
    void RefreshViewsEnableState() override;
    void SetProgId(const std::wstring& progId) override { progId_ = progId; }
    std::wstring GetProgId() override { return progId_; }
    void NotifyViewStatusChanged(int viewId, int status) override;
    void SetTextResource(ITextResource* textResource) override { textResource_ = textResource; }
    ITextResource* GetTextResource() override { return textResource_; }
    void SetUpdateAllViews(bool all) override { updateAllViews_ = all; }
    bool IsDispatchingEvent() override { return dispatching_; }

    void SetPaneNavigator(CPaneNavigator* navigator) noexcept { paneNavigator_ = navigator; }
    void SetSplitter(CFdtSplitterWindow* splitter) noexcept { splitter_ = splitter; }
    void SetActionArea(CActionArea* area) noexcept { actionArea_ = area; }
    void SetIdentificationArea(CIdentificationArea* area) noexcept { identificationArea_ = area; }
    void SetStatusArea(CStatusArea* area) noexcept { statusArea_ = area; }
    void SetToolbarArea(CToolbarArea* area) noexcept { toolbar_ = area; }
    void SetNavigationAreaHost(CNavigationAreaHost* host) noexcept { navigationHost_ = host; }
    void SetNavigationArea(CNavigationArea* area) noexcept { navigationArea_ = area; }
    void SetEditModel(IUIEditModel* model) noexcept { editModel_ = model; }
    IUIEditModel* GetEditModel() const noexcept { return editModel_; }
    int GetNavigationWidth() const noexcept { return navigationWidth_; }
    double GetNavigationWidthRatio() const noexcept { return navigationWidthRatio_; }
    // The registered view with that window; when several share it, the one with the highest id.
    IApplicationView* FindViewByWindow(HWND window);

    // Fans a pushed update out in a fixed order: action area, edit model, identification area, status area,
    // tool bar, then the active view (or every view). A state update that is not XML raises before that.
    void UpdateUI(UpdateKind kind, const std::wstring& text);
    // Deactivates and frees every view and forgets the areas and the edit model (the frame's WM_DESTROY).
    void Detach();

private:
    void PostFrameLayout();
    // Visits every registered view in ascending id order.
    template <class Visit>
    void ForEachView(Visit visit);

    CPaneNavigator* paneNavigator_ = nullptr;
    int navigationWidth_ = kDefaultNavigationWidth;
    double navigationWidthRatio_ = 0.0;
    std::map<int, platform::Owned<IApplicationView>> views_;
    CFdtSplitterWindow* splitter_ = nullptr;
    CActionArea* actionArea_ = nullptr;
    CIdentificationArea* identificationArea_ = nullptr;
    CStatusArea* statusArea_ = nullptr;
    CNavigationArea* navigationArea_ = nullptr;
    CNavigationAreaHost* navigationHost_ = nullptr;
    CToolbarArea* toolbar_ = nullptr;
    IUIEditModel* editModel_ = nullptr;
    bool dtmRegistered_ = false;
    bool privateDialogEnabled_ = false;
    int activeViewId_ = kNoActiveView;
    ITextResource* textResource_ = nullptr;
    std::wstring userLevel_;
    std::wstring progId_;
    bool updateAllViews_ = false;
    bool dispatching_ = false;
};
