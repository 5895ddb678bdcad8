#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace chart {

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

// Where things go on a round plot: its spokes run clockwise from the top, one per quantity, and a value
// lies on its spoke at a fraction of the radius (0 the centre, 1 the edge).
class PolarGeometry {
public:
    // Points on the curve that stands for a shape over fewer than three spokes.
    static constexpr std::size_t kCurvePoints = 144;

    PolarGeometry(PointD centre, double radius, std::size_t spokes) noexcept
        : centre_(centre), radius_(radius), spokes_(spokes) {}

    PointD Centre() const noexcept { return centre_; }
    double Radius() const noexcept { return radius_; }
    std::size_t Spokes() const noexcept { return spokes_; }

    // Radians clockwise from the top.
    double SpokeAngle(std::size_t spoke) const noexcept;
    PointD At(double angle, double fraction) const noexcept;

    // The closed outline through one fraction per spoke (missing ones count 0); empty without spokes.
    // From three spokes on it is the polygon through them. Over one or two spokes a polygon has no area,
    // so the outline is a curve whose radius runs evenly with the angle from spoke to spoke: one quantity
    // draws a circle.
    std::vector<PointD> Outline(std::span<const double> fractions) const;
    // The same fraction all round: a grid ring, a circle when there are fewer than three spokes.
    std::vector<PointD> Ring(double fraction) const;

private:
    PointD centre_;
    double radius_;
    std::size_t spokes_;
};

}  // namespace chart
