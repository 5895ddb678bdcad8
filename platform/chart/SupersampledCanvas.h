#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/chart/GdiPlus.h"

namespace chart {

// A GDI+ surface several times the size of the bitmap it is for, whose graphics draw in the bitmap's
// own coordinates. Averaging each block of samples into one pixel gives smooth edges wherever GDI+
// itself draws hard ones. Needs a started GDI+ session for its lifetime.
class SupersampledCanvas {
public:
    // Samples per pixel along each axis, at most; fewer where the surface would grow too large.
    static constexpr int kMaxFactor = 4;
    static constexpr std::int64_t kMaxSamples = std::int64_t{8} * 1024 * 1024;

    static int FactorFor(SIZE size) noexcept;

    // Filled with background; Graphics() is null when GDI+ refused the surface.
    SupersampledCanvas(SIZE size, std::uint32_t backgroundArgb);
    ~SupersampledCanvas();
    SupersampledCanvas(const SupersampledCanvas&) = delete;
    SupersampledCanvas& operator=(const SupersampledCanvas&) = delete;

    gdiplus::GpGraphics* Graphics() const noexcept { return graphics_.get(); }

    // Ends the drawing and writes the averaged pixels into a top-down 24-bit image of the canvas's size.
    void Resolve(std::uint8_t* bits, std::ptrdiff_t stride);

private:
    SIZE size_;
    int factor_;
    std::vector<std::uint32_t> samples_;
    gdiplus::UniqueBitmap bitmap_;
    gdiplus::UniqueGraphics graphics_;
};

}  // namespace chart
