/*
 * Checks how a largest value becomes a scale of evenly stepped rings, and how values then become
 * fractions of the radius between 0 and 1. Holding picks the step and maximum, and Fraction relies
 * on that maximum being finite and positive.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/chart/RadialScale.h"

namespace {

using chart::RadialScale;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(RadialScaleTest, TheEdgeIsARoundNumberOfRoundStepsThatHoldsTheLargestValue) {
    struct Case {
        double largest;
        double maximum;
        double step;
        int rings;
    };
    // For 120, six steps of 20 would be needed, so the step becomes 25 and five rings end at 125.
    // For 7 the step 2 gives four rings up to 8.
    const Case cases[] = {
        {120.0, 125.0, 25.0, 5}, {100.0, 100.0, 20.0, 5}, {101.0, 125.0, 25.0, 5},
        {7.0, 8.0, 2.0, 4},      {1.0, 1.0, 0.2, 5},      {0.3, 0.3, 0.1, 3},
        {0.5, 0.5, 0.1, 5},      {3e-7, 3e-7, 1e-7, 3},   {1e300, 1e300, 2e299, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        const RadialScale scale = RadialScale::Holding(c.largest);
        EXPECT_DOUBLE_EQ(scale.Maximum(), c.maximum);
        EXPECT_DOUBLE_EQ(scale.Step(), c.step);
        EXPECT_EQ(scale.Rings(), c.rings);
        // Checked apart from the near equality above, which would let a maximum pass that rounding
        // had left a hair below the value.
        EXPECT_GE(scale.Maximum(), c.largest);
    }
}

TEST(RadialScaleTest, NothingPositiveOrFiniteGivesZeroToOne) {
    // None of these can serve as a length, so the scale falls back to 0 to 1 instead of dividing
    // by zero or infinity.
    for (const double largest : {0.0, -5.0, -kInfinity, kInfinity, kNan}) {
        SCOPED_TRACE(largest);
        const RadialScale scale = RadialScale::Holding(largest);
        EXPECT_EQ(scale.Maximum(), 1.0);
        EXPECT_EQ(scale.Rings(), RadialScale::kMaxRings);
    }
}

TEST(RadialScaleTest, AtTheEndsOfTheDoubleRangeTheScaleStaysFiniteAndHoldsTheValue) {
    struct Case {
        double largest;
        bool edge;  // no round step holds it, so it is the edge itself
    };
    const Case cases[] = {
        {DBL_MAX, true}, {1.7e308, true}, {DBL_TRUE_MIN, true}, {DBL_MIN, true}, {7e-300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        const RadialScale scale = RadialScale::Holding(c.largest);
        EXPECT_TRUE(std::isfinite(scale.Maximum()));
        EXPECT_GE(scale.Maximum(), c.largest);
        // A positive value must not vanish to 0 through underflow, even when it is the smallest
        // double there is.
        EXPECT_GT(scale.Fraction(c.largest), 0.0);
        // Where the value is the edge its fraction is exactly 1; 7e-300 gets a round maximum above
        // it and stays below 1.
        EXPECT_EQ(scale.Fraction(c.largest) == 1.0, c.edge);
        EXPECT_GT(scale.Rings(), 0);
    }
}

TEST(RadialScaleTest, OnlyFiniteValuesSetTheScale) {
    // Infinity and NaN are passed over and -400 is no maximum, so 90 decides and is rounded up to
    // 100.
    const std::vector<double> values = {12.0, kInfinity, kNan, -400.0, 90.0};
    EXPECT_DOUBLE_EQ(RadialScale::Holding(values).Maximum(), 100.0);
    EXPECT_DOUBLE_EQ(RadialScale::Holding(std::vector<double>{}).Maximum(), 1.0);
}

TEST(RadialScaleTest, ValuesThatCannotGoOutwardsSitAtTheCentreAndInfinityAtTheEdge) {
    const RadialScale scale = RadialScale::Holding(120.0);
    // The maximum is 125, so 50 gives 0.4 and 120 gives 0.96. Anything beyond it, such as 1e300,
    // is held at 1 and is not drawn outside the plot.
    const std::pair<double, double> cases[] = {
        {50.0, 0.4}, {120.0, 0.96},    {125.0, 1.0},      {0.0, 0.0},   {-3.0, 0.0},
        {kNan, 0.0}, {kInfinity, 1.0}, {-kInfinity, 0.0}, {1e300, 1.0},
    };
    for (const auto& [value, fraction] : cases) {
        SCOPED_TRACE(value);
        EXPECT_DOUBLE_EQ(scale.Fraction(value), fraction);
    }
}

}  // namespace
