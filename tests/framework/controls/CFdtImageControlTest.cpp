#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/controls/CFdtImageControl.h"
#include "platform/core/Module.h"
#include "tests/framework/controls/ControlFixtures.h"
#include "tests/framework/controls/ControlHarness.h"
#include "tests/framework/support/ScratchFolder.h"
#include "tests/support/GdiObjects.h"

namespace {

class CFdtImageControlTest : public testing_support::ControlHarness {
protected:
    // Writes the fixture picture of the program's resources to a bitmap file.
    std::wstring PictureFile() {
        const HRSRC found =
            FindResourceW(platform::ThisModule(), MAKEINTRESOURCEW(IDB_TEST_PICTURE), RT_BITMAP);
        const DWORD size = SizeofResource(platform::ThisModule(), found);
        const auto* dib = static_cast<const char*>(LockResource(LoadResource(platform::ThisModule(), found)));
        const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
        BITMAPFILEHEADER header{};
        header.bfType = 0x4D42;  // "BM"
        header.bfSize = sizeof header + size;
        header.bfOffBits = sizeof header + info->biSize;
        std::wstring path = scratch.Path() + L"picture.bmp";
        std::ofstream file(std::filesystem::path(path), std::ios::binary);
        file.write(reinterpret_cast<const char*>(&header), sizeof header);
        file.write(dib, size);
        return path;
    }
    CFdtImageControl* Image(const std::wstring& path, int resourceId, int width, int height, int actionId) {
        auto made = platform::MakeOwned<CFdtImageControl>(nextId++, &view, &controller);
        CFdtImageControl* image = made.get();
        image->SetImagePath(path);
        image->SetResourceId(resourceId);
        image->SetSize(width, height);
        image->SetActionId(actionId);
        image->Create();
        if (image->HasBitmap()) {
            EXPECT_TRUE(view.AddControl(platform::Owned<IFdtControl>(made.release())));
        } else {
            EXPECT_FALSE(image->IsWindow());
        }
        return image->HasBitmap() ? image : nullptr;
    }
    static void Click(CFdtImageControl* image) {
        SendMessageW(image->Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(image->Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }

    test::ScratchFolder scratch{L"image-control"};
    int nextId = 51;
};

TEST_F(CFdtImageControlTest, TheBitmapComesAtItsOwnSizeOrStretched) {
    const std::wstring file = PictureFile();
    struct Case {
        bool fromFile;
        int resourceId;
        int width, height;
        SIZE shown;
        const char* what;
    };
    const Case cases[] = {
        {false, IDB_TEST_PICTURE, 0, 0, {TEST_PICTURE_WIDTH, TEST_PICTURE_HEIGHT}, "resource, own size"},
        {false,
         IDB_TEST_PICTURE,
         100,
         0,
         {TEST_PICTURE_WIDTH, TEST_PICTURE_HEIGHT},
         "one side 0 is own size"},
        {false, 0x10000 + IDB_TEST_PICTURE, 60, 30, {60, 30}, "resource stretched, low 16 bits of the id"},
        {true, 0, 100, 50, {100, 50}, "file stretched"},
        {true, 9999, 0, 0, {TEST_PICTURE_WIDTH, TEST_PICTURE_HEIGHT}, "the file wins over the resource"},
    };
    for (const Case& c : cases) {
        CFdtImageControl* image = Image(c.fromFile ? file : L"", c.resourceId, c.width, c.height, -1);
        ASSERT_NE(image, nullptr) << c.what;
        EXPECT_EQ(image->GetSize().cx, c.shown.cx) << c.what;
        EXPECT_EQ(image->GetSize().cy, c.shown.cy) << c.what;
        EXPECT_EQ(image->GetImageSize().cx, c.shown.cx) << c.what;
        EXPECT_EQ(image->GetImageSize().cy, c.shown.cy) << c.what;
        EXPECT_EQ(SendMessageW(image->Hwnd(), STM_GETIMAGE, IMAGE_BITMAP, 0) != 0, true) << c.what;
    }
    CFdtImageControl* placed = Image(L"", IDB_TEST_PICTURE, 0, 0, -1);
    placed->SetLocation(20, 70);
    EXPECT_EQ(placed->GetPosition().x, 20);
    EXPECT_EQ(placed->GetPosition().y, 70);
}

TEST_F(CFdtImageControlTest, WithoutALoadableBitmapThereIsNoControl) {
    EXPECT_EQ(Image(scratch.Path() + L"missing.bmp", IDB_TEST_PICTURE, 0, 0, -1), nullptr)
        << "a path that fails does not fall back to the resource";
    EXPECT_EQ(Image(L"", 9999, 0, 0, -1), nullptr);
    EXPECT_EQ(Image(L"", 0, 0, 0, -1), nullptr);
}

TEST_F(CFdtImageControlTest, AClickRaisesTheActionIdUnlessItIsMinusOne) {
    for (const int actionId : {-1, 0, 7}) {
        raised.clear();
        CFdtImageControl* image = Image(L"", IDB_TEST_PICTURE, 0, 0, actionId);
        Click(image);
        if (actionId == -1) {
            EXPECT_TRUE(raised.empty());
        } else {
            ASSERT_EQ(raised.size(), 1u) << actionId;
            EXPECT_EQ(raised[0].type, UIEventType::Action);
            EXPECT_EQ(raised[0].actionId, actionId);
            EXPECT_EQ(raised[0].tag, L"");
        }
    }
}

TEST_F(CFdtImageControlTest, APictureTheUserMayNotEditIsDisabled) {
    CFdtImageControl* image = Image(L"", IDB_TEST_PICTURE, 0, 0, 3);
    image->UpdateEnableState();
    EXPECT_TRUE(IsWindowEnabled(image->Hwnd()));
    model.canEdit = false;
    image->UpdateEnableState();
    EXPECT_FALSE(IsWindowEnabled(image->Hwnd()));
}

TEST_F(CFdtImageControlTest, AThousandNewPicturesLeaveNoBitmapBehind) {
    if (testing_support::LiveGdiObjects() < 0) {
        GTEST_SKIP() << "GDI objects cannot be counted here";
    }
    // A picture with alpha, which a static of newer common controls shows as a copy of its own.
    constexpr int kSide = 16;
    BITMAPFILEHEADER header{};
    BITMAPINFOHEADER info{};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + kSide * kSide * 4;
    info.biSize = sizeof info;
    info.biWidth = kSide;
    info.biHeight = kSide;
    info.biPlanes = 1;
    info.biBitCount = 32;
    const std::vector<DWORD> pixels(std::size_t{kSide} * kSide, 0x80336699);
    const std::wstring path = scratch.Path() + L"alpha.bmp";
    {
        std::ofstream file(std::filesystem::path(path), std::ios::binary);
        file.write(reinterpret_cast<const char*>(&header), sizeof header);
        file.write(reinterpret_cast<const char*>(&info), sizeof info);
        file.write(reinterpret_cast<const char*>(pixels.data()),
                   static_cast<std::streamsize>(pixels.size() * 4));
    }
    const auto pictures = [&](int count) {
        CFdtImageControl* image = Image(path, 0, 0, 0, -1);
        ASSERT_NE(image, nullptr);
        for (int change = 1; change < count; ++change) {
            image->Create();
        }
        image->Destroy();
    };
    pictures(2);
    const long before = testing_support::LiveGdiObjects();
    pictures(1000);
    EXPECT_EQ(testing_support::LiveGdiObjects(), before + 1) << "only the last picture, kept by its control";
}

}  // namespace
