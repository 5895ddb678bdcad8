#pragma once
#include <windows.h>

#include <string>

#include "framework/contracts/UpdateKind.h"

class IUIController;

// A view of the application area (or a page of one), as the controller and the pages' owners see it.
class IApplicationView {
public:
    virtual ~IApplicationView() = default;
    virtual int GetViewId() = 0;
    virtual HWND GetHwnd() = 0;
    virtual bool IsActive() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void ApplyViewData(const std::wstring& xml) = 0;
    virtual void SetUIController(IUIController* controller) = 0;
    virtual void SetToolTip(HWND window, const std::wstring& text) = 0;
    virtual void RemoveToolTip(HWND window) = 0;
    // controlId names the control whose status changed.
    virtual void RefreshStatus(int controlId) = 0;
    virtual int GetStatus() = 0;
    virtual void UpdateUI(UpdateKind kind, const std::wstring& xml) = 0;
    virtual std::wstring GetListOfControls() = 0;
    virtual void UpdateEnableState() = 0;

    // A view removed while a handler runs loses its window at once and is freed afterwards.
    void OnRetire() {
        if (const HWND window = GetHwnd(); ::IsWindow(window)) {
            ::DestroyWindow(window);
        }
    }
};
