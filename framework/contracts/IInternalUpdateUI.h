#pragma once
#include <string>

#include "framework/contracts/UpdateKind.h"

// Receives every pushed update: the frame areas and the edit model.
class IInternalUpdateUI {
public:
    virtual ~IInternalUpdateUI() = default;
    virtual void UpdateUI(UpdateKind kind, const std::wstring& text) = 0;
};
