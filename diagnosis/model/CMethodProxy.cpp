#include "diagnosis/model/CMethodProxy.h"

#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/model/DtmDocuments.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/contracts/IActionArea.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/frame/DtmInterfaces.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"

namespace {

// Action ids that the edit model keeps while a method runs.
bool IsFrameAction(int id) {
    return (id >= kActionApply && id <= kActionGotoSegment) || (id >= kActionCompare && id <= kActionHex);
}

void FocusView(IUIController* controller, int viewId) {
    if (IApplicationView* view = controller->FindView(viewId)) {
        if (::IsWindow(view->GetHwnd())) {
            SetFocus(view->GetHwnd());
        }
    }
}

}  // namespace

void CMethodProxy::Init(IUIController* controller, IUnknown* businessObject) {
    controller_ = controller;
    method_ = QueryDtmInterface<IDtmUiMethod>(businessObject);
    running_ = 0;
}

VARIANT_BOOL CMethodProxy::StartMethod(const std::wstring& name) {
    if (running_ != 0 || starting_) {
        return VARIANT_FALSE;
    }
    if (!method_) {
        com::Throw(E_POINTER);
    }
    // The business object may push the first view, or even the end, before its start returns.
    starting_ = true;
    pendingView_.reset();
    endedWhileStarting_ = false;
    VARIANT_BOOL started = VARIANT_FALSE;
    const HRESULT code = method_->StartMethod(com::Bstr(progId_).Get(), com::Bstr(name).Get(), &started);
    starting_ = false;
    com::ThrowIfFailed(code);
    if (started != VARIANT_TRUE || endedWhileStarting_) {
        pendingView_.reset();
        return started;
    }
    running_ = 1;
    savedViewId_ = controller_->GetActiveViewId();
    savedNavigationHidden_ = controller_->IsNavigationAreaHidden();
    savedUserLevel_ = controller_->GetUserLevel();
    controller_->HideNavigationArea(true);
    if (IActionArea* actions = controller_->GetActionArea()) {
        actions->EnableAllButtons(false);
    }
    controller_->HideToolbar(true);
    if (pendingView_) {
        const std::wstring text = std::move(*pendingView_);
        pendingView_.reset();
        ShowOrAbort(text);
        return started;
    }
    controller_->ActivateView(0);
    return started;
}

bool CMethodProxy::OnUpdate(UpdateKind kind, const std::wstring& text) {
    switch (kind) {
        case UpdateKind::MethodView:
            if (running_ != 0) {
                ShowOrAbort(text);
            } else if (starting_) {
                pendingView_ = text;
            } else {
                ShowMethodView(text);
            }
            return true;
        case UpdateKind::MethodEnd:
            if (running_ != 0) {
                running_ = 0;
                Restore();
            } else if (starting_) {
                endedWhileStarting_ = true;
            }
            return true;
        case UpdateKind::SuppressedDuringMethod: return running_ != 0;
        case UpdateKind::MethodViewAlt:
        case UpdateKind::MethodEndAlt: return true;
        case UpdateKind::StateChanged:
            if (running_ != 0) {
                // A level the business object reports during the method is the one to return to, whichever
                // it is.
                const auto document = LoadXmlDocument(text);
                if (document) {
                    const std::wstring level = GetXPathValue(document.Get(), L"//@userLevel", L"");
                    if (!level.empty()) {
                        savedUserLevel_ = level;
                    }
                }
            }
            return false;
        default: return false;
    }
}

void CMethodProxy::ShowOrAbort(const std::wstring& text) {
    // The frame is in method mode with nothing else to press: a view that cannot be built ends the method
    // and gives the user the frame back.
    if (platform::DropErrors([&] { ShowMethodView(text); }) || running_ == 0) {
        return;
    }
    AbortAndRestore();
}

void CMethodProxy::AbortAndRestore() {
    if (running_ == 0) {
        return;
    }
    // The method is over for the user whatever the business object answers.
    platform::DropErrors([&] { Abort(); });
    running_ = 0;
    Restore();
}

bool CMethodProxy::ShowMethodView(const std::wstring& text) {
    const auto document = LoadXmlDocument(text);
    if (document) {
        document_ = document;
    }
    if (running_ == 0) {
        return false;
    }
    controller_->SetUserLevel(kMethodUserLevel);
    controller_->RefreshViewsEnableState();
    if (!document) {
        com::Throw(E_POINTER);
    }
    // A step that describes no view would leave the user nothing to press.
    com::Ptr<IXMLDOMNode> view;
    com::ThrowIfFailed(
        document_->selectSingleNode(com::Bstr(L"//ApplicationArea/GenericView").Get(), view.GetAddressOf()));
    if (!view) {
        com::Throw(E_INVALIDARG);
    }
    MarkMethodView(document_.Get());
    const std::wstring layout = DocumentText();
    controller_->ApplyLayoutDescription(layout);
    // A control whose data does not read keeps what it had; the view shows with the rest.
    platform::DropErrors([&] { controller_->ApplyViewData(kViewMethod, layout); });
    controller_->ActivateView(kViewMethod);
    FocusView(controller_, kViewMethod);
    return true;
}

void CMethodProxy::ShowAgain() {
    if (controller_ == nullptr) {
        return;
    }
    if (running_ == 0) {
        // A method that ended while the windows were gone leaves the frame's panes as its end does.
        controller_->HideNavigationArea(savedNavigationHidden_);
        controller_->HideToolbar(false);
        return;
    }
    controller_->HideNavigationArea(true);
    if (IActionArea* actions = controller_->GetActionArea()) {
        actions->EnableAllButtons(false);
    }
    controller_->HideToolbar(true);
    if (document_) {
        const std::wstring layout = DocumentText();
        controller_->ApplyLayoutDescription(layout);
        controller_->ApplyViewData(kViewMethod, layout);
        controller_->ActivateView(kViewMethod);
    }
}

void CMethodProxy::Restore() {
    controller_->SetUserLevel(savedUserLevel_);
    controller_->RefreshViewsEnableState();
    controller_->ActivateView(savedViewId_);
    controller_->HideNavigationArea(savedNavigationHidden_);
    if (IActionArea* actions = controller_->GetActionArea()) {
        actions->EnableAllButtons(true);
    }
    controller_->HideToolbar(false);
    FocusView(controller_, savedViewId_);
}

bool CMethodProxy::OnUIEvent(CUIEventBase* event) {
    if (controller_ == nullptr || controller_->GetActiveViewId() != kViewMethod || event == nullptr) {
        return false;
    }
    switch (event->GetType()) {
        case UIEventType::ComboBoxSet: {
            auto* combo = static_cast<CComboBoxSetEvent*>(event);
            const CChoice choice = combo->GetChoice();
            if (choice.IsEmpty()) {
                return false;
            }
            SetValue(combo->GetTag(), choice.GetTag());
            return true;
        }
        case UIEventType::Action: {
            auto* action = static_cast<CActionEvent*>(event);
            const std::wstring levelBefore = controller_->GetUserLevel();
            // Nothing in the step can be changed again before the business object has answered the press.
            controller_->SetUserLevel(kObserverLevel);
            controller_->RefreshViewsEnableState();
            if (IsFrameAction(action->GetActionId())) {
                return false;
            }
            if (!method_) {
                com::Throw(E_POINTER);
            }
            RecordMethodClick(document_.Get(), action->GetTag());
            // The business object may answer with the next view, the end, or the host's release before this
            // returns; the copy of the method interface keeps the call safe.
            const com::Ptr<IDtmUiMethod> method = method_;
            VARIANT_BOOL sent = VARIANT_FALSE;
            const HRESULT code = method->SendMethodData(com::Bstr(DocumentText()).Get(), &sent);
            if (FAILED(code)) {
                // No answer will come: the view takes input again before the error goes on.
                controller_->SetUserLevel(levelBefore);
                controller_->RefreshViewsEnableState();
                com::Throw(code);
            }
            return true;
        }
        case UIEventType::TextDataSet: {
            auto* set = static_cast<CTextDataSetEvent*>(event);
            if (set->IsValid()) {
                SetValue(set->GetTag(), set->GetValue());
            }
            return true;
        }
        case UIEventType::BitEnumSet: {
            auto* bits = static_cast<CBitEnumSetEvent*>(event);
            SetValue(bits->GetTag(),
                     std::to_wstring(static_cast<unsigned long>(static_cast<unsigned>(bits->GetValue()))));
            return true;
        }
        default: return false;
    }
}

void CMethodProxy::SetValue(const std::wstring& tag, const std::wstring& value) {
    EnterMethodValue(document_.Get(), tag, value);
}

std::wstring CMethodProxy::DocumentText() const {
    com::Bstr text;
    if (document_) {
        com::ThrowIfFailed(document_->get_xml(text.Out()));
    }
    return text.Str();
}

void CMethodProxy::Abort() {
    if (running_ == 0) {
        return;
    }
    running_ = 0;
    if (!method_) {
        com::Throw(E_POINTER);
    }
    VARIANT_BOOL aborted = VARIANT_FALSE;
    com::ThrowIfFailed(method_->AbortMethod(com::Bstr(L"").Get(), &aborted));
}
