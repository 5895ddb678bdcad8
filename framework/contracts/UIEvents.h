#pragma once
// The kinds of UI event: for each an abstract class that handlers read, and the implementation that
// raisers build.

#include <string>

#include "framework/contracts/CChoice.h"
#include "framework/contracts/CUIEventBase.h"

// Asks the edit model for a value; no handler answers it.
class CTextDataGetEvent : public CUIEventBase {
public:
    using CUIEventBase::CUIEventBase;
    virtual int GetViewId() const = 0;
    virtual int GetControlId() const = 0;
    virtual std::wstring GetTag() const = 0;
    virtual std::wstring GetValue() const = 0;
    virtual void SetValue(const std::wstring& value) = 0;
    virtual std::wstring GetUnit() const = 0;
    virtual void SetUnit(const std::wstring& unit) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void MarkValueAsOriginal() = 0;
    virtual bool IsValueOriginal() const = 0;
};

class CTextDataGetEventImpl final : public CTextDataGetEvent {
public:
    CTextDataGetEventImpl(int viewId, int controlId, std::wstring tag)
        : CTextDataGetEvent(UIEventType::TextDataGet),
          viewId_(viewId),
          controlId_(controlId),
          tag_(std::move(tag)) {}
    bool Accept(IUIEventCallback*) override { return false; }
    int GetViewId() const override { return viewId_; }
    int GetControlId() const override { return controlId_; }
    std::wstring GetTag() const override { return tag_; }
    std::wstring GetValue() const override { return value_; }
    void SetValue(const std::wstring& value) override { value_ = value; }
    std::wstring GetUnit() const override { return unit_; }
    void SetUnit(const std::wstring& unit) override { unit_ = unit; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool IsEnabled() const override { return enabled_; }
    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    bool IsReadOnly() const override { return readOnly_; }
    void MarkValueAsOriginal() override { original_ = true; }
    bool IsValueOriginal() const override { return original_; }

private:
    int viewId_;
    int controlId_;
    std::wstring tag_;
    std::wstring value_;
    std::wstring unit_;
    bool enabled_ = true;
    bool readOnly_ = false;
    bool original_ = false;
};

// A text the user committed in a control, with its validator's verdict.
class CTextDataSetEvent : public CUIEventBase {
public:
    using CUIEventBase::CUIEventBase;
    virtual int GetViewId() const = 0;
    virtual int GetControlId() const = 0;
    virtual std::wstring GetTag() const = 0;
    virtual std::wstring GetValue() const = 0;
    virtual bool IsValid() const = 0;
};

class CTextDataSetEventImpl final : public CTextDataSetEvent {
public:
    CTextDataSetEventImpl(int viewId, int controlId, std::wstring tag, std::wstring value, bool valid)
        : CTextDataSetEvent(UIEventType::TextDataSet),
          viewId_(viewId),
          controlId_(controlId),
          tag_(std::move(tag)),
          value_(std::move(value)),
          valid_(valid) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnTextDataSet(this); }
    int GetViewId() const override { return viewId_; }
    int GetControlId() const override { return controlId_; }
    std::wstring GetTag() const override { return tag_; }
    std::wstring GetValue() const override { return value_; }
    bool IsValid() const override { return valid_; }

private:
    int viewId_;
    int controlId_;
    std::wstring tag_;
    std::wstring value_;
    bool valid_;
};

// A button, tool-bar entry or command was pressed.
class CActionEvent : public CUIEventBase {
public:
    using CUIEventBase::CUIEventBase;
    virtual int GetActionId() const = 0;
    virtual ActionCheckState GetCheckState() const = 0;
    virtual void SetCheckState(ActionCheckState state) = 0;
    virtual std::wstring GetTag() const = 0;
};

class CActionEventImpl final : public CActionEvent {
public:
    explicit CActionEventImpl(int actionId) : CActionEvent(UIEventType::Action), actionId_(actionId) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnAction(this); }
    int GetActionId() const override { return actionId_; }
    ActionCheckState GetCheckState() const override { return checkState_; }
    void SetCheckState(ActionCheckState state) override { checkState_ = state; }
    std::wstring GetTag() const override { return tag_; }
    void SetTag(const std::wstring& tag) { tag_ = tag; }

private:
    int actionId_;
    ActionCheckState checkState_ = ActionCheckState::NotCheckable;
    std::wstring tag_;
};

// The controller asks the edit model to create a view it does not hold.
class CViewRequestEvent : public CUIEventBase {
public:
    using CUIEventBase::CUIEventBase;
    virtual int GetViewId() const = 0;
};

class CViewRequestEventImpl final : public CViewRequestEvent {
public:
    explicit CViewRequestEventImpl(int viewId)
        : CViewRequestEvent(UIEventType::ViewRequest), viewId_(viewId) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnViewRequest(this); }
    int GetViewId() const override { return viewId_; }

private:
    int viewId_;
};

// An entry chosen from a drop-down list; the event keeps its own copy of it.
class CComboBoxSetEvent : public CUIEventBase {
public:
    using CUIEventBase::CUIEventBase;
    virtual int GetViewId() const = 0;
    virtual int GetControlId() const = 0;
    virtual std::wstring GetTag() const = 0;
    virtual CChoice GetChoice() const = 0;
    virtual int GetSelectedIndex() const = 0;
};

class CComboBoxSetEventImpl final : public CComboBoxSetEvent {
public:
    CComboBoxSetEventImpl(int viewId, int controlId, std::wstring tag, const CChoice& choice, int index)
        : CComboBoxSetEvent(UIEventType::ComboBoxSet),
          viewId_(viewId),
          controlId_(controlId),
          tag_(std::move(tag)),
          choice_(choice),
          index_(index) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnComboBoxSet(this); }
    int GetViewId() const override { return viewId_; }
    int GetControlId() const override { return controlId_; }
    std::wstring GetTag() const override { return tag_; }
    CChoice GetChoice() const override { return choice_; }
    int GetSelectedIndex() const override { return index_; }

private:
    int viewId_;
    int controlId_;
    std::wstring tag_;
    CChoice choice_;
    int index_;
};

// A new bit mask from a bit control, with its validator's verdict.
class CBitEnumSetEvent : public CUIEventBase {
public:
    using CUIEventBase::CUIEventBase;
    virtual int GetViewId() const = 0;
    virtual int GetControlId() const = 0;
    virtual std::wstring GetTag() const = 0;
    virtual int GetValue() const = 0;
    virtual bool IsValid() const = 0;
};

class CBitEnumSetEventImpl final : public CBitEnumSetEvent {
public:
    CBitEnumSetEventImpl(int viewId, int controlId, std::wstring tag, int value, bool valid)
        : CBitEnumSetEvent(UIEventType::BitEnumSet),
          viewId_(viewId),
          controlId_(controlId),
          tag_(std::move(tag)),
          value_(value),
          valid_(valid) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnBitEnumSet(this); }
    int GetViewId() const override { return viewId_; }
    int GetControlId() const override { return controlId_; }
    std::wstring GetTag() const override { return tag_; }
    int GetValue() const override { return value_; }
    bool IsValid() const override { return valid_; }

private:
    int viewId_;
    int controlId_;
    std::wstring tag_;
    int value_;
    bool valid_;
};

// A view (or tab page) became the visible one.
class CViewActivatedEvent : public CUIEventBase {
public:
    using CUIEventBase::CUIEventBase;
    virtual int GetViewId() const = 0;
};

class CViewActivatedEventImpl final : public CViewActivatedEvent {
public:
    explicit CViewActivatedEventImpl(int viewId)
        : CViewActivatedEvent(UIEventType::ViewActivated), viewId_(viewId) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnViewActivated(this); }
    int GetViewId() const override { return viewId_; }

private:
    int viewId_;
};
