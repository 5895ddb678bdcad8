/*
 * Checks how labels are arranged around a round plot: which are shown, where their boxes lie and
 * how far the plot shrinks to make room. FrameOf derives the limits from the size of a picture,
 * LabelLayout::Arrange places the labels, and ExpectClear tests the rules that hold for any
 * arrangement; one simple case is also checked for exact positions. Label sizes are plain numbers,
 * so no font or window is involved. A label without room stays in the result, marked as not shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/chart/LabelLayout.h"

namespace {

using chart::LabelAlign;
using chart::LabelLayout;
using chart::PlotPlacement;
using chart::RectD;
using chart::SizeD;

// For 600 x 400 the preferred radius is 400 / 3 cut to 133, and the smallest is 66.5 cut to 66. A
// picture of 0 x 0 gives 0 for both.
LabelLayout::Frame FrameOf(double width, double height) {
    LabelLayout::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.preferredRadius = std::floor(std::min(width, height) / 3);
    frame.smallestRadius = std::floor(frame.preferredRadius / 2);
    frame.gap = 5.0;
    frame.margin = 3.0;
    frame.spacing = 2.0;
    return frame;
}

// Clamping the centre into the box finds the point of the box nearest to it. For a centre at 300,
// 200 and a box from 438, 193 to 498, 206 the distance is 138; it is 0 when the centre lies inside
// the box.
double DistanceFromCentre(const PlotPlacement& plot, const RectD& box) {
    const double dx = std::clamp(plot.centre.x, box.left, box.right) - plot.centre.x;
    const double dy = std::clamp(plot.centre.y, box.top, box.bottom) - plot.centre.y;
    return std::hypot(dx, dy);
}

// What every arrangement promises: shown labels clear of the plot, of each other and of the edge.
void ExpectClear(const LabelLayout::Frame& frame, const PlotPlacement& plot) {
    // The limits of the radius hold even when no label is shown.
    EXPECT_LE(plot.radius, frame.preferredRadius);
    EXPECT_GE(plot.radius, frame.smallestRadius);
    for (std::size_t i = 0; i < plot.labels.size(); ++i) {
        const auto& label = plot.labels[i];
        if (!label.shown) {
            continue;
        }
        SCOPED_TRACE(i);
        const RectD& box = label.box;
        EXPECT_GE(box.left, frame.margin);
        EXPECT_GE(box.top, frame.margin);
        EXPECT_LE(box.right, frame.width - frame.margin);
        EXPECT_LE(box.bottom, frame.height - frame.margin);
        // The small allowance is for rounding in the distance, which may fall just short of the
        // exact sum.
        EXPECT_GE(DistanceFromCentre(plot, box), plot.radius + frame.gap - 1e-9);
        // Starts after i, so each pair is compared once.
        for (std::size_t j = i + 1; j < plot.labels.size(); ++j) {
            const RectD& other = plot.labels[j].box;
            if (plot.labels[j].shown) {
                // Enough room along one axis is sufficient: labels in the same row may share their
                // heights, and stacked ones their widths.
                EXPECT_TRUE(
                    box.right + frame.spacing <= other.left || other.right + frame.spacing <= box.left ||
                    box.bottom + frame.spacing <= other.top || other.bottom + frame.spacing <= box.top)
                    << "labels " << i << " and " << j << " overlap";
            }
        }
    }
}

std::size_t ShownCount(const PlotPlacement& plot) {
    return static_cast<std::size_t>(
        std::count_if(plot.labels.begin(), plot.labels.end(), [](const auto& label) { return label.shown; }));
}

TEST(LabelLayoutTest, EachLabelHangsOffItsSpokeAwayFromThePlot) {
    const LabelLayout::Frame frame = FrameOf(600, 400);
    const std::vector<SizeD> labels(4, SizeD{60, 13});
    const PlotPlacement plot = LabelLayout::Arrange(frame, labels);
    // An ASSERT, because the positions below are all worked out from 133 and the centre at 300,
    // 200. The four labels go clockwise from the top.
    ASSERT_EQ(plot.radius, 133.0);
    ASSERT_EQ(ShownCount(plot), 4u);
    const auto& top = plot.labels[0];
    EXPECT_EQ(top.box.bottom, 200.0 - 133.0 - 5.0);
    EXPECT_EQ(top.box.left + top.box.right, 600.0);  // centred on the spoke
    EXPECT_EQ(top.align, LabelAlign::Centre);
    const auto& right = plot.labels[1];
    EXPECT_EQ(right.box.left, 300.0 + 133.0 + 5.0);
    // A label 13 high centred on 200 would start at 193.5, so half a pixel lets it start at 193 or
    // 194.
    EXPECT_NEAR((right.box.top + right.box.bottom) / 2, 200.0, 0.5);
    EXPECT_EQ(right.align, LabelAlign::Left);
    EXPECT_EQ(plot.labels[2].box.top, 200.0 + 133.0 + 5.0);
    EXPECT_EQ(plot.labels[3].box.right, 300.0 - 133.0 - 5.0);
    EXPECT_EQ(plot.labels[3].align, LabelAlign::Right);
}

TEST(LabelLayoutTest, LabelsStayClearOfThePlotTheEdgeAndEachOther) {
    struct Case {
        double width;
        double height;
        std::size_t count;
        SizeD label;
    };
    const Case cases[] = {
        {600, 400, 1, {60, 13}},  {600, 400, 2, {60, 13}},   {600, 400, 3, {60, 13}},
        {600, 400, 8, {90, 13}},  {700, 460, 30, {90, 13}},  {700, 460, 30, {40, 26}},
        {360, 240, 12, {70, 13}}, {900, 300, 16, {120, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.count << " labels");
        const LabelLayout::Frame frame = FrameOf(c.width, c.height);
        const PlotPlacement plot = LabelLayout::Arrange(frame, std::vector<SizeD>(c.count, c.label));
        ASSERT_EQ(plot.labels.size(), c.count);
        // Each case has room for all its labels, so leaving one out to keep the rest clear counts
        // as a failure.
        EXPECT_EQ(ShownCount(plot), c.count);
        ExpectClear(frame, plot);
    }
}

TEST(LabelLayoutTest, WideLabelsShrinkThePlotRatherThanGetCut) {
    const LabelLayout::Frame frame = FrameOf(400, 300);
    const PlotPlacement plot = LabelLayout::Arrange(frame, std::vector<SizeD>(4, SizeD{100, 13}));
    EXPECT_LT(plot.radius, frame.preferredRadius);
    // Half the width less the label, the gap and the margin leaves 200 - 100 - 5 - 3 = 92 for the
    // radius, under the preferred 100 and well over the smallest 50.
    EXPECT_GE(plot.radius, 85.0);  // it gives up only what the side labels need
    EXPECT_EQ(ShownCount(plot), 4u);
    ExpectClear(frame, plot);
}

TEST(LabelLayoutTest, WhatFindsNoRoomIsLeftOutAndEmptyLabelsAreNotShown) {
    struct Case {
        double width;
        double height;
        std::vector<SizeD> labels;
        std::size_t shown;
    };
    // In 40 x 30 the smallest radius is 5, which leaves 15 - 5 - 5 - 3 = 2 pixels above a centred
    // plot for labels 13 high. A label 500 wide cannot fit in 400, yet its neighbours still show.
    // A width of 0 makes a label empty, whatever its height.
    const Case cases[] = {
        {40, 30, std::vector<SizeD>(3, SizeD{30, 13}), 0},
        {0, 0, std::vector<SizeD>(2, SizeD{30, 13}), 0},
        {400, 300, {SizeD{500, 13}, SizeD{40, 13}, SizeD{40, 13}}, 2},
        {400, 300, {SizeD{}, SizeD{40, 13}, SizeD{0, 13}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const LabelLayout::Frame frame = FrameOf(c.width, c.height);
        const PlotPlacement plot = LabelLayout::Arrange(frame, c.labels);
        ASSERT_EQ(plot.labels.size(), c.labels.size());
        EXPECT_EQ(ShownCount(plot), c.shown);
        // For the 0 x 0 frame both limits are 0, so this also requires a radius of exactly 0.
        ExpectClear(frame, plot);
    }
}

TEST(LabelLayoutTest, ManyLabelsShowWhatFitsAndLeaveOutTheRest) {
    const LabelLayout::Frame frame = FrameOf(700, 460);
    // Even without a plot, at most 7 columns of 30 rows, 210 boxes, would fit between the margins,
    // so some of the 500 must be left out.
    const PlotPlacement plot = LabelLayout::Arrange(frame, std::vector<SizeD>(500, SizeD{90, 13}));
    EXPECT_EQ(plot.radius, frame.smallestRadius);
    // The table of cases above fits 30 labels of this size in the same frame, so a longer list has
    // to show more than that.
    EXPECT_GT(ShownCount(plot), 30u);
    EXPECT_LT(ShownCount(plot), 500u);
    ExpectClear(frame, plot);
}

}  // namespace
