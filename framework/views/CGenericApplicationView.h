#pragma once
#include "framework/views/CApplicationViewBase.h"
#include "resource.h"

// A view made from a layout description while the program runs: an empty dialog whose field controls come
// from the control factory and are placed by the layout manager the description names. Everything it does is
// the template's, which reflects the controls' notifications back to them.
class CGenericApplicationView : public CApplicationViewBase<CGenericApplicationView, IDD_GENERIC_VIEW> {};
