#pragma once

class CActionEvent;
class CViewActivatedEvent;
class CViewRequestEvent;
class CBitEnumSetEvent;
class CComboBoxSetEvent;
class CTextDataSetEvent;
class CUIEventBase;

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
    // Kept free for kinds of event to come; no event calls them yet.
    virtual bool OnReserved1(CUIEventBase* event) = 0;
    virtual bool OnReserved2(CUIEventBase* event) = 0;
};
