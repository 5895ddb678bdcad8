#include "platform/com/ActiveXDrawing.h"

#include "platform/win/Handles.h"

namespace com {

namespace {

constexpr WORD kBitsPerPixel = 32;

// Restores the device context's state (origin, clipping) at the end of the scope.
class SavedDC {
public:
    explicit SavedDC(HDC dc) noexcept : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(dc_, saved_); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

POINT ClientOrigin(HWND window) noexcept {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

// Paints the children of parent bottom-up, so that the top of the z-order ends on top. rootOrigin is the
// screen position of the dc's (0, 0). Frames and client areas are printed separately: the system does not
// offset a client area printed together with its frame on every platform.
void PrintChildren(HWND parent, HDC dc, POINT rootOrigin) {
    HWND first = GetWindow(parent, GW_CHILD);
    for (HWND child = first != nullptr ? GetWindow(first, GW_HWNDLAST) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDPREV)) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        RECT frame{};
        GetWindowRect(child, &frame);
        RECT client{};
        GetClientRect(child, &client);
        const POINT origin = ClientOrigin(child);
        const SavedDC saved(dc);
        SetViewportOrgEx(dc, frame.left - rootOrigin.x, frame.top - rootOrigin.y, nullptr);
        IntersectClipRect(dc, 0, 0, frame.right - frame.left, frame.bottom - frame.top);
        SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
        SetViewportOrgEx(dc, origin.x - rootOrigin.x, origin.y - rootOrigin.y, nullptr);
        IntersectClipRect(dc, 0, 0, client.right, client.bottom);
        SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_ERASEBKGND | PRF_CLIENT);
        PrintChildren(child, dc, rootOrigin);
    }
}

}  // namespace

void PrintWindowTree(HWND window, HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    const SavedDC saved(dc);
    IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_ERASEBKGND | PRF_CLIENT);
    PrintChildren(window, dc, ClientOrigin(window));
}

void DrawWindowPicture(HWND window, HDC target, const RECT& bounds) {
    RECT client{};
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) {
        return;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = client.right;
    format.bmiHeader.biHeight = client.bottom;  // bottom-up: every kind of target takes it
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = kBitsPerPixel;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const win::UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc || bits == nullptr) {
        return;
    }
    {
        const win::SelectObjectScope selected(dc.Get(), bitmap.Get());
        // What no window paints keeps the dialog's face.
        FillRect(dc.Get(), &client, GetSysColorBrush(COLOR_3DFACE));
        PrintWindowTree(window, dc.Get());
    }
    GdiFlush();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const int previousMode = SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchDIBits(target, bounds.left, bounds.top, width, height, 0, 0, client.right, client.bottom, bits,
                  &format, DIB_RGB_COLORS, SRCCOPY);
    if (previousMode != 0) {
        SetStretchBltMode(target, previousMode);
    }
}

void DrawPlaceholder(HDC target, const RECT& bounds) {
    FillRect(target, &bounds, GetSysColorBrush(COLOR_3DFACE));
    FrameRect(target, &bounds, GetSysColorBrush(COLOR_3DSHADOW));
}

}  // namespace com
