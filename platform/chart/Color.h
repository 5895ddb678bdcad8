#pragma once
#include <windows.h>

#include <cstdint>

namespace chart {

// A colour and how opaque it is: 255 covers what lies below, 0 leaves it unchanged.
struct Color {
    static constexpr std::uint8_t kOpaque = 255;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = kOpaque;

    // From the 0xRRGGBB notation of colour tables.
    static constexpr Color Rgb(std::uint32_t rgb, std::uint8_t alpha = kOpaque) noexcept {
        return Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb), alpha};
    }
    // GDI+ notation, 0xAARRGGBB with 0xFF opaque.
    constexpr std::uint32_t Argb() const noexcept {
        return static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(red) << 16 |
               static_cast<std::uint32_t>(green) << 8 | blue;
    }
    constexpr COLORREF ToColorRef() const noexcept { return RGB(red, green, blue); }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace chart
