/*
 * Turns angles and fractions of the radius into points, and builds the closed outlines of shapes
 * and grid rings from them. From three spokes on an outline has one corner per spoke; with one or
 * two it is a sampled curve. The first point is not repeated at the end, so the drawing code has
 * to close the shape.
 */
#include "platform/chart/PolarGeometry.h"

#include <cmath>
#include <numbers>

namespace chart {

namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;
// Below this many spokes a polygon through them encloses nothing.
constexpr std::size_t kPolygonSpokes = 3;

// A closed curve around the centre whose fraction of the radius is fractionAt(angle).
template <class FractionAt>
std::vector<PointD> Curve(const PolarGeometry& geometry, FractionAt fractionAt) {
    std::vector<PointD> points;
    points.reserve(PolarGeometry::kCurvePoints);
    for (std::size_t i = 0; i < PolarGeometry::kCurvePoints; ++i) {
        const double angle = kFullTurn * static_cast<double>(i) / PolarGeometry::kCurvePoints;
        points.push_back(geometry.At(angle, fractionAt(angle)));
    }
    return points;
}

}  // namespace

double PolarGeometry::SpokeAngle(std::size_t spoke) const noexcept {
    return spokes_ == 0 ? 0.0 : kFullTurn * static_cast<double>(spoke) / static_cast<double>(spokes_);
}

PointD PolarGeometry::At(double angle, double fraction) const noexcept {
    const double distance = radius_ * fraction;
    // Subtracting the cosine fits a y axis that grows downwards: angle 0 lies straight above the
    // centre, a quarter turn straight to its right.
    return PointD{centre_.x + distance * std::sin(angle), centre_.y - distance * std::cos(angle)};
}

std::vector<PointD> PolarGeometry::Outline(std::span<const double> fractions) const {
    const auto fractionOf = [&](std::size_t spoke) {
        return spoke < fractions.size() ? fractions[spoke] : 0.0;
    };
    if (spokes_ == 0) {
        return {};
    }
    if (spokes_ < kPolygonSpokes) {
        return Curve(*this, [&](double angle) {
            if (spokes_ == 1) {
                return fractionOf(0);
            }
            // From the first spoke (top) to the second (bottom) and back, on either side.
            const double along =
                angle <= std::numbers::pi ? angle / std::numbers::pi : (kFullTurn - angle) / std::numbers::pi;
            // With fractions 1.0 and 0.5, a quarter turn gives along = 0.5 and so 0.75; three
            // quarters of a turn gives the same, which mirrors the shape left and right.
            return fractionOf(0) + (fractionOf(1) - fractionOf(0)) * along;
        });
    }
    std::vector<PointD> points;
    points.reserve(spokes_);
    for (std::size_t spoke = 0; spoke < spokes_; ++spoke) {
        points.push_back(At(SpokeAngle(spoke), fractionOf(spoke)));
    }
    return points;
}

std::vector<PointD> PolarGeometry::Ring(double fraction) const {
    // Without spokes this still gives a circle, where Outline would return nothing.
    if (spokes_ < kPolygonSpokes) {
        return Curve(*this, [fraction](double) { return fraction; });
    }
    return Outline(std::vector<double>(spokes_, fraction));
}

}  // namespace chart
