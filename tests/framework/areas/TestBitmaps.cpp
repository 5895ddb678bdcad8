#include "TestBitmaps.h"

#include <cstdint>

#include "tests/support/WindowFixtures.h"

namespace area_tests {

namespace {

constexpr WORD kBitsPerPixel = 24;
constexpr WORD kBitmapFileType = 0x4D42;  // "BM"

int Stride(int width) {
    return (width * 3 + 3) & ~3;
}

}  // namespace

win::UniqueBitmap MakeBitmap(int width, int height, COLORREF fill, COLORREF border, int borderWidth) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as .bmp files store their rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    win::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        return bitmap;
    }
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge =
                x < borderWidth || y < borderWidth || x >= width - borderWidth || y >= height - borderWidth;
            const COLORREF colour = edge ? border : fill;
            std::uint8_t* pixel =
                rows + static_cast<std::size_t>(y) * Stride(width) + static_cast<std::size_t>(x) * 3;
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    }
    GdiFlush();
    return bitmap;
}

bool WriteBitmapFile(HBITMAP dib, const std::wstring& path) {
    DIBSECTION section{};
    if (dib == nullptr || GetObjectW(dib, sizeof section, &section) != sizeof section) {
        return false;
    }
    BITMAPINFOHEADER header = section.dsBmih;
    const DWORD imageSize = static_cast<DWORD>(section.dsBm.bmWidthBytes) * section.dsBm.bmHeight;
    header.biSizeImage = imageSize;
    BITMAPFILEHEADER file{};
    file.bfType = kBitmapFileType;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + imageSize;
    win::UniqueKernelHandle handle(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.Get() == INVALID_HANDLE_VALUE) {
        static_cast<void>(handle.Release());  // the failure value is no handle to close
        return false;
    }
    GdiFlush();
    DWORD written = 0;
    return WriteFile(handle.Get(), &file, sizeof file, &written, nullptr) &&
           WriteFile(handle.Get(), &header, sizeof header, &written, nullptr) &&
           WriteFile(handle.Get(), section.dsBm.bmBits, imageSize, &written, nullptr) && written == imageSize;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0) {
        return {0, 0};
    }
    return {info.bmWidth, info.bmHeight};
}

COLORREF ScreenPixel(HWND window, int x, int y) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testing_support::PumpMessages();
    const win::WindowDC dc(window);
    return GetPixel(dc.Get(), x, y);
}

}  // namespace area_tests
