#pragma once
// Reading a rendered chart back: its pixels through GetDIBits, and PNG files through WIC to look at.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static Rgb Of(std::uint32_t rgb) noexcept {
        return Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb)};
    }
    // The largest difference of one channel.
    int DistanceTo(Rgb other) const noexcept;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::string Describe(Rgb colour);

class Pixels {
public:
    // Empty when bitmap is null or cannot be read.
    explicit Pixels(HBITMAP bitmap);

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    bool Empty() const noexcept { return data_.empty(); }
    Rgb At(int x, int y) const;
    Rgb At(double x, double y) const { return At(static_cast<int>(x), static_cast<int>(y)); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> data_;
};

// The folder beside the test program where renderings are written to be looked at.
std::wstring RenderingFolder();
// Writes bitmap as a PNG file and reads the file back; answers the decoded size (0 x 0 on failure).
SIZE WritePng(HBITMAP bitmap, const std::wstring& path);

}  // namespace testing_support
