#pragma once
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/Color.h"
#include "platform/chart/LabelLayout.h"
#include "platform/chart/RadialScale.h"
#include "platform/win/Handles.h"

namespace chart {

// One closed shape over all spokes: a value per quantity, filled, outlined or both.
struct PolarLayer {
    std::vector<double> values;  // in the order of the quantities; a missing one counts 0
    std::optional<Color> area;
    std::optional<Color> line;
    float lineWidth = 1.0F;
};

struct PolarStyle {
    Color background = Color::Rgb(0xFFFFFF);
    Color edge = Color::Rgb(0x000000);
    bool raised = true;  // a bevel inside the edge
    Color plotBackground = Color::Rgb(0xFFFFFF);
    // The plot's radius is the smaller side divided by this, unless the labels need some of that room.
    int radiusDivisor = 3;
    Color grid = Color::Rgb(0x000000, 0x40);
    float gridWidth = 1.0F;
    Color text = Color::Rgb(0x000000);
    std::wstring fontFace = L"Tahoma";
    int fontPoints = 8;
    int labelGap = 5;  // pixels between the plot's edge and the labels
};

// Where a chart of one size puts its plot and labels, and the scale it draws the values on.
struct PolarLayout {
    PlotPlacement plot;
    RadialScale scale;
};

// A polar chart drawn into a bitmap: one spoke per quantity, clockwise from the top, with its name beyond
// the spoke's end; layers of values as filled areas and lines in the order they were added; a
// translucent grid of rings and spokes above them. The radial scale runs from 0 at the centre to a round
// value that holds the largest finite value; values it cannot show outwards sit at the centre.
class PolarChart {
public:
    // More quantities than spokes a chart can tell apart are left out, from the last.
    void SetQuantities(std::vector<std::wstring> names) {
        names.resize(std::min(names.size(), kMaxQuantities));
        quantities_ = std::move(names);
    }
    const std::vector<std::wstring>& Quantities() const noexcept { return quantities_; }
    void AddLayer(PolarLayer layer) { layers_.push_back(std::move(layer)); }
    const std::vector<PolarLayer>& Layers() const noexcept { return layers_; }
    PolarStyle& Style() noexcept { return style_; }
    const PolarStyle& Style() const noexcept { return style_; }

    PolarLayout Layout(SIZE size) const;
    // A top-down 24-bit device-independent bitmap of the chart; null for an empty size and for one too
    // large to draw.
    win::UniqueBitmap Render(SIZE size) const;

    // One spoke to a degree at most.
    static constexpr std::size_t kMaxQuantities = 360;
    // A quantity's name longer than this, in UTF-16 units, is not shown.
    static constexpr std::size_t kMaxLabelLength = 256;
    // The largest bitmap drawn, in pixels.
    static constexpr long long kMaxPixels = 16LL * 1024 * 1024;

private:
    class Labels;

    PolarLayout LayOut(SIZE size, Labels& labels) const;
    RadialScale Scale() const noexcept;
    void PaintShapes(SIZE size, const PolarLayout& layout, std::uint8_t* bits, std::ptrdiff_t stride) const;
    void PaintEdge(HDC dc, SIZE size) const;

    std::vector<std::wstring> quantities_;
    std::vector<PolarLayer> layers_;
    PolarStyle style_;
};

}  // namespace chart
