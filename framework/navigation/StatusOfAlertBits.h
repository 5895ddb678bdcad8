#pragma once
#include "framework/contracts/AlertStatus.h"
#include "framework/contracts/ControlStatus.h"

// The one level that a set of alert bits shows: a failure outranks an alert, an alert a pre-alert.
constexpr ControlStatus StatusOfAlertBits(unsigned long bits) noexcept {
    if ((bits & AlertStatus::kFailure) != 0) {
        return kStatusFailure;
    }
    if ((bits & AlertStatus::kAlertBits) != 0) {
        return kStatusAlert;
    }
    if ((bits & AlertStatus::kPreAlertBits) != 0) {
        return kStatusPreAlert;
    }
    return kStatusNormal;
}
