#pragma once
#include "diagnosis/views/CQVXAppViewCore.h"

// Binds the device-view logic to the concrete view T, which gives it its window and controller.
template <class T>
class CQVXAppViewBase : public CQVXAppViewCore {
public:
    using CQVXAppViewCore::CQVXAppViewCore;

protected:
    HWND OuterWindow() override { return static_cast<T*>(this)->GetHwnd(); }
    IUIController* OuterController() override { return static_cast<T*>(this)->GetUIController(); }
};
