/*
 * Checks the built icon library: each test gets its own load of the DLL from the program's folder
 * and reads icons out of it by number. The first test compares the ids found with the expected
 * range. The other two walk that range, one measuring what Windows draws for each icon at the
 * small size, the other reading the images stored in each group.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/win/Handles.h"
#include "tests/resources/IconImages.h"

namespace {

using icon_test::ImageFormat;

constexpr int kFirstIcon = 1;
constexpr int kLastIcon = 37;
constexpr int kSmallIcon = 16;
constexpr int kFullColour = 32;

// The library as its users load it: from beside the program, as a data file, so that none of its code runs.
win::UniqueModule LoadLibraryBesideProgram() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    path.erase(path.find_last_of(L'\\') + 1);
    path += L"QuillorResources.dll";
    return win::UniqueModule{LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
}

// An integer id arrives in the low 16 bits of the name pointer, while a name that is a real string
// is passed over. TRUE keeps the enumeration going.
BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::set<int>*>(ids)->insert(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

class QuillorResourcesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library_) << "QuillorResources.dll beside the test program"; }

    win::UniqueModule library_ = LoadLibraryBesideProgram();
};

TEST_F(QuillorResourcesTest, HoldsExactlyTheIcons1To37) {
    std::set<int> ids;
    EnumResourceNamesW(library_.Get(), RT_GROUP_ICON, CollectId, reinterpret_cast<LONG_PTR>(&ids));
    std::set<int> expected;
    for (int id = kFirstIcon; id <= kLastIcon; ++id) {
        expected.insert(id);
    }
    EXPECT_EQ(ids, expected);
}

TEST_F(QuillorResourcesTest, EveryIconLoadsAt16PixelsAndShowsADrawing) {
    // 256 pixels, so the tenth asked for below is 25 after integer division, and at least 26 must
    // be drawn.
    constexpr int kArea = kSmallIcon * kSmallIcon;
    for (int id = kFirstIcon; id <= kLastIcon; ++id) {
        SCOPED_TRACE("icon " + std::to_string(id));
        win::UniqueIcon icon{static_cast<HICON>(LoadImageW(library_.Get(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                                           kSmallIcon, kSmallIcon, LR_DEFAULTCOLOR))};
        ASSERT_TRUE(icon);
        const auto coverage = icon_test::MeasureCoverage(icon.Get(), kSmallIcon);
        // Even the quiet "normal" dot covers more than a tenth of the square.
        EXPECT_GT(coverage.drawn, kArea / 10);
        EXPECT_GT(coverage.seeThrough, 0) << "an opaque square: the transparency was lost";
    }
}

TEST_F(QuillorResourcesTest, EveryIconHasFullColourImagesAt16And32Pixels) {
    // Vectors compare by order and length too, so an extra size or a 32 before the 16 fails.
    const std::vector<ImageFormat> expected{{16, kFullColour}, {32, kFullColour}};
    for (int id = kFirstIcon; id <= kLastIcon; ++id) {
        SCOPED_TRACE("icon " + std::to_string(id));
        const auto images = icon_test::ReadIconGroup(library_.Get(), id);
        EXPECT_EQ(icon_test::FormatsOf(images), expected);
        for (const auto& image : images) {
            EXPECT_EQ(image.height, image.format.size);
            EXPECT_TRUE(icon_test::CreateIconFromImage(library_.Get(), image)) << image.format.size << " px";
        }
    }
}

}  // namespace
