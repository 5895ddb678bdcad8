#include "platform/chart/RadialScale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

namespace {

// Steps are one of these times a power of ten.
constexpr std::array<double, 5> kRoundSteps = {1.0, 2.0, 2.5, 5.0, 10.0};
// A quotient this close above a whole number is that number: 0.3 / 0.1 is not quite 3.
constexpr double kWholeTolerance = 1e-9;

}  // namespace

RadialScale RadialScale::Holding(double largest) noexcept {
    if (!std::isfinite(largest) || largest <= 0.0) {
        return RadialScale();
    }
    const double rawStep = largest / kMaxRings;
    // A negative power of ten is exact only as the inverse of a positive one: 1 / 10^7, not 10^-7.
    const double exponent = std::floor(std::log10(rawStep));
    const double decade = exponent < 0.0 ? 1.0 / std::pow(10.0, -exponent) : std::pow(10.0, exponent);
    // Near the ends of the double range no round step exists; the largest value itself is then the edge.
    const RadialScale plain(largest, rawStep, kMaxRings);
    if (!(decade > 0.0) || !std::isfinite(decade)) {
        return plain;
    }
    double step = decade * kRoundSteps.back();
    for (const double round : kRoundSteps) {
        if (decade * round >= rawStep * (1.0 - kWholeTolerance)) {
            step = decade * round;
            break;
        }
    }
    const int rings = std::clamp(static_cast<int>(std::ceil(largest / step - kWholeTolerance)), 1, kMaxRings);
    const double maximum = step * rings;
    if (!std::isfinite(maximum) || maximum < largest) {
        return plain;
    }
    return RadialScale(maximum, step, rings);
}

RadialScale RadialScale::Holding(std::span<const double> values) noexcept {
    double largest = 0.0;
    for (const double value : values) {
        if (std::isfinite(value)) {
            largest = std::max(largest, value);
        }
    }
    return Holding(largest);
}

double RadialScale::Fraction(double value) const noexcept {
    if (std::isnan(value) || value <= 0.0) {
        return 0.0;
    }
    if (value >= maximum_) {
        return 1.0;
    }
    return value / maximum_;
}

}  // namespace chart
