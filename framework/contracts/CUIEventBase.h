#pragma once
#include <string>

#include "framework/contracts/IUIEventCallback.h"
#include "framework/contracts/UIEventType.h"

// A message from a control, an area or the controller to the edit model. Its raiser builds it on the
// stack, raises it through the controller and reads the handler's answer (the error text) afterwards.
class CUIEventBase {
public:
    explicit CUIEventBase(UIEventType type) noexcept : type_(type) {}
    virtual ~CUIEventBase() = default;
    CUIEventBase(const CUIEventBase&) = delete;
    CUIEventBase& operator=(const CUIEventBase&) = delete;

    // Calls the one handler of the event's kind and answers its result.
    virtual bool Accept(IUIEventCallback* callback) = 0;

    UIEventType GetType() const noexcept { return type_; }
    void SetErrorText(const std::wstring& text) {
        error_ = true;
        errorText_ = text;
    }
    // The handler's error text, or the empty text when it set none.
    std::wstring GetErrorText() const { return error_ ? errorText_ : std::wstring(); }
    bool HasError() const noexcept { return error_; }

private:
    UIEventType type_;
    bool error_ = false;
    std::wstring errorText_;
};
