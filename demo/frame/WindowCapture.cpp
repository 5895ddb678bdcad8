#include "demo/frame/WindowCapture.h"

#include <wincodec.h>

#include "demo/frame/DemoError.h"
#include "platform/com/Object.h"
#include "platform/win/Handles.h"

namespace demo {

namespace {

// The window's pixels as the screen shows them, into a bitmap of its own.
win::UniqueBitmap CaptureWindow(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) {
        throw DemoError(L"The window to capture is gone");
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC windowDc = GetWindowDC(window);
    if (windowDc == nullptr) {
        throw DemoError(L"No device context for the window");
    }
    const HDC memoryDc = CreateCompatibleDC(windowDc);
    win::UniqueBitmap bitmap(CreateCompatibleBitmap(windowDc, width, height));
    bool copied = false;
    if (memoryDc != nullptr && bitmap) {
        const win::SelectObjectScope selected(memoryDc, bitmap.Get());
        copied = BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY) != FALSE;
    }
    if (memoryDc != nullptr) {
        DeleteDC(memoryDc);
    }
    ReleaseDC(window, windowDc);
    if (!copied) {
        throw DemoError(L"The window could not be copied");
    }
    return bitmap;
}

}  // namespace

void SaveWindowAsPng(HWND window, const std::wstring& path) {
    const win::UniqueBitmap bitmap = CaptureWindow(window);
    com::Ptr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
          L"The imaging component is not available");
    com::Ptr<IWICBitmap> source;
    Check(factory->CreateBitmapFromHBITMAP(bitmap.Get(), nullptr, WICBitmapIgnoreAlpha, &source),
          L"The picture could not be taken over");
    UINT width = 0;
    UINT height = 0;
    Check(source->GetSize(&width, &height), L"The picture has no size");

    const std::wstring failure = L"The picture could not be written to " + path;
    com::Ptr<IWICStream> stream;
    Check(factory->CreateStream(&stream), failure);
    Check(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE), failure);
    com::Ptr<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), failure);
    Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), failure);
    com::Ptr<IWICBitmapFrameEncode> frame;
    com::Ptr<IPropertyBag2> options;
    Check(encoder->CreateNewFrame(&frame, &options), failure);
    Check(frame->Initialize(options.Get()), failure);
    Check(frame->SetSize(width, height), failure);
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    Check(frame->SetPixelFormat(&format), failure);
    Check(frame->WriteSource(source.Get(), nullptr), failure);
    Check(frame->Commit(), failure);
    Check(encoder->Commit(), failure);
}

}  // namespace demo
