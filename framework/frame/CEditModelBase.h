#pragma once
#include <string>

#include "DtmUiInterfaces.h"
#include "framework/contracts/IUIEditModel.h"
#include "framework/contracts/IUIEventCallback.h"
#include "platform/com/Object.h"

// Defaults of an edit model that do nothing; the application's model overrides what it needs.
class CEditModelBase : public IUIEditModel, public IUIEventCallback {
public:
    CEditModelBase() = default;
    ~CEditModelBase() override = default;
    CEditModelBase(const CEditModelBase&) = delete;
    CEditModelBase& operator=(const CEditModelBase&) = delete;

    void UpdateUI(UpdateKind, const std::wstring&) override {}
    void Initialize(IUIController* controller, ITextResource* textResource, const com::Ptr<IUnknown>& dtm,
                    const std::wstring& invokeId, const std::wstring& progId) override;
    void Stop() override;
    bool HandleEvent(CUIEventBase* event) override;
    void ShowHelp(int, int) override {}
    void SetFunctionCall(const std::wstring& functionCall) override { functionCall_ = functionCall; }
    void SetUserLevel(const std::wstring& level) override { userLevel_ = level; }
    // Editing needs a user level other than "observer" and a registration the business object accepted.
    bool CanEdit() override;
    bool CanRelease() override { return true; }
    void OnViewStatusChanged(int) override {}
    // Online while the communication state is one of the four that count as connected.
    void SetOnlineState(const std::wstring& state) override;

    bool OnAction(CActionEvent*) override { return false; }
    bool OnViewActivated(CViewActivatedEvent*) override { return false; }
    bool OnViewRequest(CViewRequestEvent*) override { return false; }
    bool OnBitEnumSet(CBitEnumSetEvent*) override { return false; }
    bool OnComboBoxSet(CComboBoxSetEvent*) override { return false; }
    bool OnTextDataSet(CTextDataSetEvent*) override { return false; }
    bool OnReserved1(CUIEventBase*) override { return false; }
    bool OnReserved2(CUIEventBase*) override { return false; }

    ITextResource* GetTextResource() const noexcept { return textResource_; }
    IUIController* GetController() const noexcept { return controller_; }
    bool IsOnline() const noexcept override { return online_; }

protected:
    IUIController* controller_ = nullptr;
    com::Ptr<IDtmUiServices> services_;
    com::Ptr<IDtmUiServices2> services2_;
    std::wstring invokeId_;
    ITextResource* textResource_ = nullptr;
    std::wstring functionCall_;
    std::wstring userLevel_;
    std::wstring progId_;
    bool online_ = false;
};
