#include "platform/chart/CoverageRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace chart {

namespace {

// Cells beyond the last pixel of a row: an edge at the right edge writes into the two after it.
constexpr std::size_t kSpareCells = 2;
// How far the sides of a disc may stray inside its circle, in pixels, and the sides it has at least and
// at most.
constexpr double kDiscTolerance = 0.01;
constexpr int kLeastDiscSides = 8;
constexpr int kMostDiscSides = 1024;
constexpr int kFullCover = 255;

bool Finite(PointD point) noexcept {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

std::vector<PointD> FinitePoints(std::span<const PointD> points) {
    std::vector<PointD> finite;
    finite.reserve(points.size());
    std::copy_if(points.begin(), points.end(), std::back_inserter(finite), Finite);
    return finite;
}

double Clamp(double value, double low, double high) noexcept {
    return std::min(std::max(value, low), high);
}

// A pixel seen across a line: how much of the pixel lies within a distance of its centre, measured along
// the line's normal. The square's shadow on the normal is the sum of two even spreads, as wide as the
// normal's two components.
class Footprint {
public:
    Footprint(double nx, double ny) noexcept
        : wide_(std::max(std::abs(nx), std::abs(ny))), narrow_(std::min(std::abs(nx), std::abs(ny))) {}

    // The share of the pixel on the near side of a straight edge at offset from its centre.
    double Below(double offset) const noexcept {
        const double outer = (wide_ + narrow_) / 2.0;
        const double inner = (wide_ - narrow_) / 2.0;
        if (offset <= -outer) {
            return 0.0;
        }
        if (offset >= outer) {
            return 1.0;
        }
        if (narrow_ < kStraight) {
            return (offset + outer) / (2.0 * outer);
        }
        const double corner = 2.0 * wide_ * narrow_;
        if (offset < -inner) {
            return (offset + outer) * (offset + outer) / corner;
        }
        if (offset <= inner) {
            return (offset + inner) / wide_ + narrow_ / (2.0 * wide_);
        }
        return 1.0 - (outer - offset) * (outer - offset) / corner;
    }
    // The share of the pixel within halfWidth of a line whose middle lies distance from its centre.
    double Between(double distance, double halfWidth) const noexcept {
        return Below(halfWidth - distance) - Below(-halfWidth - distance);
    }

private:
    // Below this a line runs along the pixels, and the shadow is a single spread.
    static constexpr double kStraight = 1e-6;
    double wide_;
    double narrow_;
};

std::uint8_t Mix(std::uint8_t below, std::uint8_t above, int cover) noexcept {
    return static_cast<std::uint8_t>((below * (kFullCover - cover) + above * cover + kFullCover / 2) /
                                     kFullCover);
}

}  // namespace

CoverageRaster::CoverageRaster(SIZE size)
    : width_(std::max(0, static_cast<int>(size.cx))),
      height_(std::max(0, static_cast<int>(size.cy))),
      stride_(static_cast<std::size_t>(width_) + kSpareCells),
      cells_(stride_ * static_cast<std::size_t>(height_), 0.0F),
      top_(height_),
      left_(static_cast<int>(stride_)) {}

void CoverageRaster::AddPolygon(std::span<const PointD> points) {
    Expect(Pending::Areas);
    // Leaving out a point that is not a number keeps the outline closed, which every row's sum relies on.
    const std::vector<PointD> finite = FinitePoints(points);
    for (std::size_t i = 0; i < finite.size(); ++i) {
        AddEdge(finite[i], finite[(i + 1) % finite.size()]);
    }
}

void CoverageRaster::AddClosedStroke(std::span<const PointD> points, double width) {
    const std::vector<PointD> finite = FinitePoints(points);
    if (finite.size() == 1) {
        AddLine(finite[0], finite[0], width, Ends::Round);
    }
    for (std::size_t i = 0; i < finite.size() && finite.size() > 1; ++i) {
        AddLine(finite[i], finite[(i + 1) % finite.size()], width, Ends::Round);
    }
}

void CoverageRaster::AddOpenStroke(std::span<const PointD> points, double width) {
    const std::vector<PointD> finite = FinitePoints(points);
    for (std::size_t i = 1; i < finite.size(); ++i) {
        AddLine(finite[i - 1], finite[i], width, Ends::Flat);
    }
}

void CoverageRaster::AddLine(PointD from, PointD to, double width, Ends ends) {
    Expect(Pending::Lines);
    const double halfWidth = width / 2.0;
    if (!(halfWidth > 0.0) || halfWidth > kFarOut) {
        return;
    }
    from = PointD{Clamp(from.x, -kFarOut, kFarOut), Clamp(from.y, -kFarOut, kFarOut)};
    to = PointD{Clamp(to.x, -kFarOut, kFarOut), Clamp(to.y, -kFarOut, kFarOut)};
    // A pixel reaches a line's side when its centre is within half its diagonal.
    const double reach = halfWidth + std::numbers::sqrt2 / 2.0;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double squared = dx * dx + dy * dy;
    const double length = std::sqrt(squared);
    if (length == 0.0 && ends == Ends::Flat) {
        return;
    }
    const Footprint footprint = length > 0.0 ? Footprint(dx / length, dy / length) : Footprint(1.0, 0.0);
    const double firstRow = std::max(0.0, std::floor(std::min(from.y, to.y) - reach));
    const double endRow = std::min(static_cast<double>(height_), std::ceil(std::max(from.y, to.y) + reach));
    for (int y = static_cast<int>(firstRow); y < static_cast<int>(endRow); ++y) {
        const double centreY = y + 0.5;
        // Only the stretch of the line within reach of this row can cover any of its pixels.
        double t0 = 0.0;
        double t1 = 1.0;
        if (dy != 0.0) {
            t0 = Clamp((centreY - reach - from.y) / dy, 0.0, 1.0);
            t1 = Clamp((centreY + reach - from.y) / dy, 0.0, 1.0);
        }
        const double xa = from.x + dx * t0;
        const double xb = from.x + dx * t1;
        const int firstX = static_cast<int>(std::max(0.0, std::floor(std::min(xa, xb) - reach)));
        const int endX =
            static_cast<int>(std::min(static_cast<double>(width_), std::ceil(std::max(xa, xb) + reach)));
        if (firstX >= endX) {
            continue;
        }
        float* row = Row(y);
        const double py = centreY - from.y;
        for (int x = firstX; x < endX; ++x) {
            const double px = x + 0.5 - from.x;
            const double along = squared > 0.0 ? (px * dx + py * dy) / squared : 0.0;
            double cover = 0.0;
            if (ends == Ends::Round) {
                const double t = Clamp(along, 0.0, 1.0);
                cover = footprint.Between(std::hypot(px - dx * t, py - dy * t), halfWidth);
            } else {
                const double across = std::abs(px * dy - py * dx) / length;
                const double fromEnd = std::min(along, 1.0 - along) * length;
                cover = footprint.Between(across, halfWidth) * Clamp(fromEnd + 0.5, 0.0, 1.0);
            }
            // Lines added together make one shape: where two cover a pixel the more covering counts.
            row[x] = std::max(row[x], static_cast<float>(Clamp(cover, 0.0, 1.0)));
        }
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y + 1);
        left_ = std::min(left_, firstX);
        right_ = std::max(right_, endX);
    }
}

void CoverageRaster::AddDisc(PointD centre, double radius) {
    if (!Finite(centre) || !(radius > 0.0) || !std::isfinite(radius)) {
        return;
    }
    int sides = kLeastDiscSides;
    if (radius > kDiscTolerance) {
        const double needed = std::ceil(std::numbers::pi / std::acos(1.0 - kDiscTolerance / radius));
        sides = static_cast<int>(Clamp(needed, kLeastDiscSides, kMostDiscSides));
    }
    // Corners a little beyond the circle give the polygon the circle's own area.
    const double step = 2.0 * std::numbers::pi / sides;
    const double corner = radius * std::sqrt(step / std::sin(step));
    std::vector<PointD> points;
    points.reserve(static_cast<std::size_t>(sides));
    for (int side = 0; side < sides; ++side) {
        points.push_back(
            PointD{centre.x + corner * std::cos(step * side), centre.y + corner * std::sin(step * side)});
    }
    AddPolygon(points);
}

void CoverageRaster::AddEdge(PointD from, PointD to) {
    double x0 = Clamp(from.x, -kFarOut, kFarOut);
    double y0 = Clamp(from.y, -kFarOut, kFarOut);
    double x1 = Clamp(to.x, -kFarOut, kFarOut);
    double y1 = Clamp(to.y, -kFarOut, kFarOut);
    const double height = height_;
    if (y0 == y1 || (y0 <= 0.0 && y1 <= 0.0) || (y0 >= height && y1 >= height)) {
        return;  // a level edge, or one above or below every row, covers nothing
    }
    // Only the part within the rows counts.
    const auto xAt = [&](double y) { return x0 + (x1 - x0) * ((y - y0) / (y1 - y0)); };
    const double topX = xAt(0.0);
    const double bottomX = xAt(height);
    if (y0 < 0.0) {
        x0 = topX;
        y0 = 0.0;
    } else if (y0 > height) {
        x0 = bottomX;
        y0 = height;
    }
    if (y1 < 0.0) {
        x1 = topX;
        y1 = 0.0;
    } else if (y1 > height) {
        x1 = bottomX;
        y1 = height;
    }
    AddInside(x0, y0, x1, y1);
}

void CoverageRaster::AddInside(double x0, double y0, double x1, double y1) {
    // Left of the picture an edge still covers every pixel to its right, so it runs on along the left
    // edge; right of the picture it covers nothing that shows, so it runs along the right edge.
    const double width = width_;
    std::array<double, 4> cuts = {0.0, 1.0, 1.0, 1.0};
    std::size_t count = 1;
    for (const double boundary : {0.0, width}) {
        if ((x0 < boundary) != (x1 < boundary) && x0 != x1) {
            cuts[count++] = (boundary - x0) / (x1 - x0);
        }
    }
    if (count == 3 && cuts[1] > cuts[2]) {
        std::swap(cuts[1], cuts[2]);
    }
    cuts[count] = 1.0;
    double fromX = x0;
    double fromY = y0;
    for (std::size_t i = 1; i <= count; ++i) {
        const double t = Clamp(cuts[i], 0.0, 1.0);
        const double toX = i == count ? x1 : x0 + (x1 - x0) * t;
        const double toY = i == count ? y1 : y0 + (y1 - y0) * t;
        AddRows(Clamp(fromX, 0.0, width), fromY, Clamp(toX, 0.0, width), toY);
        fromX = toX;
        fromY = toY;
    }
}

void CoverageRaster::AddRows(double x0, double y0, double x1, double y1) {
    if (y0 == y1) {
        return;
    }
    // Downwards edges add, upwards ones take away.
    double direction = 1.0;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1.0;
    }
    const double width = width_;
    const double slope = (x1 - x0) / (y1 - y0);
    const int firstRow = static_cast<int>(std::floor(y0));
    const int endRow = std::min(height_, static_cast<int>(std::ceil(y1)));
    top_ = std::min(top_, firstRow);
    bottom_ = std::max(bottom_, endRow);
    left_ = std::min(left_, static_cast<int>(std::floor(std::min(x0, x1))));
    right_ = std::max(
        right_, std::min(static_cast<int>(stride_), static_cast<int>(std::floor(std::max(x0, x1))) + 2));
    double x = x0;
    for (int y = firstRow; y < endRow; ++y) {
        float* row = Row(y);
        const double dy = std::min(y + 1.0, y1) - std::max(static_cast<double>(y), y0);
        const double next = Clamp(x + slope * dy, 0.0, width);
        const double d = dy * direction;
        const double low = std::min(x, next);
        const double high = std::max(x, next);
        const double lowFloor = std::floor(low);
        const int lowCell = static_cast<int>(lowFloor);
        const double highCeil = std::ceil(high);
        const int highCell = static_cast<int>(highCeil);
        if (highCell <= lowCell + 1) {
            // Within one pixel: the part left of the edge's middle is outside, the rest inside.
            const double middle = 0.5 * (x + next) - lowFloor;
            row[lowCell] += static_cast<float>(d - d * middle);
            row[lowCell + 1] += static_cast<float>(d * middle);
        } else {
            // Across several pixels: a triangle in the first, a trapezium in each one between, and a
            // triangle cut off in the last.
            const double perPixel = 1.0 / (high - low);
            const double lowPart = low - lowFloor;
            const double first = 0.5 * perPixel * (1.0 - lowPart) * (1.0 - lowPart);
            const double highPart = high - highCeil + 1.0;
            const double last = 0.5 * perPixel * highPart * highPart;
            row[lowCell] += static_cast<float>(d * first);
            if (highCell == lowCell + 2) {
                row[lowCell + 1] += static_cast<float>(d * (1.0 - first - last));
            } else {
                const double second = perPixel * (1.5 - lowPart);
                row[lowCell + 1] += static_cast<float>(d * (second - first));
                for (int cell = lowCell + 2; cell < highCell - 1; ++cell) {
                    row[cell] += static_cast<float>(d * perPixel);
                }
                const double beforeLast = second + (highCell - lowCell - 3) * perPixel;
                row[highCell - 1] += static_cast<float>(d * (1.0 - beforeLast - last));
            }
            row[highCell] += static_cast<float>(d * last);
        }
        x = next;
    }
}

void CoverageRaster::Expect(Pending kind) {
    if (pending_ != Pending::Nothing && pending_ != kind) {
        throw std::logic_error("areas and lines are blended apart");
    }
    pending_ = kind;
}

void CoverageRaster::Blend(Color colour, std::uint8_t* bits, std::ptrdiff_t stride) {
    const int left = std::max(0, left_);
    const int right = std::min(static_cast<int>(stride_), right_);
    const int shown = std::min(width_, right);
    const bool lines = pending_ == Pending::Lines;
    for (int y = std::max(0, top_); y < std::min(height_, bottom_); ++y) {
        float* row = Row(y);
        std::uint8_t* line = bits + static_cast<std::ptrdiff_t>(y) * stride;
        float sum = 0.0F;
        for (int x = left; x < shown; ++x) {
            // Areas leave the change of cover in each cell, lines the cover itself.
            sum += row[x];
            const float cover = lines ? row[x] : std::min(1.0F, std::abs(sum));
            row[x] = 0.0F;
            const int alpha = static_cast<int>(std::lrint(cover * static_cast<float>(colour.alpha)));
            if (alpha == 0) {
                continue;
            }
            std::uint8_t* pixel = line + std::ptrdiff_t{3} * x;
            pixel[0] = Mix(pixel[0], colour.blue, alpha);
            pixel[1] = Mix(pixel[1], colour.green, alpha);
            pixel[2] = Mix(pixel[2], colour.red, alpha);
        }
        if (right > shown) {
            std::fill(row + std::max(left, shown), row + right, 0.0F);
        }
    }
    top_ = height_;
    bottom_ = 0;
    left_ = static_cast<int>(stride_);
    right_ = 0;
    pending_ = Pending::Nothing;
}

}  // namespace chart
