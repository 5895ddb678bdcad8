#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resources/icons/ModuleIconIds.h"
#include "tests/resources/IconImages.h"

namespace {

using icon_test::ImageFormat;

constexpr int kFullColour = 32;
constexpr int kPalette = 8;

std::vector<ImageFormat> FullColour(std::initializer_list<int> sizes) {
    std::vector<ImageFormat> formats;
    for (int size : sizes) {
        formats.push_back({size, kFullColour});
    }
    return formats;
}

std::vector<ImageFormat> FullColourAndPalette(std::initializer_list<int> sizes) {
    std::vector<ImageFormat> formats;
    for (int size : sizes) {
        formats.push_back({size, kPalette});
        formats.push_back({size, kFullColour});
    }
    return formats;
}

struct ExpectedIcon {
    int id;
    std::vector<ImageFormat> formats;  // in ascending order
};

// The state icons are loaded at 16 (home view, navigation tree) and 64 pixels (pages, self-test view).
const std::vector<ExpectedIcon>& ExpectedIcons() {
    static const std::vector<ExpectedIcon> icons{
        {IDI_MODULE_ALERT, FullColour({16, 32, 64})},
        {IDI_MODULE_PRE_ALERT, FullColour({16, 32, 64})},
        {IDI_MODULE_NORMAL, FullColour({16, 32, 64})},
        {IDI_MODULE_FAILURE, FullColour({16, 32, 64})},
        {IDI_MODULE_FAILED_TEST, FullColour({16, 32, 64})},
        {IDI_MODULE_UNKNOWN, FullColour({16, 32, 64})},
        {IDI_MODULE_COMPARE, FullColour({16})},
        {IDI_MODULE_HELP, FullColourAndPalette({16, 24, 32, 48})},
        {IDI_MODULE_PRINT, FullColourAndPalette({16, 24, 32, 48})},
        {IDI_MODULE_HEX_ON, FullColour({16, 32})},
        {IDI_MODULE_HEX_OFF, FullColour({16, 32})},
        {IDI_MODULE_RESERVED_204, FullColour({16})},
        {IDI_MODULE_RESERVED_205, FullColour({16})},
    };
    return icons;
}

HMODULE Program() {
    return GetModuleHandleW(nullptr);
}

TEST(ModuleIconsTest, EveryIconHasExactlyItsSizesAndColourDepths) {
    for (const ExpectedIcon& expected : ExpectedIcons()) {
        SCOPED_TRACE("icon " + std::to_string(expected.id));
        EXPECT_EQ(icon_test::FormatsOf(icon_test::ReadIconGroup(Program(), expected.id)), expected.formats);
    }
}

TEST(ModuleIconsTest, EveryImageShowsADrawingWithTransparentParts) {
    for (const ExpectedIcon& expected : ExpectedIcons()) {
        for (const auto& image : icon_test::ReadIconGroup(Program(), expected.id)) {
            const int size = image.format.size;
            SCOPED_TRACE("icon " + std::to_string(expected.id) + " at " + std::to_string(size) + " px, " +
                         std::to_string(image.format.bits) + " bits");
            EXPECT_EQ(image.height, size);
            const auto icon = icon_test::CreateIconFromImage(Program(), image);
            ASSERT_TRUE(icon);
            const auto coverage = icon_test::MeasureCoverage(icon.Get(), size);
            EXPECT_GT(coverage.drawn, size * size / 10);
            EXPECT_GT(coverage.seeThrough, 0) << "an opaque square: the transparency was lost";
        }
    }
}

TEST(ModuleIconsTest, StateIconsLoadAtTheSizesTheViewsAskFor) {
    for (int id : {IDI_MODULE_ALERT, IDI_MODULE_PRE_ALERT, IDI_MODULE_NORMAL, IDI_MODULE_FAILURE,
                   IDI_MODULE_FAILED_TEST, IDI_MODULE_UNKNOWN}) {
        for (int size : {16, 64}) {
            SCOPED_TRACE("icon " + std::to_string(id) + " at " + std::to_string(size) + " px");
            win::UniqueIcon icon{static_cast<HICON>(
                LoadImageW(Program(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR))};
            ASSERT_TRUE(icon);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon.Get(), &info));
            win::UniqueBitmap colour{info.hbmColor};
            win::UniqueBitmap mask{info.hbmMask};
            BITMAP bitmap{};
            GetObjectW(colour.Get(), sizeof bitmap, &bitmap);
            EXPECT_EQ(bitmap.bmWidth, size);
            EXPECT_EQ(bitmap.bmHeight, size);
        }
    }
}

TEST(ModuleIconsTest, ToolboxBitmapIs16PixelsIn16Colours) {
    HRSRC found = FindResourceW(Program(), MAKEINTRESOURCEW(IDB_MODULE_TOOLBOX), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(Program(), found)));
    ASSERT_GE(SizeofResource(Program(), found), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    EXPECT_EQ(header.biWidth, 16);
    EXPECT_EQ(header.biHeight, 16);
    EXPECT_EQ(header.biBitCount, 4);

    // A drawing, not a blank square: its pixels use several of the palette's colours.
    constexpr DWORD kFullPalette = 16;
    const DWORD paletteEntries = header.biClrUsed != 0 ? header.biClrUsed : kFullPalette;
    constexpr int kBytesPerRow = 8;  // 16 pixels of 4 bits, already a multiple of 4 bytes
    const BYTE* pixels = bytes + header.biSize + paletteEntries * sizeof(RGBQUAD);
    std::set<int> used;
    for (int offset = 0; offset < kBytesPerRow * 16; ++offset) {
        used.insert(pixels[offset] >> 4);
        used.insert(pixels[offset] & 0x0F);
    }
    EXPECT_GE(used.size(), 4u);
}

}  // namespace
