#pragma once
#include <windows.h>
#include "framework/support/Msxml.h"

#include <string>

// What views, pages and factories see of a field control.
class IFdtControl {
public:
    virtual ~IFdtControl() = default;
    // Creates the control's windows as children of its host view's window.
    virtual void Create() = 0;
    virtual void Destroy() = 0;
    virtual void SetLabel(const std::wstring& label) = 0;
    virtual std::wstring GetTypeName() = 0;
    virtual int GetControlId() = 0;
    virtual std::wstring GetTag() = 0;
    virtual void SetViewId(int viewId) = 0;
    virtual void ApplyControlData(IXMLDOMNode* node) = 0;
    virtual int GetStatus() = 0;
    virtual void UpdateEnableState() = 0;
    virtual bool IsEditable() = 0;
    virtual void SetStatusIcon(HWND window, HICON icon) = 0;

    // A control removed while a handler runs loses its windows at once and is freed afterwards.
    void OnRetire() { DestroyWindows(); }
    // Every window the control made; Destroy, unless a control keeps its windows on Destroy.
    virtual void DestroyWindows() { Destroy(); }
    // The status icon whose tip tells why the value in window, one of the control's input windows, was
    // refused; null when window is none of them or its value stands.
    virtual HWND RefusalIconOf(HWND /*window*/) { return nullptr; }
};
