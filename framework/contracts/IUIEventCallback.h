#pragma once

class CActionEvent;
class CViewActivatedEvent;
class CViewRequestEvent;
class CBitEnumSetEvent;
class CComboBoxSetEvent;
class CTextDataSetEvent;

// One handler per kind of event; each answers whether it handled the event (double dispatch through
// CUIEventBase::Accept).
class IUIEventCallback {
public:
    virtual ~IUIEventCallback() = default;
    virtual bool OnAction(CActionEvent* event) = 0;
    virtual bool OnViewActivated(CViewActivatedEvent* event) = 0;
    virtual bool OnViewRequest(CViewRequestEvent* event) = 0;
    virtual bool OnBitEnumSet(CBitEnumSetEvent* event) = 0;
    virtual bool OnComboBoxSet(CComboBoxSetEvent* event) = 0;
    virtual bool OnTextDataSet(CTextDataSetEvent* event) = 0;
};
