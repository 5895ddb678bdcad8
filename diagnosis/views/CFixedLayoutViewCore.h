#pragma once
#include "framework/views/CApplicationViewCore.h"

// What the home and self-test views share: a dialog of fixed items, no page. The dialog as laid out is the
// scroll range, so a view smaller than it scrolls; every size change repaints the whole view.
class CFixedLayoutViewCore : public CApplicationViewCore {
public:
    using CApplicationViewCore::CApplicationViewCore;

protected:
    // Makes the client area as the dialog was laid out the scroll range.
    void ScrollOverDialog();
    win::Result OnMessage(const win::Message& message) override;
};

// Binds a fixed-layout view class T to its dialog template IDD.
template <class T, UINT IDD>
class CFixedLayoutView : public CFixedLayoutViewCore {
public:
    static constexpr UINT kTemplateId = IDD;
    CFixedLayoutView() noexcept : CFixedLayoutViewCore(IDD) {}
};
