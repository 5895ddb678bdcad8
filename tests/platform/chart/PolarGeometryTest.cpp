/*
 * Checks how fractions of a radius become points around a centre, using one fixed circle whose
 * expected coordinates can be worked out by hand. The spoke count decides the shape: no outline
 * for none, a dense curve for one or two, and one corner per spoke from three on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/chart/PolarGeometry.h"

namespace {

using chart::PointD;
using chart::PolarGeometry;

constexpr double kTolerance = 1e-9;
constexpr PointD kCentre{200.0, 150.0};
constexpr double kRadius = 100.0;

void ExpectPoint(PointD actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, kTolerance);
    EXPECT_NEAR(actual.y, y, kTolerance);
}

double DistanceFromCentre(PointD point) {
    return std::hypot(point.x - kCentre.x, point.y - kCentre.y);
}

TEST(PolarGeometryTest, SpokesRunClockwiseFromTheTop) {
    const PolarGeometry geometry(kCentre, kRadius, 4);
    const double quarter = std::numbers::pi / 2;
    for (std::size_t spoke = 0; spoke < 4; ++spoke) {
        EXPECT_NEAR(geometry.SpokeAngle(spoke), quarter * spoke, kTolerance);
    }
    // Up means a smaller y: the full radius of 100 takes the centre's 150 to 50. The other three
    // points follow clockwise.
    ExpectPoint(geometry.At(0.0, 1.0), 200.0, 50.0);            // up
    ExpectPoint(geometry.At(quarter, 0.5), 250.0, 150.0);       // right
    ExpectPoint(geometry.At(2 * quarter, 0.25), 200.0, 175.0);  // down
    ExpectPoint(geometry.At(3 * quarter, 1.0), 100.0, 150.0);   // left
    // Without spokes a full turn cannot be divided among them, so the angle is a plain 0.
    EXPECT_EQ(PolarGeometry(kCentre, kRadius, 0).SpokeAngle(0), 0.0);
}

TEST(PolarGeometryTest, FromThreeSpokesAnOutlineIsThePolygonThroughTheValues) {
    const PolarGeometry geometry(kCentre, kRadius, 3);
    const std::vector<double> fractions = {1.0, 0.5};  // the third is missing and counts 0
    const std::vector<PointD> outline = geometry.Outline(fractions);
    ASSERT_EQ(outline.size(), 3u);
    ExpectPoint(outline[0], 200.0, 50.0);
    // The second spoke stands at 120 degrees, so a fraction of 0.5 ends 43.3 to the right of the
    // centre and 25 below it, at about (243.3, 175).
    ExpectPoint(outline[1], 200.0 + 50.0 * std::sin(2 * std::numbers::pi / 3),
                150.0 - 50.0 * std::cos(2 * std::numbers::pi / 3));
    // A fraction of 0 is the centre itself; the missing value still takes up its corner, so the
    // outline keeps one point per spoke.
    ExpectPoint(outline[2], 200.0, 150.0);
    const std::vector<PointD> ring = PolarGeometry(kCentre, kRadius, 30).Ring(0.5);
    ASSERT_EQ(ring.size(), 30u);
    for (const PointD& point : ring) {
        EXPECT_NEAR(DistanceFromCentre(point), 50.0, kTolerance);
    }
}

TEST(PolarGeometryTest, OneQuantityDrawsACircleAndTwoACurveThroughBothValues) {
    const std::vector<PointD> circle = PolarGeometry(kCentre, kRadius, 1).Outline(std::vector<double>{0.4});
    ASSERT_EQ(circle.size(), PolarGeometry::kCurvePoints);
    for (const PointD& point : circle) {
        EXPECT_NEAR(DistanceFromCentre(point), 40.0, kTolerance);
    }
    // Between the two spokes the fraction passes through the mean, 0.5, which puts the sides 50
    // from the centre. The ends are 20 above and 80 below it. The quarter indices meet these
    // points exactly only if kCurvePoints divides by four.
    const std::vector<PointD> curve =
        PolarGeometry(kCentre, kRadius, 2).Outline(std::vector<double>{0.2, 0.8});
    ASSERT_EQ(curve.size(), PolarGeometry::kCurvePoints);
    ExpectPoint(curve.front(), 200.0, 130.0);                               // top, first value
    ExpectPoint(curve[PolarGeometry::kCurvePoints / 2], 200.0, 230.0);      // bottom, second value
    ExpectPoint(curve[PolarGeometry::kCurvePoints / 4], 250.0, 150.0);      // halfway on the right
    ExpectPoint(curve[PolarGeometry::kCurvePoints * 3 / 4], 150.0, 150.0);  // and on the left
}

TEST(PolarGeometryTest, WithoutSpokesThereIsNoOutlineButTheRingsAreCircles) {
    const PolarGeometry geometry(kCentre, kRadius, 0);
    // A value without a spoke to sit on is ignored.
    EXPECT_TRUE(geometry.Outline(std::vector<double>{1.0}).empty());
    const std::vector<PointD> rim = geometry.Ring(1.0);
    ASSERT_EQ(rim.size(), PolarGeometry::kCurvePoints);
    for (const PointD& point : rim) {
        EXPECT_NEAR(DistanceFromCentre(point), kRadius, kTolerance);
    }
}

}  // namespace
