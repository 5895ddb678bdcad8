#pragma once
#include <unknwn.h>
#include <wrl/client.h>

#include <string>

#include "framework/contracts/IInternalUpdateUI.h"

class IUIController;
class ITextResource;
class CUIEventBase;

// What a DTM application puts behind the library's windows: the frame starts and stops it, the controller
// hands it every event and update.
class IUIEditModel : public IInternalUpdateUI {
public:
    virtual void Initialize(IUIController* controller, ITextResource* textResource,
                            const Microsoft::WRL::ComPtr<IUnknown>& dtm, const std::wstring& invokeId,
                            const std::wstring& progId) = 0;
    // Builds the whole user interface of the application.
    virtual void CreateUI() = 0;
    // Ends the application's activity before the model is detached.
    virtual void Stop() = 0;
    virtual bool HandleEvent(CUIEventBase* event) = 0;
    virtual void ShowHelp(int viewId, int helpContextId) = 0;
    virtual void SetFunctionCall(const std::wstring& functionCall) = 0;
    virtual void SetUserLevel(const std::wstring& level) = 0;
    virtual bool CanEdit() = 0;
    virtual bool CanRelease() = 0;
    virtual void OnViewStatusChanged(int viewId) = 0;
    virtual void SetOnlineState(const std::wstring& state) = 0;
};
