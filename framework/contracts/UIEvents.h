#pragma once
// The kinds of UI event: for each an abstract class that handlers read, and the implementation that
// raisers build.

#include <string>
#include <utility>

#include "framework/contracts/CChoice.h"
#include "framework/contracts/CUIEventBase.h"

// An event about one view: the view id, first of the accessors of its kinds.
class CViewEvent : public CUIEventBase {
public:
    CViewEvent(UIEventType type, int viewId) noexcept : CUIEventBase(type), viewId_(viewId) {}
    virtual int GetViewId() const { return viewId_; }

private:
    int viewId_;
};

// An event raised by a field control: its view, its id and its tag (the parameter key), first of the
// accessors of its kinds.
class CControlEvent : public CUIEventBase {
public:
    CControlEvent(UIEventType type, int viewId, int controlId, std::wstring tag)
        : CUIEventBase(type), viewId_(viewId), controlId_(controlId), tag_(std::move(tag)) {}
    virtual int GetViewId() const { return viewId_; }
    virtual int GetControlId() const { return controlId_; }
    virtual std::wstring GetTag() const { return tag_; }

private:
    int viewId_;
    int controlId_;
    std::wstring tag_;
};

// Asks the edit model for a value; no handler answers it.
class CTextDataGetEvent : public CControlEvent {
public:
    using CControlEvent::CControlEvent;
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
        : CTextDataGetEvent(UIEventType::TextDataGet, viewId, controlId, std::move(tag)) {}
    bool Accept(IUIEventCallback*) override { return false; }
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
    std::wstring value_;
    std::wstring unit_;
    bool enabled_ = true;
    bool readOnly_ = false;
    bool original_ = false;
};

// A text the user committed in a control, with its validator's verdict.
class CTextDataSetEvent : public CControlEvent {
public:
    using CControlEvent::CControlEvent;
    virtual std::wstring GetValue() const = 0;
    virtual bool IsValid() const = 0;
};

class CTextDataSetEventImpl final : public CTextDataSetEvent {
public:
    CTextDataSetEventImpl(int viewId, int controlId, std::wstring tag, std::wstring value, bool valid)
        : CTextDataSetEvent(UIEventType::TextDataSet, viewId, controlId, std::move(tag)),
          value_(std::move(value)),
          valid_(valid) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnTextDataSet(this); }
    std::wstring GetValue() const override { return value_; }
    bool IsValid() const override { return valid_; }

private:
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
class CViewRequestEvent : public CViewEvent {
public:
    using CViewEvent::CViewEvent;
};

class CViewRequestEventImpl final : public CViewRequestEvent {
public:
    explicit CViewRequestEventImpl(int viewId) : CViewRequestEvent(UIEventType::ViewRequest, viewId) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnViewRequest(this); }
};

// An entry chosen from a drop-down list; the event keeps its own copy of it.
class CComboBoxSetEvent : public CControlEvent {
public:
    using CControlEvent::CControlEvent;
    virtual CChoice GetChoice() const = 0;
    virtual int GetSelectedIndex() const = 0;
};

class CComboBoxSetEventImpl final : public CComboBoxSetEvent {
public:
    CComboBoxSetEventImpl(int viewId, int controlId, std::wstring tag, const CChoice& choice, int index)
        : CComboBoxSetEvent(UIEventType::ComboBoxSet, viewId, controlId, std::move(tag)),
          choice_(choice),
          index_(index) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnComboBoxSet(this); }
    CChoice GetChoice() const override { return choice_; }
    int GetSelectedIndex() const override { return index_; }

private:
    CChoice choice_;
    int index_;
};

// A new bit mask from a bit control, with its validator's verdict.
class CBitEnumSetEvent : public CControlEvent {
public:
    using CControlEvent::CControlEvent;
    virtual int GetValue() const = 0;
    virtual bool IsValid() const = 0;
};

class CBitEnumSetEventImpl final : public CBitEnumSetEvent {
public:
    CBitEnumSetEventImpl(int viewId, int controlId, std::wstring tag, int value, bool valid)
        : CBitEnumSetEvent(UIEventType::BitEnumSet, viewId, controlId, std::move(tag)),
          value_(value),
          valid_(valid) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnBitEnumSet(this); }
    int GetValue() const override { return value_; }
    bool IsValid() const override { return valid_; }

private:
    int value_;
    bool valid_;
};

// A view (or tab page) became the visible one.
class CViewActivatedEvent : public CViewEvent {
public:
    using CViewEvent::CViewEvent;
};

class CViewActivatedEventImpl final : public CViewActivatedEvent {
public:
    explicit CViewActivatedEventImpl(int viewId) : CViewActivatedEvent(UIEventType::ViewActivated, viewId) {}
    bool Accept(IUIEventCallback* callback) override { return callback->OnViewActivated(this); }
};
