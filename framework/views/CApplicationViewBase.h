#pragma once
#include "framework/views/CApplicationViewCore.h"

// The view template: binds a concrete view class to its dialog template IDD. All behaviour is the core's.
template <class T, UINT IDD>
class CApplicationViewBase : public CApplicationViewCore {
public:
    CApplicationViewBase() noexcept : CApplicationViewCore(IDD) {}
};
