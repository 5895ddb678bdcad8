#pragma once
#include <span>
#include <vector>

#include "platform/chart/PolarGeometry.h"

namespace chart {

struct SizeD {
    double width = 0.0;
    double height = 0.0;
};

struct RectD {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// How the lines of a label of several lines line up: towards the plot on its sides, centred above and
// below it.
enum class LabelAlign { Left, Centre, Right };

struct LabelPlacement {
    RectD box;  // in whole pixels of the bitmap
    LabelAlign align = LabelAlign::Centre;
    bool shown = false;
};

struct PlotPlacement {
    PointD centre;
    double radius = 0.0;
    std::vector<LabelPlacement> labels;  // one per spoke
};

// Places the plot in the middle of the bitmap and each spoke's label beyond the spoke's end, lined up by
// the spoke's angle, so that no label covers the plot, another label or the bitmap's edge. Labels that
// would crowd each other move outwards along their spokes; when they do not fit, the plot shrinks, down
// to a smallest radius, and what still finds no room there is left out rather than cut.
class LabelLayout {
public:
    struct Frame {
        double width = 0.0;
        double height = 0.0;
        double preferredRadius = 0.0;
        double smallestRadius = 0.0;
        double gap = 0.0;      // between the plot's edge and any label
        double margin = 0.0;   // between any label and the bitmap's edge
        double spacing = 0.0;  // between two labels
    };

    // labels holds the measured size of each spoke's label; an empty one is not shown.
    static PlotPlacement Arrange(const Frame& frame, std::span<const SizeD> labels);
};

}  // namespace chart
