/*
 * Draws a window tree into a bitmap in memory and encodes that memory as a PNG file through WIC;
 * it also reads the pixels of icons. SaveWindowImage makes the bitmap, Draw fills it by recursion,
 * and WritePng reads the same memory while the bitmap is still alive. COM must already be
 * initialised on the calling thread, or no encoder can be created and saving fails.
 */
#include "tests/support/WindowImage.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cstddef>
#include <vector>

#include "platform/core/Module.h"
#include "platform/win/Handles.h"

namespace testing_support {

namespace {

using Microsoft::WRL::ComPtr;

// Has to agree with the 24bppBGR format in WritePng, since the bitmap's rows go to the encoder
// unconverted.
constexpr int kBitsPerPixel = 24;

// The system draws a window's own area only, so the children are drawn one by one, the lowest in the
// z-order first. Each client area is drawn on a bitmap of its own at the origin, because controls clip their
// painting to their client rectangle in device coordinates, and then copied to its place in the picture;
// the sunken edge around it is drawn here, as the screen shows it.
void Draw(HWND window, HDC target, POINT at) {
    RECT outer{};
    GetWindowRect(window, &outer);
    if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) {
        RECT edge{at.x, at.y, at.x + outer.right - outer.left, at.y + outer.bottom - outer.top};
        DrawEdge(target, &edge, EDGE_SUNKEN, BF_RECT);
    }
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    if (client.right > 0 && client.bottom > 0) {
        const HDC dc = CreateCompatibleDC(target);
        // Made to match target, because a new memory DC holds a monochrome bitmap and one
        // compatible with it would lose the colours.
        const win::UniqueBitmap bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
        const HGDIOBJ previous = SelectObject(dc, bitmap.Get());
        PrintWindow(window, dc, PW_CLIENTONLY);
        // The client area's offset within the window is added to at: for a window at screen (100,
        // 100) with its client origin at (102, 102) and at = (10, 20), the copy lands at (12, 22).
        BitBlt(target, at.x + origin.x - outer.left, at.y + origin.y - outer.top, client.right, client.bottom,
               dc, 0, 0, SRCCOPY);
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
    std::vector<HWND> children;
    // GW_CHILD answers the topmost child and GW_HWNDNEXT goes downwards, so the list is walked
    // backwards to let higher siblings cover lower ones.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Skips the child with everything below it. A child also counts as invisible when any
        // ancestor is hidden.
        if (!IsWindowVisible(*it)) {
            continue;
        }
        RECT inner{};
        GetWindowRect(*it, &inner);
        Draw(*it, target, POINT{at.x + inner.left - outer.left, at.y + inner.top - outer.top});
    }
}

bool WritePng(const void* pixels, int width, int height, UINT stride, const std::wstring& path) {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.GetAddressOf())))) {
        return false;
    }
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    // SetPixelFormat may replace this with the nearest format the encoder supports, so it is
    // compared again afterwards; other formats would misread the rows.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // The chain stops at the first failure, and the frame must be committed before the encoder. A
    // failure after the stream is opened can leave an incomplete file at path.
    const bool written =
        SUCCEEDED(factory->CreateStream(stream.GetAddressOf())) &&
        SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.GetAddressOf())) &&
        SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(frame.GetAddressOf(), nullptr)) &&
        SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
        SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat24bppBGR &&
        SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride, stride * static_cast<UINT>(height),
                                     static_cast<BYTE*>(const_cast<void*>(pixels)))) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    return written;
}

}  // namespace

bool SaveWindowImage(HWND window, const std::wstring& path) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) {
        return false;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows, as the encoder takes them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    const win::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!bitmap) {
        return false;
    }
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap.Get());
    Draw(window, dc, POINT{0, 0});
    // GDI may batch drawing calls; without the flush, reading pixels directly could miss the last
    // ones.
    GdiFlush();
    SelectObject(dc, previous);
    DeleteDC(dc);
    // Rows of a DIB are padded to whole 32-bit units: a width of 101 needs 303 bytes, and (2424 +
    // 31) / 32 * 4 gives 304.
    const UINT stride = static_cast<UINT>(((width * kBitsPerPixel + 31) / 32) * 4);
    return WritePng(pixels, width, height, stride, path);
}

std::wstring ImageFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    DWORD length =
        GetEnvironmentVariableW(L"R512K_IMAGE_DIR", folder.data(), static_cast<DWORD>(folder.size()));
    // When the buffer is too small the call answers the size needed with the terminator: a value
    // of 300 characters gives 301, and the second call then answers 300.
    if (length >= folder.size()) {
        folder.resize(length);
        length =
            GetEnvironmentVariableW(L"R512K_IMAGE_DIR", folder.data(), static_cast<DWORD>(folder.size()));
    }
    // Zero covers an unset or empty variable; the other test covers a value that grew between the
    // two calls.
    if (length == 0 || length >= folder.size()) {
        return {};
    }
    // Cuts off the unused buffer, so that back() is the last character of the value.
    folder.resize(length);
    if (folder.back() != L'\\' && folder.back() != L'/') {
        folder += L'\\';
    }
    return folder;
}

std::vector<DWORD> IconPixels(HICON icon, int size) {
    BITMAPINFO info{};
    // At 32 bits per pixel the rows need no padding, so size * size values can be copied in one
    // run.
    info.bmiHeader = {sizeof info.bmiHeader, size, -size, 1, 32, BI_RGB};
    void* bits = nullptr;
    const win::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        return {};
    }
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap.Get());
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    SelectObject(dc, previous);
    DeleteDC(dc);
    const auto* begin = static_cast<const DWORD*>(bits);
    // Copied out because the bits belong to the bitmap, which ends with this function.
    return std::vector<DWORD>(begin, begin + static_cast<std::size_t>(size) * size);
}

std::vector<DWORD> ModuleIconPixels(int id, int size) {
    // Loaded without LR_SHARED, so the icon is this function's own to destroy.
    const win::UniqueIcon icon(static_cast<HICON>(
        LoadImageW(platform::ThisModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
    return IconPixels(icon.Get(), size);
}

}  // namespace testing_support
