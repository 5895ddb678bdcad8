#pragma once
#include <cstdint>
#include <limits>

#include "framework/controls/CValidatorBase.h"

// Signed whole numbers within inclusive bounds, optionally divisible by a positive step counted from 0.
class CValidatorNumericRange : public CValidatorBase {
public:
    CValidatorNumericRange(ITextResource* textResource,
                           std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                           std::int64_t max = std::numeric_limits<std::int64_t>::max(),
                           std::int64_t step = 0) noexcept
        : CValidatorBase(textResource), min_(min), max_(max), step_(step) {}
    bool Validate(std::wstring_view value) override;

private:
    std::int64_t min_;
    std::int64_t max_;
    std::int64_t step_;
};

// Unsigned whole numbers within inclusive bounds, optionally divisible by a non-zero step.
class CValidatorNumericRangeUnsigned : public CValidatorBase {
public:
    CValidatorNumericRangeUnsigned(ITextResource* textResource, std::uint64_t min = 0,
                                   std::uint64_t max = std::numeric_limits<std::uint64_t>::max(),
                                   std::uint64_t step = 0) noexcept
        : CValidatorBase(textResource), min_(min), max_(max), step_(step) {}
    bool Validate(std::wstring_view value) override;

private:
    std::uint64_t min_;
    std::uint64_t max_;
    std::uint64_t step_;
};

// Floating-point numbers within inclusive bounds; a value that does not compare is outside.
class CValidatorNumericRange_double : public CValidatorBase {
public:
    CValidatorNumericRange_double(ITextResource* textResource,
                                  double min = -std::numeric_limits<double>::infinity(),
                                  double max = std::numeric_limits<double>::infinity()) noexcept
        : CValidatorBase(textResource), min_(min), max_(max) {}
    bool Validate(std::wstring_view value) override;

private:
    double min_;
    double max_;
};
