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
