/*
 * Lets GDI+ draw into an enlarged buffer of 32-bit samples, then averages each square block of
 * them into one 24-bit pixel. The constructor picks the factor, fills the buffer and wraps it in a
 * GDI+ bitmap and graphics; Resolve ends both before it reads the samples. If GDI+ refused the
 * surface, Resolve still writes the plain background.
 */
#include "platform/chart/SupersampledCanvas.h"

#include <algorithm>

namespace chart {

namespace {

constexpr int kBytesPerSample = 4;

}  // namespace

int SupersampledCanvas::FactorFor(SIZE size) noexcept {
    // Counted in 64 bits so that the products below cannot overflow. For 1000 x 1000 pixels,
    // factors 4 and 3 need 16 and 9 million samples, above the limit of 8,388,608, so the result
    // is 2.
    const std::int64_t pixels = std::int64_t{std::max(0L, size.cx)} * std::max(0L, size.cy);
    for (int factor = kMaxFactor; factor > 1; --factor) {
        if (pixels * factor * factor <= kMaxSamples) {
            return factor;
        }
    }
    return 1;
}

SupersampledCanvas::SupersampledCanvas(SIZE size, std::uint32_t backgroundArgb)
    : size_(size), factor_(FactorFor(size)) {
    const int width = static_cast<int>(size.cx) * factor_;
    const int height = static_cast<int>(size.cy) * factor_;
    samples_.assign(static_cast<std::size_t>(width) * height, backgroundArgb);
    gdiplus::GpBitmap* bitmap = nullptr;
    // GDI+ draws straight into samples_ and does not copy it, so the vector must keep its storage
    // for as long as bitmap_ lives.
    if (gdiplus::GdipCreateBitmapFromScan0(width, height, width * kBytesPerSample, PixelFormat32bppARGB,
                                           reinterpret_cast<BYTE*>(samples_.data()),
                                           &bitmap) != Gdiplus::Ok) {
        return;
    }
    bitmap_.reset(bitmap);
    gdiplus::GpGraphics* graphics = nullptr;
    if (gdiplus::GdipGetImageGraphicsContext(bitmap, &graphics) != Gdiplus::Ok) {
        return;
    }
    graphics_.reset(graphics);
    gdiplus::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
    gdiplus::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    gdiplus::GdipScaleWorldTransform(graphics, static_cast<float>(factor_), static_cast<float>(factor_),
                                     Gdiplus::MatrixOrderPrepend);
}

SupersampledCanvas::~SupersampledCanvas() = default;

void SupersampledCanvas::Resolve(std::uint8_t* bits, std::ptrdiff_t stride) {
    // The samples live in our own buffer; ending the graphics and the bitmap makes sure all is in it.
    graphics_.reset();
    bitmap_.reset();
    const std::size_t width = static_cast<std::size_t>(size_.cx) * factor_;
    const std::uint32_t samplesPerPixel = static_cast<std::uint32_t>(factor_ * factor_);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(size_.cx) * 3);
    for (LONG y = 0; y < size_.cy; ++y) {
        std::fill(sums.begin(), sums.end(), 0U);
        // The first of the factor_ sample rows that make up row y; the pointer then runs on
        // through all of them without a gap.
        const std::uint32_t* sample = samples_.data() + static_cast<std::size_t>(y) * factor_ * width;
        for (int row = 0; row < factor_; ++row) {
            std::uint32_t* sum = sums.data();
            for (LONG x = 0; x < size_.cx; ++x, sum += 3) {
                for (int column = 0; column < factor_; ++column, ++sample) {
                    sum[0] += *sample & 0xFF;
                    sum[1] += (*sample >> 8) & 0xFF;
                    sum[2] += (*sample >> 16) & 0xFF;
                }
            }
        }
        // Stepping by stride leaves any padding at the end of a row untouched.
        std::uint8_t* out = bits + y * stride;
        for (const std::uint32_t sum : sums) {
            // Blue, green, red: the order of both layouts. Rounded to the nearest.
            *out++ = static_cast<std::uint8_t>((sum + samplesPerPixel / 2) / samplesPerPixel);
        }
    }
}

}  // namespace chart
