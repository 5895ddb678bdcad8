#include "framework/frame/CEditModelBase.h"

#include "framework/contracts/CUIEventBase.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UserLevel.h"
#include "framework/frame/DtmInterfaces.h"

void CEditModelBase::Initialize(IUIController* controller, ITextResource* textResource,
                                const com::Ptr<IUnknown>& dtm, const std::wstring& invokeId,
                                const std::wstring& progId) {
    controller_ = controller;
    textResource_ = textResource;
    services_ = QueryDtmInterface<IDtmUiServices>(dtm.Get());
    services2_ = QueryDtmInterface<IDtmUiServices2>(dtm.Get());
    invokeId_ = invokeId;
    progId_ = progId;
}

void CEditModelBase::Stop() {
    services_.Reset();
    services2_.Reset();
}

bool CEditModelBase::HandleEvent(CUIEventBase* event) {
    return event != nullptr && event->Accept(this);
}

bool CEditModelBase::CanEdit() {
    return controller_ != nullptr && controller_->GetUserLevel() != kObserverLevel &&
           controller_->IsDtmRegistered();
}

void CEditModelBase::SetOnlineState(const std::wstring& state) {
    online_ = state == L"CommunicationSet" || state == L"GoingOnline" || state == L"GoingOffline" ||
              state == L"Online";
}
