#pragma once
#include "diagnosis/controls/CQVXValueControl.h"

// The value control that the device control factory builds for a value row: its label is right-aligned.
class CQVXValueControl2 : public CQVXValueControl {
public:
    using CQVXValueControl::CQVXValueControl;

    void SetLabel(const std::wstring& label) override;
};
