/*
 * Gives the chart tests two ways to look at a rendered bitmap: its pixels copied into memory, and
 * a PNG file that is written and then decoded again. When a Windows call fails, the result is an
 * empty Pixels or a size of 0 x 0, so callers have to check for these. WritePng creates its WIC
 * factory through COM, which must be initialised on the calling thread beforehand.
 */
#include "tests/platform/chart/ChartImages.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Module.h"

namespace testing_support {

using Microsoft::WRL::ComPtr;

int Rgb::DistanceTo(Rgb other) const noexcept {
    // The channels are promoted to int before subtracting, so a difference can be negative:
    // #102030 against #0F2530 gives 1, -5 and 0, hence 5.
    return std::max({std::abs(red - other.red), std::abs(green - other.green), std::abs(blue - other.blue)});
}

std::string Describe(Rgb colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

Pixels::Pixels(HBITMAP bitmap) {
    BITMAP header{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof header, &header) == 0) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = header.bmWidth;
    // A negative height asks for rows from the top down, so that row 0 of the data is the top row,
    // as At expects. With 32 bits a pixel, rows need no padding.
    info.bmiHeader.biHeight = -header.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> data(static_cast<std::size_t>(header.bmWidth) * header.bmHeight);
    const HDC screen = GetDC(nullptr);
    // GetDIBits requires that the bitmap is not selected into a device context, so the caller must
    // have taken it out of the one it was drawn with.
    const int lines =
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.bmHeight), data.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != header.bmHeight) {
        return;
    }
    // Set only after a complete read, so size and data agree or all stay empty.
    width_ = header.bmWidth;
    height_ = header.bmHeight;
    data_ = std::move(data);
}

Rgb Pixels::At(int x, int y) const {
    // Black is also the answer outside the picture. The overload for doubles cuts towards zero
    // first, so -0.5 still reads column 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Rgb{};
    }
    return Rgb::Of(data_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF);
}

std::wstring RenderingFolder() {
    std::wstring folder = platform::ModuleFileName(nullptr);
    // Keeps the last separator: C:\t\a.exe becomes C:\t\. With no separator, npos + 1 is 0 and the
    // whole name goes, which leaves a relative folder.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    folder += L"renderings";
    // The result is not looked at because the call also fails when the folder is already there.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

SIZE WritePng(HBITMAP bitmap, const std::wstring& path) {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.GetAddressOf())))) {
        return SIZE{};
    }
    ComPtr<IWICBitmap> source;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    if (FAILED(
            factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, source.GetAddressOf())) ||
        FAILED(factory->CreateStream(stream.GetAddressOf())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.GetAddressOf())) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.GetAddressOf(), nullptr)) ||
        FAILED(frame->Initialize(nullptr))) {
        return SIZE{};
    }
    UINT width = 0;
    UINT height = 0;
    source->GetSize(&width, &height);
    // A variable, because SetPixelFormat may write back the nearest format that the encoder
    // supports.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetSize(width, height)) || FAILED(frame->SetPixelFormat(&format)) ||
        FAILED(frame->WriteSource(source.Get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit())) {
        return SIZE{};
    }
    // Lets go of the file, the writers before the stream they write to, so that the decoder can
    // open it by its path.
    frame.Reset();
    encoder.Reset();
    stream.Reset();
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> decoded;
    if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.GetAddressOf())) ||
        FAILED(decoder->GetFrame(0, decoded.GetAddressOf())) || FAILED(decoded->GetSize(&width, &height))) {
        return SIZE{};
    }
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}

}  // namespace testing_support
