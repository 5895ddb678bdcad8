/*
 * Checks the coverage rasteriser by painting black shapes on a small white canvas and reading back
 * how dark each pixel became. Shapes are gathered in the raster with its Add methods and reach the
 * picture when Paint blends them, after which the raster starts a new shape. Most cases are tables
 * of outlines with probes, and a probe names a pixel and the share of it that should be covered.
 * The expected shares come from plain geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/chart/CoverageRaster.h"

namespace {

using chart::Color;
using chart::CoverageRaster;
using chart::PointD;

// The cases count on this size, with 11 as the last row and column. A row takes 12 * 3 = 36 bytes,
// already a multiple of four; a side of 10 would need 30 and be padded to 32.
constexpr LONG kSide = 12;
// One step of the 8-bit channels, and what a disc made of sides or a slanted line may stray by.
constexpr double kStep = 1.0 / 255.0;
constexpr double kRoundTolerance = 0.03;

// A white picture on which shapes are painted black, so that each pixel's darkness is its cover.
class Canvas {
public:
    Canvas() : raster_(SIZE{kSide, kSide}), bits_(static_cast<std::size_t>(kStride) * kSide, 0xFF) {}

    CoverageRaster& Raster() { return raster_; }
    // With the opaque default, darkness equals cover. A lower alpha scales it: 128 darkens a fully
    // covered pixel by 128 / 255, about 0.502.
    void Paint(std::uint8_t alpha = Color::kOpaque) {
        raster_.Blend(Color::Rgb(0x000000, alpha), bits_.data(), kStride);
    }
    // Black on white keeps the three channels equal, so after the check one of them is enough. A
    // channel of 191 means a cover of 1 - 191 / 255, about 0.251.
    double Cover(int x, int y) const {
        const std::uint8_t* pixel =
            bits_.data() + static_cast<std::ptrdiff_t>(y) * kStride + std::ptrdiff_t{3} * x;
        EXPECT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2]) << "channels apart at " << x << "," << y;
        return 1.0 - pixel[0] / 255.0;
    }

private:
    // Rows of 24-bit pixels start on four bytes, as in a device-independent bitmap.
    static constexpr std::ptrdiff_t kStride = (std::ptrdiff_t{kSide} * 3 + 3) / 4 * 4;
    CoverageRaster raster_;
    std::vector<std::uint8_t> bits_;
};

// Corners run clockwise as seen on the screen, where y grows downwards.
std::vector<PointD> Box(double left, double top, double right, double bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Turns the direction of an outline round, to show that the cover does not depend on it.
std::vector<PointD> Reversed(std::vector<PointD> points) {
    return {points.rbegin(), points.rend()};
}

// Pixel x, y is the square from x to x + 1 and from y to y + 1, and cover is the share of that
// square, from 0 to 1.
struct Probe {
    int x;
    int y;
    double cover;
};

struct AreaCase {
    const char* what;
    std::vector<PointD> outline;
    std::vector<Probe> probes;
};

TEST(CoverageRasterTest, AreasCoverEachPixelByTheShareOfItInside) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // A box starting at 2.5, 2.5 covers half of pixel 2 each way, so its corner pixel gets 0.5 *
    // 0.5 = 0.25. The triangle's slanted side is the line x + y = 8, the diagonal of pixel 3, 4,
    // which gives 0.5. Without its NaN and infinite points, that outline is the plain square from
    // 2 to 6. At 1e308 the width of a box overflows a double, so the raster cannot simply subtract
    // the ends.
    const AreaCase cases[] = {
        {"square on the pixel grid", Box(2, 2, 6, 6), {{3, 3, 1.0}, {2, 5, 1.0}, {6, 3, 0.0}, {1, 1, 0.0}}},
        {"straight edge through the middle of a column", Box(2.5, 2, 6, 6), {{2, 3, 0.5}, {3, 3, 1.0}}},
        {"corner inside a pixel", Box(2.5, 2.5, 6, 6), {{2, 2, 0.25}, {2, 4, 0.5}, {4, 2, 0.5}}},
        {"thin sliver", Box(3.2, 1, 3.3, 9), {{3, 4, 0.1}, {2, 4, 0.0}, {4, 4, 0.0}}},
        {"slanted edge through pixel corners",
         {{0, 0}, {8, 0}, {0, 8}},
         {{1, 1, 1.0}, {3, 4, 0.5}, {4, 3, 0.5}, {6, 6, 0.0}}},
        {"the other way round", Reversed(Box(2.5, 2.5, 6, 6)), {{2, 2, 0.25}, {3, 3, 1.0}}},
        {"beyond the left and top edges", Box(-100, -100, 3.5, 3), {{0, 0, 1.0}, {3, 1, 0.5}, {4, 1, 0.0}}},
        {"beyond the right and bottom edges", Box(10.5, 11.5, 100, 100), {{10, 11, 0.25}, {11, 11, 0.5}}},
        {"far beyond every edge", Box(-1e308, -1e308, 1e308, 1e308), {{0, 0, 1.0}, {11, 11, 1.0}}},
        {"points that are no numbers are left out",
         {{2, 2}, {kNaN, 4}, {6, 2}, {6, 6}, {kInf, kInf}, {2, 6}},
         {{3, 3, 1.0}, {5, 5, 1.0}, {7, 4, 0.0}}},
        {"wholly outside", Box(20, 20, 30, 30), {{11, 11, 0.0}, {0, 0, 0.0}}},
        {"no area", {{2, 2}, {8, 8}}, {{4, 4, 0.0}, {5, 5, 0.0}}},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        canvas.Raster().AddPolygon(c.outline);
        canvas.Paint();
        for (const Probe& probe : c.probes) {
            // One step of tolerance, because the cover is read from 8-bit channels: 0.25 comes
            // back as about 0.251.
            EXPECT_NEAR(canvas.Cover(probe.x, probe.y), probe.cover, kStep) << probe.x << "," << probe.y;
        }
    }
}

TEST(CoverageRasterTest, ADiscCoversWhatItsCircleEncloses) {
    Canvas canvas;
    canvas.Raster().AddDisc(PointD{6.5, 6.5}, 4);
    canvas.Paint();
    double total = 0.0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            total += canvas.Cover(x, y);
        }
    }
    // The disc reaches from 2.5 to 10.5 both ways and so lies wholly on the canvas; its covers
    // therefore add up to the area of a circle of radius 4, about 50.27.
    EXPECT_NEAR(total, std::numbers::pi * 16, 0.05);
    EXPECT_NEAR(canvas.Cover(6, 6), 1.0, kStep);
    EXPECT_NEAR(canvas.Cover(6, 2), 0.49, kRoundTolerance);  // the top of the circle nearly halves its pixel
    EXPECT_NEAR(canvas.Cover(1, 1), 0.0, kStep);
}

// When closed is set, the last point is also joined to the first.
struct LineCase {
    const char* what;
    std::vector<PointD> points;
    bool closed;
    double width;
    std::vector<Probe> probes;
};

TEST(CoverageRasterTest, LinesCoverWhatLiesWithinHalfTheirWidth) {
    // A line reaches half its width to each side: at 4.25 it spans 3.75 to 4.75, a quarter of
    // column 3 and three quarters of column 4. On the slanted line, a pixel corner lies 0.707 from
    // the middle, 0.207 beyond the edge, so each of two corners loses 0.207 * 0.207 = 0.043 and
    // 0.914 remains. At the corner 2, 2 a width of 2 gives a quarter disc of radius 1, or pi / 4.
    const LineCase cases[] = {
        {"along the middle of a row",
         {{1, 3.5}, {7, 3.5}},
         false,
         1.0,
         {{3, 3, 1.0}, {3, 2, 0.0}, {3, 4, 0.0}}},
        {"on the border of two rows", {{1, 4}, {7, 4}}, false, 1.0, {{3, 3, 0.5}, {3, 4, 0.5}, {3, 5, 0.0}}},
        {"a quarter into a column", {{4.25, 1}, {4.25, 9}}, false, 1.0, {{3, 5, 0.25}, {4, 5, 0.75}}},
        {"flat ends", {{1, 3.5}, {7, 3.5}}, false, 1.0, {{1, 3, 1.0}, {6, 3, 1.0}, {7, 3, 0.0}, {0, 3, 0.0}}},
        {"three wide",
         {{1, 5.5}, {10, 5.5}},
         false,
         3.0,
         {{5, 4, 1.0}, {5, 6, 1.0}, {5, 3, 0.0}, {5, 7, 0.0}}},
        // Across a pixel's diagonal a line of width 1 leaves out two corners of it.
        {"slanted", {{1, 1}, {10, 10}}, false, 1.0, {{5, 5, 0.914}, {5, 6, 0.25}, {5, 7, 0.0}}},
        {"round outer corner of a closed outline",
         Box(2, 2, 8, 8),
         true,
         2.0,
         {{1, 1, std::numbers::pi / 4}, {4, 1, 1.0}, {4, 2, 1.0}, {4, 3, 0.0}, {0, 4, 0.0}}},
        {"too thin to show", {{1, 3.5}, {7, 3.5}}, false, 0.0, {{3, 3, 0.0}}},
        {"far beyond the picture", {{-1e308, 5.5}, {1e308, 5.5}}, false, 1.0, {{0, 5, 1.0}, {11, 5, 1.0}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        if (c.closed) {
            canvas.Raster().AddClosedStroke(c.points, c.width);
        } else {
            canvas.Raster().AddOpenStroke(c.points, c.width);
        }
        canvas.Paint();
        for (const Probe& probe : c.probes) {
            EXPECT_NEAR(canvas.Cover(probe.x, probe.y), probe.cover, kRoundTolerance)
                << probe.x << "," << probe.y;
        }
    }
}

TEST(CoverageRasterTest, PartsOfOneShapeCoverTheirOverlapOnceAndEachBlendStartsAfresh) {
    constexpr std::uint8_t kHalf = 128;
    // What one coat leaves, about 0.502. A pixel blended twice would show 1 - 0.498 * 0.498, about
    // 0.752, far outside the tolerance.
    const double single = kHalf / 255.0;
    {
        Canvas canvas;
        canvas.Raster().AddPolygon(Box(1, 1, 6, 6));
        // Shares the area from 4 to 6 with the first square, and pixel 5, 5 lies in it.
        canvas.Raster().AddPolygon(Box(4, 4, 9, 9));
        canvas.Paint(kHalf);
        EXPECT_NEAR(canvas.Cover(2, 2), single, kStep);
        EXPECT_NEAR(canvas.Cover(5, 5), single, kStep) << "the overlap counts twice";
    }
    {
        Canvas canvas;
        canvas.Raster().AddOpenStroke(std::vector<PointD>{{1, 5.5}, {11, 5.5}}, 1.0);
        canvas.Raster().AddOpenStroke(std::vector<PointD>{{5.5, 1}, {5.5, 11}}, 1.0);
        canvas.Paint(kHalf);
        EXPECT_NEAR(canvas.Cover(5, 5), single, kStep) << "the crossing counts twice";
        // A second coat is a shape of its own, and darkens what the first left.
        canvas.Raster().AddOpenStroke(std::vector<PointD>{{1, 5.5}, {11, 5.5}}, 1.0);
        canvas.Paint(kHalf);
        // Two steps of tolerance, because each of the two coats is rounded to 8 bits.
        EXPECT_NEAR(canvas.Cover(2, 5), 1.0 - (1.0 - single) * (1.0 - single), 2 * kStep);
        // Only the vertical line passes here, and it was not added again. Had the first Paint left
        // it in the raster, this pixel would be darker now.
        EXPECT_NEAR(canvas.Cover(5, 2), single, kStep);
    }
    Canvas canvas;
    canvas.Raster().AddPolygon(Box(1, 1, 6, 6));
    // A stroke is refused while the raster still holds a polygon that has not been blended.
    EXPECT_THROW(canvas.Raster().AddOpenStroke(std::vector<PointD>{{1, 5.5}, {11, 5.5}}, 1.0),
                 std::logic_error);
}

}  // namespace
