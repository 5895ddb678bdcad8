#pragma once
#include <unknwn.h>
#include <wrl/client.h>

#include <string>

#include "framework/contracts/IInternalUpdateUI.h"

class IUIController;
class ITextResource;
class CUIEventBase;

// What the application puts behind the frame: started, rebuilt and stopped by the frame, handed every
// event and update by the controller.
class IUIEditModel : public IInternalUpdateUI {
public:
    virtual void Initialize(IUIController* controller, ITextResource* textResource,
                            const Microsoft::WRL::ComPtr<IUnknown>& dtm, const std::wstring& invokeId,
                            const std::wstring& progId) = 0;
    // Sets up the application's state and builds its whole user interface; once per Init.
    virtual void CreateUI() = 0;
    // The frame's windows are going while the control keeps its business object (the container
    // deactivated it in place): the model notes what it shows and keeps its state.
    virtual void ReleaseUI() {}
    // The frame's windows are back: the model builds its user interface again from the state it kept and
    // shows what it showed before.
    virtual void RebuildUI() {}
    // Ends the application's activity before the model is detached.
    virtual void Stop() = 0;
    virtual bool HandleEvent(CUIEventBase* event) = 0;
    virtual void ShowHelp(int viewId, int helpContextId) = 0;
    virtual void SetFunctionCall(const std::wstring& functionCall) = 0;
    virtual void SetUserLevel(const std::wstring& level) = 0;
    virtual bool CanEdit() = 0;
    virtual bool IsOnline() const = 0;
    virtual bool CanRelease() = 0;
    virtual void OnViewStatusChanged(int viewId) = 0;
    virtual void SetOnlineState(const std::wstring& state) = 0;
};
