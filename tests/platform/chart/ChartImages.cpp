#include "tests/platform/chart/ChartImages.h"

#include <wincodec.h>
#include <winternl.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Module.h"

namespace testing_support {

using Microsoft::WRL::ComPtr;

int Rgb::DistanceTo(Rgb other) const noexcept {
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
    info.bmiHeader.biHeight = -header.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> data(static_cast<std::size_t>(header.bmWidth) * header.bmHeight);
    const HDC screen = GetDC(nullptr);
    const int lines =
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.bmHeight), data.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != header.bmHeight) {
        return;
    }
    width_ = header.bmWidth;
    height_ = header.bmHeight;
    data_ = std::move(data);
}

Rgb Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Rgb{};
    }
    return Rgb::Of(data_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF);
}

namespace {

// The thread block, read where it is: through the fs segment at 32 bits and the gs segment at 64, which
// GCC's optimiser takes for an access through a null pointer and warns of.
_TEB* ThisThreadBlock() {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
    return NtCurrentTeb();
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

template <class T>
T ReadAt(std::uintptr_t address) {
    T value{};
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

// Wine's shared GDI handle table, found through the process block. A 32-bit process on a 64-bit system has
// it only in its 64-bit process block, reached through the 64-bit thread block whose address Wine keeps in
// the 32-bit thread block's batch count.
const std::uint8_t* GdiHandleTable() {
    constexpr std::uintptr_t kTableOffset64 = 0xF8;
    const auto process = reinterpret_cast<std::uintptr_t>(ThisThreadBlock()->ProcessEnvironmentBlock);
#ifdef _WIN64
    return ReadAt<const std::uint8_t*>(process + kTableOffset64);
#else
    constexpr std::uintptr_t kTableOffset32 = 0x94;
    constexpr std::uintptr_t kThread64Offset = 0xF70;
    constexpr std::uintptr_t kProcess64Offset = 0x60;
    if (const auto* table = ReadAt<const std::uint8_t*>(process + kTableOffset32)) {
        return table;
    }
    const auto thread64 =
        ReadAt<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ThisThreadBlock()) + kThread64Offset);
    if (thread64 == 0) {
        return nullptr;
    }
    const auto process64 = ReadAt<std::uint64_t>(thread64 + kProcess64Offset);
    const auto table = ReadAt<std::uint64_t>(static_cast<std::uintptr_t>(process64) + kTableOffset64);
    return reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(table));
#endif
}

}  // namespace

long LiveGdiObjects() {
    // 65,536 entries of 24 bytes at either width, an entry in use when its type byte is set.
    constexpr std::size_t kEntries = 65536;
    constexpr std::size_t kEntrySize = 24;
    constexpr std::size_t kTypeByte = 14;
    const std::uint8_t* table = GdiHandleTable();
    if (table == nullptr) {
        return -1;
    }
    long live = 0;
    for (std::size_t entry = 0; entry < kEntries; ++entry) {
        live += table[entry * kEntrySize + kTypeByte] != 0 ? 1 : 0;
    }
    return live;
}

std::wstring RenderingFolder() {
    std::wstring folder = platform::ModuleFileName(nullptr);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    folder += L"renderings";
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
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetSize(width, height)) || FAILED(frame->SetPixelFormat(&format)) ||
        FAILED(frame->WriteSource(source.Get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit())) {
        return SIZE{};
    }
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
