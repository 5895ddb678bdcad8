#pragma once
#include <optional>
#include <string>

#include "DtmUiInterfaces.h"
#include "framework/contracts/UpdateKind.h"
#include "framework/contracts/UserLevel.h"
#include "framework/support/Msxml.h"
#include "platform/com/Object.h"

class CUIEventBase;
class IUIController;

// Runs an interactive DTM method. For its duration the frame shows only the business object's steps, as the
// generated view 999999: no tree, no tool bar, no action button to press. A press in a step returns the
// step's document to the business object with what the user entered.
class CMethodProxy {
public:
    static constexpr wchar_t kMethodUserLevel[] = L"PlanningEngineer";

    CMethodProxy() = default;
    virtual ~CMethodProxy() = default;
    CMethodProxy(const CMethodProxy&) = delete;
    CMethodProxy& operator=(const CMethodProxy&) = delete;

    void Init(IUIController* controller, IUnknown* businessObject);
    void SetProgId(const std::wstring& progId) { progId_ = progId; }
    int IsRunning() const noexcept { return running_; }
    VARIANT_BOOL StartMethod(const std::wstring& name);
    // Answers whether the update was the runner's.
    bool OnUpdate(UpdateKind kind, const std::wstring& text);
    // Answers whether the event was the method view's and is handled.
    bool OnUIEvent(CUIEventBase* event);
    // Aborts a running method without giving the frame back: the control is letting go.
    void Abort();
    // Aborts a running method and gives the user the frame back, as the method's end does.
    void AbortAndRestore();
    // After the frame's windows were built again: a running method hides the frame's panes again and shows
    // its last view; one that ended meanwhile leaves them shown.
    void ShowAgain();

private:
    bool ShowMethodView(const std::wstring& text);
    // Shows the method view, or aborts the method and restores the frame when it cannot be built.
    void ShowOrAbort(const std::wstring& text);
    void Restore();
    void SetValue(const std::wstring& tag, const std::wstring& value);
    std::wstring DocumentText() const;

    IUIController* controller_ = nullptr;
    com::Ptr<IDtmUiMethod> method_;
    int running_ = 0;
    // While the business object's StartMethod runs: what it pushed before answering.
    bool starting_ = false;
    std::optional<std::wstring> pendingView_;
    bool endedWhileStarting_ = false;
    com::Ptr<IXMLDOMDocument2> document_;
    int savedViewId_ = 0;
    bool savedNavigationHidden_ = false;
    std::wstring progId_;
    // The level to restore at the end: the one in force at the start, or the business object's since.
    std::wstring savedUserLevel_;
};
