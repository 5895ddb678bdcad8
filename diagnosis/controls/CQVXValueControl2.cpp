/*
 * Sets the label window's style to right-aligned, then hands the label to the base.
 */
#include "diagnosis/controls/CQVXValueControl2.h"

void CQVXValueControl2::SetLabel(const std::wstring& label) {
    if (::IsWindow(labelWindow_)) {
        SetWindowLongPtrW(labelWindow_, GWL_STYLE, GetWindowLongPtrW(labelWindow_, GWL_STYLE) | SS_RIGHT);
    }
    CQVXValueControl::SetLabel(label);
}
