/*
 * Renders a polar chart into a 24-bit bitmap in two passes over the same pixels. Labels measures
 * the names first, because LayOut needs their sizes to settle the plot's centre and radius.
 * PaintShapes then writes background, layers and grid straight into the bitmap's memory through
 * CoverageRaster, and only after that does GDI draw the edge and the label text on top. Layout
 * runs the same measuring and placing without painting, so for a size that can be drawn it
 * describes what Render shows.
 */
#include "platform/chart/PolarChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/chart/CoverageRaster.h"
#include "platform/chart/LabelFonts.h"
#include "platform/chart/PolarGeometry.h"

namespace chart {

namespace {

constexpr WORD kBitsPerPixel = 24;
// A label wraps at spaces where it is wider than this share of the bitmap, and never narrower than this.
constexpr double kLabelWidthShare = 0.3;
constexpr int kLeastWrapWidth = 48;
// The plot gives its labels at most half of its preferred radius.
constexpr double kSmallestRadiusShare = 0.5;
// Labels keep clear of the edge and its bevel by a pixel, and of each other by two.
constexpr double kLabelMargin = 3.0;
constexpr double kLabelSpacing = 2.0;
constexpr COLORREF kBevelLight = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBevelShade = RGB(0x80, 0x80, 0x80);
// Below this many points an outline has no inside to fill.
constexpr std::size_t kFillablePoints = 3;

// A memory device context, deleted with the object.
class MemoryDC {
public:
    // A null device context compared to asks for one that matches the screen.
    MemoryDC() noexcept : dc_(CreateCompatibleDC(nullptr)) {}
    ~MemoryDC() {
        if (dc_ != nullptr) {
            DeleteDC(dc_);
        }
    }
    // A copy would delete the same device context a second time.
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC Get() const noexcept { return dc_; }

private:
    HDC dc_;
};

// The product is formed in 64 bits, since two large sides would overflow a LONG before the limit
// could be tested.
bool Drawable(SIZE size) noexcept {
    return size.cx > 0 && size.cy > 0 && static_cast<long long>(size.cx) * size.cy <= PolarChart::kMaxPixels;
}

// Bytes from one row to the next; a DIB pads its rows to a multiple of four bytes. For a width of
// 5, 120 bits round up to 4 words of 32 bits, so 16 bytes hold 15 bytes of pixels.
std::ptrdiff_t Stride(LONG width) noexcept {
    return (static_cast<std::ptrdiff_t>(width) * kBitsPerPixel + 31) / 32 * 4;
}

void FillWith(std::uint8_t* bits, std::ptrdiff_t stride, SIZE size, Color color) {
    for (LONG y = 0; y < size.cy; ++y) {
        std::uint8_t* pixel = bits + y * stride;
        for (LONG x = 0; x < size.cx; ++x, pixel += 3) {
            // A 24-bit DIB stores each pixel as blue, green, red.
            pixel[0] = color.blue;
            pixel[1] = color.green;
            pixel[2] = color.red;
        }
    }
}

void FillSolid(HDC dc, RECT rect, COLORREF color) {
    const win::UniqueBrush brush(CreateSolidBrush(color));
    ::FillRect(dc, &rect, brush.Get());
}

}  // namespace

// The chart's labels measured on one device context, each in the font that shows its characters.
class PolarChart::Labels {
public:
    Labels(HDC dc, const PolarStyle& style, const std::vector<std::wstring>& names, LONG width)
        : fonts_(dc, style.fontFace, style.fontPoints), names_(names) {
        // A bitmap 400 wide wraps labels at 120; one 100 wide would give 30 and is raised to 48.
        const int wrapWidth = std::max(kLeastWrapWidth, static_cast<int>(width * kLabelWidthShare));
        for (const std::wstring& name : names) {
            // A text longer than any label is not one, and would take the system long to measure.
            if (name.size() > PolarChart::kMaxLabelLength) {
                // The null font and zero size keep both vectors in step with the names. The layout
                // leaves a label of zero size unshown, so Draw skips it.
                fontOf_.push_back(nullptr);
                sizes_.emplace_back();
                continue;
            }
            fontOf_.push_back(fonts_.For(name));
            sizes_.push_back(fonts_.Measure(name, fontOf_.back(), wrapWidth));
        }
    }

    const std::vector<SizeD>& Sizes() const noexcept { return sizes_; }

    void Draw(const PlotPlacement& plot) const {
        for (std::size_t i = 0; i < plot.labels.size() && i < names_.size(); ++i) {
            const LabelPlacement& label = plot.labels[i];
            if (!label.shown) {
                continue;
            }
            // The layout works in whole pixels held as doubles, so rounding only changes the type.
            const RECT box{std::lround(label.box.left), std::lround(label.box.top),
                           std::lround(label.box.right), std::lround(label.box.bottom)};
            fonts_.Draw(names_[i], fontOf_[i], box, label.align);
        }
    }

private:
    LabelFonts fonts_;
    // Refers to the caller's vector, which must outlive this object and stay unchanged.
    const std::vector<std::wstring>& names_;
    // Handles owned by fonts_, one per name; null for a name too long to show.
    std::vector<HFONT> fontOf_;
    std::vector<SizeD> sizes_;
};

RadialScale PolarChart::Scale() const noexcept {
    // Starting from zero leaves negative values without influence. Infinities and NaN are passed
    // over, as are values beyond the last quantity, which have no spoke.
    double largest = 0.0;
    for (const PolarLayer& layer : layers_) {
        for (std::size_t i = 0; i < layer.values.size() && i < quantities_.size(); ++i) {
            if (std::isfinite(layer.values[i])) {
                largest = std::max(largest, layer.values[i]);
            }
        }
    }
    return RadialScale::Holding(largest);
}

PolarLayout PolarChart::LayOut(SIZE size, Labels& labels) const {
    const LONG width = std::max(0L, size.cx);
    const LONG height = std::max(0L, size.cy);
    // Whole-number division, with the divisor held to at least 1. A 400 by 300 bitmap with a
    // divisor of 3 prefers a radius of 100 and may shrink to 50.
    const LONG preferred = std::min(width, height) / std::max(1, style_.radiusDivisor);
    LabelLayout::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.preferredRadius = preferred;
    frame.smallestRadius = std::floor(preferred * kSmallestRadiusShare);
    frame.gap = style_.labelGap;
    frame.margin = kLabelMargin;
    frame.spacing = kLabelSpacing;
    return PolarLayout{LabelLayout::Arrange(frame, labels.Sizes()), Scale()};
}

PolarLayout PolarChart::Layout(SIZE size) const {
    // Declared before labels so that it is destroyed after the fonts used on it.
    const MemoryDC dc;
    Labels labels(dc.Get(), style_, quantities_, std::max(0L, size.cx));
    return LayOut(size, labels);
}

win::UniqueBitmap PolarChart::Render(SIZE size) const {
    if (!Drawable(size)) {
        return {};
    }
    const MemoryDC dc;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // PaintShapes and the raster count rows from the top, so the height is negated; a positive one
    // would turn the shapes upside down.
    info.bmiHeader.biHeight = -size.cy;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    win::UniqueBitmap bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!bitmap || pixels == nullptr) {
        return {};
    }
    Labels labels(dc.Get(), style_, quantities_, size.cx);
    const PolarLayout layout = LayOut(size, labels);
    // The shapes go in before any GDI drawing on the bitmap, because filling the background
    // overwrites every pixel.
    PaintShapes(size, layout, static_cast<std::uint8_t*>(pixels), Stride(size.cx));
    {
        // The inner scope deselects the bitmap before it is returned; a bitmap still selected into
        // one device context can't be selected into another.
        const win::SelectObjectScope selected(dc.Get(), bitmap.Get());
        PaintEdge(dc.Get(), size);
        // In GDI's default opaque mode each line of text would paint a filled box over the chart
        // behind it.
        SetBkMode(dc.Get(), TRANSPARENT);
        SetTextColor(dc.Get(), style_.text.ToColorRef());
        labels.Draw(layout.plot);
    }
    // GDI may hold drawing calls back in a batch; flushing completes them before anyone reads the
    // pixels directly.
    GdiFlush();
    return bitmap;
}

void PolarChart::PaintShapes(SIZE size, const PolarLayout& layout, std::uint8_t* bits,
                             std::ptrdiff_t stride) const {
    FillWith(bits, stride, size, style_.background);
    const PlotPlacement& plot = layout.plot;
    // Written as a negation so that a radius that is not a number also ends here, leaving just the
    // background.
    if (!(plot.radius > 0.0)) {
        return;
    }
    CoverageRaster raster(size);
    raster.AddDisc(plot.centre, plot.radius);
    raster.Blend(style_.plotBackground, bits, stride);
    const PolarGeometry geometry(plot.centre, plot.radius, quantities_.size());
    std::vector<double> fractions(quantities_.size());
    for (const PolarLayer& layer : layers_) {
        for (std::size_t i = 0; i < fractions.size(); ++i) {
            // A layer with fewer values than there are quantities counts as zero on the remaining
            // spokes.
            fractions[i] = layout.scale.Fraction(i < layer.values.size() ? layer.values[i] : 0.0);
        }
        const std::vector<PointD> points = geometry.Outline(fractions);
        // Area and line need a Blend each, since the raster refuses to mix the two kinds. The line
        // comes second so that it lies over its own fill, and later layers cover earlier ones. An
        // outline of two points gets its line only.
        if (layer.area && points.size() >= kFillablePoints) {
            raster.AddPolygon(points);
            raster.Blend(*layer.area, bits, stride);
        }
        if (layer.line && !points.empty()) {
            raster.AddClosedStroke(points, layer.lineWidth);
            raster.Blend(*layer.line, bits, stride);
        }
    }
    // The grid is translucent and darkens where its lines cross. Without quantities only the plot's rim
    // shows, so that an empty chart still reads as one.
    const int rings = quantities_.empty() ? 1 : layout.scale.Rings();
    // Dividing by the number of rings puts the last one at exactly 1.0; four rings lie at 0.25,
    // 0.5, 0.75 and 1.0. They share one Blend and so form a single coat.
    for (int ring = 1; ring <= rings; ++ring) {
        raster.AddClosedStroke(geometry.Ring(static_cast<double>(ring) / rings), style_.gridWidth);
    }
    raster.Blend(style_.grid, bits, stride);
    // Each spoke is a coat of its own, so that they deepen towards the centre where they meet.
    for (std::size_t spoke = 0; spoke < quantities_.size(); ++spoke) {
        const std::array<PointD, 2> line = {plot.centre, geometry.At(geometry.SpokeAngle(spoke), 1.0)};
        raster.AddOpenStroke(line, style_.gridWidth);
        raster.Blend(style_.grid, bits, stride);
    }
}

void PolarChart::PaintEdge(HDC dc, SIZE size) const {
    const RECT all{0, 0, size.cx, size.cy};
    const win::UniqueBrush edge(CreateSolidBrush(style_.edge.ToColorRef()));
    FrameRect(dc, &all, edge.Get());
    // With a side of two pixels or less the frame leaves no inside for a bevel.
    if (!style_.raised || size.cx <= 2 || size.cy <= 2) {
        return;
    }
    // FillRect leaves out the right and bottom bounds, so these strips are one pixel thick, just
    // within the frame. The shaded pair is drawn last and takes the top right and bottom left
    // corners, where the strips overlap.
    FillSolid(dc, RECT{1, 1, size.cx - 1, 2}, kBevelLight);
    FillSolid(dc, RECT{1, 1, 2, size.cy - 1}, kBevelLight);
    FillSolid(dc, RECT{1, size.cy - 2, size.cx - 1, size.cy - 1}, kBevelShade);
    FillSolid(dc, RECT{size.cx - 2, 1, size.cx - 1, size.cy - 1}, kBevelShade);
}

}  // namespace chart
