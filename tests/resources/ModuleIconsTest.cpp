/*
 * Checks the icons and the toolbox bitmap linked into the running program against a table of
 * expected formats. One test compares the directories with the table, one draws the images to see
 * that they have content and transparency, and one asks the system which image it would choose for
 * a given size. The bitmap is read directly from its resource bytes. Traces name the icon and
 * mostly the size too, because the loops run the same checks on many images.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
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

// The sizes must be given in ascending order, because the result is compared with a sorted list.
std::vector<ImageFormat> FullColour(std::initializer_list<int> sizes) {
    std::vector<ImageFormat> formats;
    for (int size : sizes) {
        formats.push_back({size, kFullColour});
    }
    return formats;
}

// For each size the palette format comes first, as 8 bits sort before 32: sizes 16 and 24 give
// 16/8, 16/32, 24/8, 24/32.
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
    // A null name stands for the executable of the process, so the resources must be linked into
    // the test program itself.
    return GetModuleHandleW(nullptr);
}

TEST(ModuleIconsTest, EveryIconHasExactlyItsSizesAndColourDepths) {
    for (const ExpectedIcon& expected : ExpectedIcons()) {
        SCOPED_TRACE("icon " + std::to_string(expected.id));
        // Compares whole lists, so a missing image, an extra one and a wrong depth all fail. A
        // group that does not exist reads as empty and fails as well.
        EXPECT_EQ(icon_test::FormatsOf(icon_test::ReadIconGroup(Program(), expected.id)), expected.formats);
    }
}

TEST(ModuleIconsTest, EveryImageShowsADrawingWithTransparentParts) {
    for (const ExpectedIcon& expected : ExpectedIcons()) {
        for (const auto& image : icon_test::ReadIconGroup(Program(), expected.id)) {
            const int size = image.format.size;
            SCOPED_TRACE("icon " + std::to_string(expected.id) + " at " + std::to_string(size) + " px, " +
                         std::to_string(image.format.bits) + " bits");
            // The format records only the width, so this is what shows the image to be square.
            EXPECT_EQ(image.height, size);
            const auto icon = icon_test::CreateIconFromImage(Program(), image);
            ASSERT_TRUE(icon);
            const auto coverage = icon_test::MeasureCoverage(icon.Get(), size);
            // More than a tenth of the square must be drawn: at 16 pixels 256 / 10 gives 25, so at
            // least 26 pixels. This rules out an image that is blank or almost so.
            EXPECT_GT(coverage.drawn, size * size / 10);
            EXPECT_GT(coverage.seeThrough, 0) << "an opaque square: the transparency was lost";
        }
    }
}

// What the views and the tool bar load: the system must find an image of that very size, not scale another.
TEST(ModuleIconsTest, TheSystemPicksAFullColourImageOfEachSizeTheScreensLoad) {
    // The standard icon width is a system setting, so it is read at run time.
    const int standardSize = GetSystemMetrics(SM_CXICON);
    const struct {
        int id;
        std::vector<int> sizes;
    } requests[]{
        {IDI_MODULE_ALERT, {16, 64}},   {IDI_MODULE_PRE_ALERT, {16, 64}},
        {IDI_MODULE_NORMAL, {16, 64}},  {IDI_MODULE_FAILURE, {16, standardSize, 64}},
        {IDI_MODULE_FAILED_TEST, {64}}, {IDI_MODULE_UNKNOWN, {64}},
        {IDI_MODULE_COMPARE, {16}},     {IDI_MODULE_HELP, {16}},
        {IDI_MODULE_PRINT, {16}},       {IDI_MODULE_HEX_ON, {16}},
        {IDI_MODULE_HEX_OFF, {16}},
    };
    for (const auto& request : requests) {
        const auto images = icon_test::ReadIconGroup(Program(), request.id);
        for (int size : request.sizes) {
            SCOPED_TRACE("icon " + std::to_string(request.id) + " at " + std::to_string(size) + " px");
            // The system answers with a resource id only, so the directory entry with that id is
            // looked up to learn the image's size and depth.
            const int chosen = icon_test::ChooseImage(Program(), request.id, size);
            const auto image = std::find_if(images.begin(), images.end(), [&](const auto& candidate) {
                return candidate.resourceId == chosen;
            });
            // Stops here if no entry has the chosen id, as the next line reads through the
            // iterator.
            ASSERT_NE(image, images.end());
            // The system would also settle for the nearest size or another depth, so finding some
            // image is not enough.
            EXPECT_EQ(image->format, (ImageFormat{size, kFullColour}));
        }
    }
}

TEST(ModuleIconsTest, ToolboxBitmapIs16PixelsIn16Colours) {
    HRSRC found = FindResourceW(Program(), MAKEINTRESOURCEW(IDB_MODULE_TOOLBOX), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    // A bitmap resource starts directly with its info header, without the file header that a .bmp
    // file has in front.
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(Program(), found)));
    ASSERT_GE(SizeofResource(Program(), found), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    EXPECT_EQ(header.biWidth, 16);
    EXPECT_EQ(header.biHeight, 16);
    EXPECT_EQ(header.biBitCount, 4);

    // A drawing, not a blank square: its pixels use several of the palette's colours.
    constexpr DWORD kFullPalette = 16;
    // A stored count of 0 means the full palette for the depth, which is 16 colours at 4 bits.
    const DWORD paletteEntries = header.biClrUsed != 0 ? header.biClrUsed : kFullPalette;
    constexpr int kBytesPerRow = 8;  // 16 pixels of 4 bits, already a multiple of 4 bytes
    // The pixels follow the header and the palette: with a 40-byte header and 16 entries of 4
    // bytes they start at byte 104.
    const BYTE* pixels = bytes + header.biSize + paletteEntries * sizeof(RGBQUAD);
    std::set<int> used;
    // Each byte holds two pixels, one in each half, so 128 bytes cover all 256. The order of the
    // rows does not matter, as only the distinct palette indices are collected.
    for (int offset = 0; offset < kBytesPerRow * 16; ++offset) {
        used.insert(pixels[offset] >> 4);
        used.insert(pixels[offset] & 0x0F);
    }
    EXPECT_GE(used.size(), 4u);
}

}  // namespace
