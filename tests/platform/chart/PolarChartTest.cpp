/*
 * Draws polar charts into bitmaps and checks single pixels against the colours that the chart's
 * own layout predicts for them. BandChart stacks filled areas and one line, Layout gives the
 * centre, radius, scale and label boxes, and Ray turns a value into the pixel where a polygon edge
 * is expected. Layout and Render have to be asked with the same size, because the sample points
 * come from the one and the pixels from the other. Further tests go through degenerate values and
 * sizes, count the GDI objects that remain, and write pictures for a person to look at.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/chart/PolarChart.h"
#include "tests/platform/chart/ChartImages.h"
#include "tests/support/GdiObjects.h"

namespace {

using chart::Color;
using chart::PolarChart;
using chart::PolarLayer;
using chart::PolarLayout;
using testing_support::Pixels;
using testing_support::Rgb;

constexpr std::uint32_t kYellow = 0xFFEC05;
constexpr std::uint32_t kBlue = 0x3F92E1;
constexpr std::uint32_t kGreen = 0x99FF99;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// The largest distance at which two colours still count as the same. The search for stray pixels
// uses it the other way round: what lies further than this from white counts as drawn.
constexpr int kSameColour = 3;

// The limits have to rise from low to ring, since BandChart paints the largest area first and each
// later one covers its middle. With these defaults 0 to 20 is yellow, 20 to 40 blue, 40 to 80
// green, 80 to 90 blue and 90 to 120 yellow.
struct Bands {
    double low = 20;
    double preLow = 40;
    double value = 60;
    double preHigh = 80;
    double high = 90;
    double ring = 120;
};

// Gives every spoke the same value, so the area is regular and Ray can predict where its edges
// run. Fill and line share one colour, so the line does not show up as a band of its own.
PolarLayer Area(std::size_t count, double value, std::uint32_t rgb) {
    return PolarLayer{std::vector<double>(count, value), Color::Rgb(rgb), Color::Rgb(rgb), 3.0F};
}

// Limits as bands from the outside in, the value as a line above them all.
PolarChart BandChart(std::vector<std::wstring> names, const Bands& bands = {}) {
    // Taken before the names are moved into the chart, because afterwards their size can no longer
    // be relied on and each layer needs one value per name.
    const std::size_t count = names.size();
    PolarChart chart;
    chart.SetQuantities(std::move(names));
    chart.AddLayer(Area(count, bands.ring, kYellow));
    chart.AddLayer(Area(count, bands.high, kBlue));
    chart.AddLayer(Area(count, bands.preHigh, kGreen));
    chart.AddLayer(Area(count, bands.preLow, kBlue));
    chart.AddLayer(Area(count, bands.low, kYellow));
    // Without a fill the line leaves the bands inside it visible; a filled layer painted last
    // would hide everything up to 60.
    chart.AddLayer(
        PolarLayer{std::vector<double>(count, bands.value), std::nullopt, Color::Rgb(kBlack), 3.0F});
    return chart;
}

// Numbers from 1, so Names(2) gives "Quantity 1" and "Quantity 2"; a count of 0 gives an empty
// list.
std::vector<std::wstring> Names(std::size_t count, const std::wstring& stem = L"Quantity ") {
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(stem + std::to_wstring(i + 1));
    }
    return names;
}

// A point at a value on the ray halfway between the first two spokes of a regular chart of count spokes,
// where the polygons through equal values cross it at their narrowest.
struct Ray {
    // Held by reference, so the layout has to outlive the ray.
    const PolarLayout& layout;
    // Must not be 0, since Angle divides by it.
    std::size_t count;

    // Half the angle between neighbouring spokes, which is a full turn divided by twice the count:
    // an eighth of a turn for 4 spokes.
    double Angle() const { return std::numbers::pi / static_cast<double>(count); }
    // The middle of a polygon's edge is nearer to the centre than its corners by the cosine of the
    // half angle. With radius 200, maximum 125 and 4 spokes, the value 60 has its corners at 96
    // pixels but crosses this ray at about 67.9.
    double Distance(double value) const {
        return layout.plot.radius * layout.scale.Fraction(value) * std::cos(Angle());
    }
    double X(double value) const { return layout.plot.centre.x + Distance(value) * std::sin(Angle()); }
    // Subtracted because y grows downwards in the bitmap while the angle is measured from the top.
    double Y(double value) const { return layout.plot.centre.y - Distance(value) * std::cos(Angle()); }
};

void ExpectColour(Rgb actual, std::uint32_t expected, const char* what) {
    EXPECT_LE(actual.DistanceTo(Rgb::Of(expected)), kSameColour)
        << what << ": " << testing_support::Describe(actual) << " instead of "
        << testing_support::Describe(Rgb::Of(expected));
}

TEST(PolarChartTest, EachBandShowsItsColourAndTheValueLineLiesAboveThemAll) {
    const PolarChart chart = BandChart(Names(4, L"Q"));
    const SIZE size{600, 600};
    const PolarLayout layout = chart.Layout(size);
    // The samples are chosen for these two numbers: 120 is the largest value and the scale rounds
    // it up to 125, so one unit is 1.6 pixels along a spoke.
    ASSERT_EQ(layout.plot.radius, 200.0);
    ASSERT_EQ(layout.scale.Maximum(), 125.0);
    const win::UniqueBitmap bitmap = chart.Render(size);
    const Pixels pixels(bitmap.Get());
    ASSERT_EQ(pixels.Width(), 600);
    ASSERT_EQ(pixels.Height(), 600);
    const Ray ray{layout, 4};
    // Each value lies well inside its band and away from the grid rings at multiples of 25, which
    // would tint the sample. The exception is 60, which falls on the value line itself.
    const std::pair<double, std::uint32_t> samples[] = {
        {10, kYellow}, {30, kBlue}, {45, kGreen}, {60, kBlack}, {70, kGreen}, {85, kBlue}, {110, kYellow},
    };
    for (const auto& [value, colour] : samples) {
        SCOPED_TRACE(value);
        ExpectColour(pixels.At(ray.X(value), ray.Y(value)), colour, "band");
    }
    ExpectColour(pixels.At(300, 300 - 240), kWhite, "beyond the plot");
    ExpectColour(pixels.At(0, 0), kBlack, "edge");
}

TEST(PolarChartTest, EdgesAreSmoothAndTheGridShowsTheBandsThrough) {
    const PolarChart chart = BandChart(Names(4, L"Q"));
    const SIZE size{600, 600};
    const PolarLayout layout = chart.Layout(size);
    const win::UniqueBitmap bitmap = chart.Render(size);
    const Pixels pixels(bitmap.Get());
    const Ray ray{layout, 4};
    // Across the slanted outer edge of the yellow ring some pixels are partly yellow, partly white. The
    // scan runs along a row, so that it meets every pixel the edge passes.
    const int edgeRow = static_cast<int>(ray.Y(121));
    bool blended = false;
    for (int x = static_cast<int>(ray.X(110)); x <= static_cast<int>(ray.X(124)) + 2; ++x) {
        const Rgb pixel = pixels.At(x, edgeRow);
        // Yellow and white both have full red and differ most in blue, 0x05 against 0xFF. A blue
        // value in between can only come from blending, while a stepped edge would show just the
        // two ends.
        blended = blended || (pixel.red >= 0xF0 && pixel.blue > 0x30 && pixel.blue < 0xD0);
    }
    EXPECT_TRUE(blended) << "the edge is stepped";
    // The grid ring at 50 darkens the green band beneath it without hiding it.
    const int gridRow = static_cast<int>(ray.Y(50));
    // Starts from the untouched band, so a row without any grid line leaves green at 0xFF and
    // fails the first check below.
    Rgb darkest = Rgb::Of(kGreen);
    for (int x = static_cast<int>(ray.X(45)); x <= static_cast<int>(ray.X(55)); ++x) {
        const Rgb pixel = pixels.At(x, gridRow);
        if (pixel.green < darkest.green) {
            darkest = pixel;
        }
    }
    EXPECT_LT(darkest.green, 0xF0) << "no grid ring";
    EXPECT_GT(darkest.green, 0x90) << "the grid hides the band";
    // The band has 0x66 more green than red. An opaque grey line would bring the two together, so
    // a remaining gap shows that the band still comes through.
    EXPECT_GT(darkest.green, darkest.red + 0x20) << "the band's colour is lost";
}

TEST(PolarChartTest, LabelsInAnyScriptAreDrawnInsideTheirPlacesOnly) {
    const PolarChart chart = BandChart(
        {L"Spannung", L"Température", L"Напряжение", L"Τάση", L"جهد الخط", L"מתח", L"Ток утечки", L"Strom"});
    const SIZE size{500, 400};
    const PolarLayout layout = chart.Layout(size);
    const win::UniqueBitmap bitmap = chart.Render(size);
    const Pixels pixels(bitmap.Get());
    ASSERT_FALSE(pixels.Empty());
    // Each box is widened by one pixel because smoothed glyph edges may reach just past it. Labels
    // that are not shown excuse nothing.
    const auto inLabel = [&](int x, int y) {
        for (const auto& label : layout.plot.labels) {
            if (label.shown && x >= label.box.left - 1 && x < label.box.right + 1 && y >= label.box.top - 1 &&
                y < label.box.bottom + 1) {
                return true;
            }
        }
        return false;
    };
    // Strays are counted and checked once, so a misplaced label gives one failure instead of one
    // for each pixel.
    int strays = 0;
    // The two outermost pixels on each side are left out, since the bitmap has a black edge there.
    for (int y = 2; y < size.cy - 2; ++y) {
        for (int x = 2; x < size.cx - 2; ++x) {
            // Half a pixel is added to measure from the pixel's middle; the two pixels allowed
            // beyond the radius below leave room for the rim line and its smoothing.
            const double fromCentre =
                std::hypot(x + 0.5 - layout.plot.centre.x, y + 0.5 - layout.plot.centre.y);
            if (fromCentre > layout.plot.radius + 2 && !inLabel(x, y) &&
                pixels.At(x, y).DistanceTo(Rgb::Of(kWhite)) > kSameColour) {
                ++strays;
            }
        }
    }
    EXPECT_EQ(strays, 0) << "something is drawn outside the plot and the labels";
    for (std::size_t i = 0; i < layout.plot.labels.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& label = layout.plot.labels[i];
        ASSERT_TRUE(label.shown);
        int ink = 0;
        for (int y = static_cast<int>(label.box.top); y < label.box.bottom; ++y) {
            for (int x = static_cast<int>(label.box.left); x < label.box.right; ++x) {
                // Only pixels far from white count as ink, so a faint tint in the box does not
                // pass for text.
                ink += pixels.At(x, y).DistanceTo(Rgb::Of(kWhite)) > 0x80 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 10) << "the label is not drawn";
    }
}

TEST(PolarChartTest, ANameLongerThanAnyLabelIsLeftOut) {
    // Every seventh character is a space, which gives words of six letters that can be broken into
    // lines; one unbroken word might be left out for its width instead of its length.
    const auto words = [](std::size_t length) {
        std::wstring text;
        for (std::size_t i = 0; i < length; ++i) {
            text += i % 7 == 6 ? L' ' : L'w';
        }
        return text;
    };
    // The first name has just the permitted length and the second one character more, which pins
    // the limit from both sides. The third shows that a name left out does not take its neighbours
    // with it.
    const PolarChart chart =
        BandChart({words(PolarChart::kMaxLabelLength), words(PolarChart::kMaxLabelLength + 1), L"Strom"});
    const PolarLayout layout = chart.Layout(SIZE{836, 591});
    // The name that is left out keeps its entry with shown unset, so labels and quantities still
    // match by index.
    ASSERT_EQ(layout.plot.labels.size(), 3u);
    EXPECT_TRUE(layout.plot.labels[0].shown);
    EXPECT_FALSE(layout.plot.labels[1].shown);
    EXPECT_TRUE(layout.plot.labels[2].shown);
}

TEST(PolarChartTest, FewManyAndUnshowableValuesStillDrawASensibleChart) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Values {
        double value;
        bool reachesOut;  // drawn out to the plot's edge, rather than at the centre
    };
    // All spokes carry the same value and the scale grows to hold it, so even the smallest
    // positive double is drawn near the edge. Infinity does not set the scale but is placed at its
    // edge; negative values and NaN fall to the centre, where no area remains.
    const Values valueCases[] = {
        {50, true},          {1e308, true},
        {DBL_MAX, true},     {DBL_TRUE_MIN, true},
        {kInfinity, true},   {-50, false},
        {-kInfinity, false}, {std::numeric_limits<double>::quiet_NaN(), false},
    };
    // Covers the different outlines: none at all, a circle for one quantity, a curve for two and a
    // polygon for many.
    for (const std::size_t count : {0u, 1u, 2u, 30u}) {
        for (const Values& values : valueCases) {
            SCOPED_TRACE(testing::Message() << count << " quantities of " << values.value);
            PolarChart chart;
            chart.SetQuantities(Names(count));
            chart.AddLayer(Area(count, values.value, kGreen));
            const SIZE size{420, 300};
            const PolarLayout layout = chart.Layout(size);
            const win::UniqueBitmap bitmap = chart.Render(size);
            const Pixels pixels(bitmap.Get());
            ASSERT_EQ(pixels.Width(), 420);
            ExpectColour(pixels.At(0, 299), kBlack, "edge");
            // Up the first spoke, beside its grid line.
            const Rgb inside =
                pixels.At(layout.plot.centre.x + 5, layout.plot.centre.y - layout.plot.radius / 2);
            // Without quantities there is no outline to fill, so the plot stays white whatever the
            // value is.
            ExpectColour(inside, count > 0 && values.reachesOut ? kGreen : kWhite, "half way up");
            const Rgb rim = pixels.At(layout.plot.centre.x + 5, layout.plot.centre.y - layout.plot.radius);
            EXPECT_NE(rim, Rgb::Of(kWhite)) << "no rim";
        }
    }
    // Far more quantities than spokes can be told apart are drawn as the most there can be.
    constexpr std::size_t kMany = 100000;
    PolarChart many;
    many.SetQuantities(Names(kMany));
    // The layer keeps more values than the chart keeps quantities, and Render has to cope with the
    // surplus.
    many.AddLayer(Area(kMany, 50, kGreen));
    EXPECT_EQ(many.Quantities().size(), PolarChart::kMaxQuantities);
    const win::UniqueBitmap bitmap = many.Render(SIZE{420, 300});
    EXPECT_EQ(Pixels(bitmap.Get()).Width(), 420);
}

TEST(PolarChartTest, EmptyAndOversizedBitmapsAreNotDrawn) {
    const PolarChart chart = BandChart(Names(3));
    // An empty, a negative and a far too large size each give no bitmap instead of an error.
    for (const SIZE size : {SIZE{0, 0}, SIZE{0, 200}, SIZE{-5, 10}, SIZE{100000, 100000}}) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        EXPECT_FALSE(chart.Render(size));
    }
    EXPECT_EQ(chart.Layout(SIZE{0, 0}).plot.radius, 0.0);
    // Even where hardly any room is left for a plot, the bitmap has exactly the size asked for.
    for (const SIZE size : {SIZE{1, 1}, SIZE{7, 3}, SIZE{60, 40}}) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        const win::UniqueBitmap bitmap = chart.Render(size);
        const Pixels pixels(bitmap.Get());
        EXPECT_EQ(pixels.Width(), size.cx);
        EXPECT_EQ(pixels.Height(), size.cy);
    }
}

TEST(PolarChartTest, DrawingLeavesNoGdiObjectsBehind) {
    const PolarChart chart = BandChart({L"Spannung", L"Τάση", L"جهد", L"Strom", L"Ток"});
    static_cast<void>(chart.Render(SIZE{500, 400}));  // whatever the system sets up once
    const long before = testing_support::LiveGdiObjects();
    if (before < 0) {
        GTEST_SKIP() << "GDI objects cannot be counted here";
    }
    for (int i = 0; i < 10; ++i) {
        // The result is dropped at once, which frees its bitmap. The width changes with each pass,
        // so an object kept for each size would add up in the count.
        static_cast<void>(chart.Render(SIZE{500 + i, 400}));
        static_cast<void>(chart.Layout(SIZE{500, 400}));
    }
    EXPECT_EQ(testing_support::LiveGdiObjects(), before);
    const win::UniqueBitmap kept = chart.Render(SIZE{300, 200});
    EXPECT_EQ(testing_support::LiveGdiObjects(), before + 1);  // the counting sees what it should
}

TEST(PolarChartTest, RenderingsAreWrittenAsPicturesToLookAt) {
    struct Rendering {
        const wchar_t* name;
        std::vector<std::wstring> quantities;
        SIZE size;
    };
    // Shared by two renderings, so the same thirty names can be compared at a large and a small
    // size.
    std::vector<std::wstring> currents = Names(30, L"Segment current ");
    const Rendering renderings[] = {
        {L"three", {L"Voltage", L"Current", L"Temperature"}, {700, 460}},
        {L"scripts",
         {L"Spannung", L"Température de l'armoire", L"Напряжение", L"Τάση", L"جهد الخط", L"מתח",
          L"Ток утечки", L"Strom"},
         {700, 460}},
        {L"thirty", currents, {700, 460}},
        {L"thirty-small", currents, {360, 260}},
        {L"one", {L"Voltage"}, {300, 220}},
        {L"two", {L"Voltage", L"Current"}, {300, 220}},
        {L"none", {}, {300, 220}},
    };
    const std::wstring folder = testing_support::RenderingFolder();
    for (const Rendering& rendering : renderings) {
        const win::UniqueBitmap bitmap = BandChart(rendering.quantities).Render(rendering.size);
        const SIZE written =
            testing_support::WritePng(bitmap.Get(), folder + L"\\" + rendering.name + L".png");
        EXPECT_EQ(written.cx, rendering.size.cx);
        EXPECT_EQ(written.cy, rendering.size.cy);
    }
}

}  // namespace
