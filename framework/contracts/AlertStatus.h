#pragma once

// Alert bits of a value or a block, as the business object reports them.
namespace AlertStatus {
constexpr unsigned long kPreLow = 0x01;
constexpr unsigned long kLow = 0x02;
constexpr unsigned long kPreHigh = 0x04;
constexpr unsigned long kHigh = 0x08;
constexpr unsigned long kFailure = 0x10;
constexpr unsigned long kPreAlertBits = kPreLow | kPreHigh;
constexpr unsigned long kAlertBits = kLow | kHigh;
}  // namespace AlertStatus

#include "framework/contracts/ControlStatus.h"

// The one mapping from alert bits to a status level: alert bits before pre-alert bits. Navigation entries
// also know the failure bit, which wins over both.
constexpr ControlStatus AlertLevel(unsigned long bits) noexcept {
    if ((bits & AlertStatus::kAlertBits) != 0) {
        return kStatusAlert;
    }
    if ((bits & AlertStatus::kPreAlertBits) != 0) {
        return kStatusPreAlert;
    }
    return kStatusNormal;
}

constexpr ControlStatus AlertLevelWithFailure(unsigned long bits) noexcept {
    return (bits & AlertStatus::kFailure) != 0 ? kStatusFailure : AlertLevel(bits);
}
