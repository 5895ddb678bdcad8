/*
 * Saves what a window shows on screen as a PNG file and returns its path, or an empty string if
 * there was no area to copy or the file could not be written. The pixels are copied from the
 * screen itself, so the window is first raised and repainted under a mutex shared between
 * programs. Encoding goes through the Windows Imaging Component, so COM must be initialised on the
 * calling thread.
 */
#include "tests/support/WindowCapture.h"

#include <wincodec.h>

#include <vector>

#include "platform/com/Object.h"
#include "platform/core/Module.h"
#include "platform/win/Handles.h"
#include "tests/support/WindowFixtures.h"

namespace testing_support {

namespace {

std::wstring RendersFolder() {
    std::wstring folder = platform::ModuleFileName(nullptr);
    folder.resize(folder.find_last_of(L'\\') + 1);
    folder += L"renders";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool WritePng(const std::wstring& file, int width, int height, const std::vector<BYTE>& pixels) {
    com::Ptr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.GetAddressOf())))) {
        return false;
    }
    com::Ptr<IWICStream> stream;
    com::Ptr<IWICBitmapEncoder> encoder;
    com::Ptr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    // Four bytes to a pixel, so a row 100 pixels wide takes 400 bytes and needs no padding.
    const UINT stride = static_cast<UINT>(width) * 4;
    // The chain stops at the first failure, and its order is fixed: the frame must be committed
    // before the encoder. A late failure can leave an incomplete file behind.
    return SUCCEEDED(factory->CreateStream(stream.GetAddressOf())) &&
           SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.GetAddressOf())) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.GetAddressOf(), nullptr)) &&
           SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) &&
           SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride, stride * static_cast<UINT>(height),
                                        const_cast<BYTE*>(pixels.data()))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

std::wstring SaveWindowPicture(HWND window, const std::wstring& name) {
    // The programs of a test run share one screen: one picture at a time, taken from above the others.
    const win::UniqueKernelHandle screenLock(CreateMutexW(nullptr, FALSE, L"R512K.Tests.ScreenPicture"));
    // The wait also ends if another program died while holding the mutex, so a crashed test does
    // not block the rest.
    WaitForSingleObject(screenLock.Get(), INFINITE);
    // The window may be a child, but only its top-level window can be raised above others; the
    // picture still covers just the child's rectangle.
    const HWND top = GetAncestor(window, GA_ROOT);
    SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // Paints the whole tree at once; the messages pumped next let work that was posted finish
    // before the copy.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    std::vector<BYTE> pixels;
    if (width > 0 && height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // A null window gives the DC of the whole screen, whose coordinates match those from
        // GetWindowRect.
        const win::WindowDC screen(nullptr);
        win::UniqueBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        const HDC memory = CreateCompatibleDC(screen.Get());
        {
            // The scope ends before DeleteDC, so the bitmap is no longer selected when the DC
            // goes.
            const win::SelectObjectScope selected(memory, bitmap.Get());
            BitBlt(memory, 0, 0, width, height, screen.Get(), rect.left, rect.top, SRCCOPY | CAPTUREBLT);
            // GDI may batch its calls, so the copy must be completed before the bits are read
            // directly.
            GdiFlush();
        }
        DeleteDC(memory);
        const auto* begin = static_cast<const BYTE*>(bits);
        // The bits belong to the bitmap, which is freed at the end of this block, so they are
        // copied out: 200 by 100 pixels make 80000 bytes.
        pixels.assign(begin, begin + static_cast<std::size_t>(width) * height * 4);
    }
    // Undone while the mutex is still held, so the next program does not find this window on top.
    // The file is written after the release, which keeps the others from waiting for the encoding.
    SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ReleaseMutex(screenLock.Get());
    if (pixels.empty()) {
        return {};
    }
    const std::wstring file = RendersFolder() + L"\\" + name + L".png";
    return WritePng(file, width, height, pixels) ? file : std::wstring();
}

}  // namespace testing_support
