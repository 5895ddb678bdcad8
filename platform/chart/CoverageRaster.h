#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/chart/Color.h"
#include "platform/chart/PolarGeometry.h"

namespace chart {

// Smooth shapes drawn by our own code, so that a picture looks the same on every platform. The edges of
// an area add to a buffer of one float per pixel the share of each pixel they cut off, and a running sum
// along each row gives every pixel its exact cover. A line covers a pixel by the share of the pixel
// within the line's sides, exact along each straight stretch. One buffer serves each shape in turn.
class CoverageRaster {
public:
    // Coordinates beyond this distance from the picture are brought in to it before any arithmetic, so
    // that no edge can overflow however far out it is given.
    static constexpr double kFarOut = 1e7;

    explicit CoverageRaster(SIZE size);

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }

    // Adds the inside of a closed outline; a point that is not a number is left out of it. Areas and lines
    // are blended apart: adding one kind while the other waits for its Blend raises.
    void AddPolygon(std::span<const PointD> points);
    // Adds a line of width along the points, centred on them: closed with round corners, or open with
    // flat ends. The lines added before one Blend make one shape, each pixel covered once.
    void AddClosedStroke(std::span<const PointD> points, double width);
    void AddOpenStroke(std::span<const PointD> points, double width);
    // Adds a round disc: a polygon of the circle's area whose sides stray from it by a hundredth of a pixel.
    void AddDisc(PointD centre, double radius);

    // Paints what was added in colour, each pixel in proportion to its cover, into a top-down 24-bit image
    // of the raster's size, and leaves the raster empty for the next shape.
    void Blend(Color colour, std::uint8_t* bits, std::ptrdiff_t stride);

private:
    enum class Ends { Round, Flat };
    enum class Pending { Nothing, Areas, Lines };

    void Expect(Pending kind);
    void AddLine(PointD from, PointD to, double width, Ends ends);
    void AddEdge(PointD from, PointD to);
    void AddInside(double x0, double y0, double x1, double y1);
    void AddRows(double x0, double y0, double x1, double y1);
    float* Row(int y) noexcept { return cells_.data() + static_cast<std::size_t>(y) * stride_; }

    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;  // cells per row: the pixels and two beyond the right edge
    std::vector<float> cells_;
    // The rows and cells that hold anything since the last Blend.
    int top_ = 0;
    int bottom_ = 0;
    int left_ = 0;
    int right_ = 0;
    Pending pending_ = Pending::Nothing;
};

}  // namespace chart
