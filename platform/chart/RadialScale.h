#pragma once
#include <span>

namespace chart {

// The values from the centre (0) to the plot's edge, divided into rings at a round step. The edge is the
// smallest whole number of steps that holds the largest finite value.
class RadialScale {
public:
    // At most this many rings, so that the grid stays quiet.
    static constexpr int kMaxRings = 5;

    // The scale of 0 to 1 in five rings, for charts with nothing positive to show.
    RadialScale() noexcept = default;
    static RadialScale Holding(double largest) noexcept;
    static RadialScale Holding(std::span<const double> values) noexcept;

    double Maximum() const noexcept { return maximum_; }
    double Step() const noexcept { return step_; }
    int Rings() const noexcept { return rings_; }

    // Where a value lies between the centre (0) and the edge (1). The centre takes what cannot be shown
    // outwards (negatives, NaN, minus infinity); the edge takes plus infinity.
    double Fraction(double value) const noexcept;

private:
    RadialScale(double maximum, double step, int rings) noexcept
        : maximum_(maximum), step_(step), rings_(rings) {}

    double maximum_ = 1.0;
    double step_ = 0.2;
    int rings_ = kMaxRings;
};

}  // namespace chart
