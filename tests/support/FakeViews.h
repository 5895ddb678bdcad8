#pragma once
// Test doubles of the framework's contracts: a view with a window that records what reaches it, an edit
// model that records events and updates, and a control that records its ControlData nodes.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/IFdtControl.h"
#include "framework/contracts/UIEvents.h"
#include "framework/frame/CEditModelBase.h"
#include "platform/win/Window.h"

namespace testing_support {

class FakeView : public win::Window, public IApplicationView {
public:
    FakeView(int viewId, HWND parent);
    ~FakeView() override;

    std::vector<std::wstring> calls;  // "Activate", "Deactivate", "Update:<kind>", "Enable"
    std::vector<UINT> posted;         // messages posted to its window
    bool* destroyedFlag = nullptr;

    int GetViewId() override { return viewId_; }
    HWND GetHwnd() override { return Hwnd(); }
    bool IsActive() override { return active_; }
    void Activate() override;
    void Deactivate() override;
    void ApplyViewData(const std::wstring& xml) override { calls.push_back(L"Data:" + xml); }
    void SetUIController(IUIController*) override {}
    void SetToolTip(HWND, const std::wstring&) override {}
    void RemoveToolTip(HWND) override {}
    void RefreshStatus(int) override {}
    int GetStatus() override { return 0; }
    void UpdateUI(UpdateKind kind, const std::wstring& xml) override;
    std::wstring GetListOfControls() override { return L""; }
    void UpdateEnableState() override { calls.push_back(L"Enable"); }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    int viewId_;
    bool active_ = false;
};

// Records every event it handles (its kind and ids) and every update.
class RecordingEditModel : public CEditModelBase {
public:
    struct Event {
        UIEventType type;
        int id;
        std::wstring tag;
        std::wstring value;
    };
    std::vector<Event> events;
    std::vector<std::pair<UpdateKind, std::wstring>> updates;
    std::vector<std::pair<int, int>> helpRequests;  // view id, context id
    std::vector<int> statusChanges;                 // view ids
    bool canEdit = true;
    std::function<void(CUIEventBase*)> onEvent;  // runs inside HandleEvent, before recording

    void CreateUI() override {}
    bool HandleEvent(CUIEventBase* event) override;
    void UpdateUI(UpdateKind kind, const std::wstring& text) override { updates.emplace_back(kind, text); }
    bool CanEdit() override { return canEdit; }
    void ShowHelp(int viewId, int contextId) override { helpRequests.emplace_back(viewId, contextId); }
    void OnViewStatusChanged(int viewId) override { statusChanges.push_back(viewId); }
};

// A field control without windows whose status a test sets; it records the nodes it is given.
class FakeControl : public IFdtControl {
public:
    FakeControl(int id, std::wstring tag) : id_(id), tag_(std::move(tag)) {}

    std::vector<std::wstring> applied;  // the "value" attribute of each node applied
    int status = 0;
    int viewId = 0;
    int enableUpdates = 0;

    void Create() override {}
    void Destroy() override {}
    void SetLabel(const std::wstring&) override {}
    std::wstring GetTypeName() override { return L"FakeControl"; }
    int GetControlId() override { return id_; }
    std::wstring GetTag() override { return tag_; }
    void SetViewId(int id) override { viewId = id; }
    void ApplyControlData(IXMLDOMNode* node) override;
    int GetStatus() override { return status; }
    void UpdateEnableState() override { ++enableUpdates; }
    bool IsEditable() override { return true; }
    void SetStatusIcon(HWND, HICON) override {}

private:
    int id_;
    std::wstring tag_;
};

}  // namespace testing_support
