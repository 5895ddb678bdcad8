/*
 * Stands in for the controller with state that tests can set and read directly. Setters store into
 * public fields and getters return them, so a test can prepare a condition before the code under
 * test asks, or check afterwards what it was told. Only events, view ownership and the right to
 * edit involve more than a field. Calls that would pass data on to views or refresh them do
 * nothing.
 */
#pragma once
// A controller that records what reaches it: every raised event (with copies of what it carries) and every
// help request. Everything else it keeps plainly, as settable fields, with no views or areas behind it.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"

namespace testing_support {

// The area, text resource and window members are bare pointers or handles that start as null and
// are not owned. A test that sets one must keep its target alive for as long as the controller may
// hand it out.
class RecordingController : public IUIController {
public:
    // Type and id come first and have no defaults, so view events can be built from those two
    // alone. A combo box event from control 12 with index 2 chosen has id 12 and value L"2".
    struct Raised {
        UIEventType type;
        int id;  // action id, or view id for view events, or control id for value events
        ActionCheckState checkState = ActionCheckState::NotCheckable;
        std::wstring tag;
        std::wstring value;
    };
    std::vector<Raised> raised;
    std::vector<std::pair<int, int>> helpRequests;  // view id, context id
    bool handled = true;                            // what RaiseEvent answers
    std::wstring errorText;                         // set on each event when not empty
    std::function<void(CUIEventBase*)> onRaise;     // runs inside RaiseEvent, after recording

    bool RaiseEvent(CUIEventBase* event) override;
    // Only notes the id; whether such a view was added is not checked.
    void ActivateView(int viewId) override { activeViewId = viewId; }
    void ApplyViewData(int, const std::wstring&) override {}
    void ApplyLayoutDescription(const std::wstring&) override {}
    bool AddView(int viewId, platform::Owned<IApplicationView>&& view) override;
    HWND GetViewParentWindow() override { return viewParent; }
    void RemoveAllViews() override { views.clear(); }
    void DestroyView(IApplicationView* view) override;
    // An unknown id is ignored. Removing the active view leaves activeViewId as it was, as
    // RemoveAllViews and DestroyView do.
    void RemoveView(int viewId) override { views.erase(viewId); }
    int GetActiveViewId() override { return activeViewId; }
    IIdentificationArea* GetIdentificationArea() override { return identificationArea; }
    IActionArea* GetActionArea() override { return actionArea; }
    IStatusArea* GetStatusArea() override { return statusArea; }
    IToolbarArea* GetToolbarArea() override { return toolbarArea; }
    // The navigation area and its host have no field behind them, so they are null in every test.
    INavigationArea* GetNavigationArea() override { return nullptr; }
    CNavigationAreaHost* GetNavigationAreaHost() override { return nullptr; }
    IApplicationView* FindView(int viewId) override;
    void HideActionArea(bool hide) override { actionAreaHidden = hide; }
    void HideToolbar(bool hide) override { toolbarHidden = hide; }
    void HideNavigationArea(bool hide) override { navigationHidden = hide; }
    bool IsNavigationAreaHidden() override { return navigationHidden; }
    bool IsDtmRegistered() override { return registered; }
    void SetDtmRegistered(bool value) override { registered = value; }
    bool IsPrivateDialogEnabled() override { return privateDialogs; }
    void SetPrivateDialogEnabled(bool enabled) override { privateDialogs = enabled; }
    void SetNavigationWidth(int pixels) override { navigationWidth = pixels; }
    void SetNavigationWidthRatio(double ratio) override { navigationWidthRatio = ratio; }
    void ShowHelp(int viewId, int helpContextId) override {
        helpRequests.emplace_back(viewId, helpContextId);
    }
    void SetUserLevel(const std::wstring& level) override { userLevel = level; }
    std::wstring GetUserLevel() override { return userLevel; }
    // The comparison is exact and case-sensitive, and the empty default level may edit. The online
    // flag plays no part, so an offline device alone does not block editing.
    bool CanEdit() override { return registered && userLevel != L"observer"; }
    bool IsDeviceOnline() override { return online; }
    void RefreshViewsEnableState() override {}
    void SetProgId(const std::wstring& id) override { progId = id; }
    std::wstring GetProgId() override { return progId; }
    void NotifyViewStatusChanged(int, int) override {}
    void SetTextResource(ITextResource* resource) override { textResource = resource; }
    ITextResource* GetTextResource() override { return textResource; }
    void SetUpdateAllViews(bool all) override { updateAllViews = all; }
    // True while the onRaise hook runs, which lets code called from there see that it is inside an
    // event.
    bool IsDispatchingEvent() override { return dispatching; }

    // Stays -1 until ActivateView is called.
    int activeViewId = -1;
    HWND viewParent = nullptr;
    std::map<int, platform::Owned<IApplicationView>> views;
    IIdentificationArea* identificationArea = nullptr;
    IActionArea* actionArea = nullptr;
    IStatusArea* statusArea = nullptr;
    IToolbarArea* toolbarArea = nullptr;
    bool actionAreaHidden = false;
    bool toolbarHidden = false;
    bool navigationHidden = false;
    bool registered = true;
    bool online = true;
    bool privateDialogs = false;
    // The -1 tells a width that was never set from one set to 0.
    int navigationWidth = -1;
    double navigationWidthRatio = 0.0;
    std::wstring userLevel;
    std::wstring progId;
    ITextResource* textResource = nullptr;
    bool updateAllViews = false;
    bool dispatching = false;
};

}  // namespace testing_support
