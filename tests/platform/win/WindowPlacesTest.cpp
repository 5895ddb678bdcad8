/*
 * Checks, case by case, that a rectangle is brought within the limits for a window's corner and
 * sides, while a sound one passes unchanged.
 */
#include "platform/win/WindowPlaces.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(WindowPlacesTest, BoundedRectKeepsCornersAndSidesWithinWhatTheSystemHolds) {
    constexpr LONG kFar = win::kFarthestCorner;
    constexpr LONG kSide = win::kLargestWindowSide;
    struct Case {
        const char* what;
        RECT given;
        RECT expected;
    };
    // The extreme cases guard the arithmetic: INT_MAX - INT_MIN does not fit in a LONG, so a side
    // computed in that type would overflow. A rectangle moved in from too far keeps its size if
    // that is allowed: the last one is still 100 by 100 at the new corner.
    const Case cases[] = {
        {"a sound rectangle stays", {-20, 10, 780, 610}, {-20, 10, 780, 610}},
        {"an empty one stays", {5, 5, 5, 5}, {5, 5, 5, 5}},
        {"inside out is empty at its left and top", {100, 200, 50, 20}, {100, 200, 100, 200}},
        {"the whole range of int",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {-kFar, -kFar, -kFar + kSide, -kFar + kSide}},
        {"wholly inside out", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {kFar, kFar, kFar, kFar}},
        {"too wide at the origin", {0, 0, 40000, 300}, {0, 0, kSide, 300}},
        {"small at the far corner",
         {INT_MAX - 100, INT_MAX - 100, INT_MAX, INT_MAX},
         {kFar, kFar, kFar + 100, kFar + 100}},
    };
    for (const Case& c : cases) {
        const RECT bounded = win::BoundedRect(c.given);
        EXPECT_TRUE(EqualRect(&bounded, &c.expected)) << c.what << ": " << bounded.left << ", " << bounded.top
                                                      << ", " << bounded.right << ", " << bounded.bottom;
    }
}

}  // namespace
