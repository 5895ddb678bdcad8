#include "platform/com/ActiveXDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace com {

namespace {

constexpr WORD kBitsPerPixel = 32;

int Width(const RECT& rect) noexcept {
    return rect.right - rect.left;
}
int Height(const RECT& rect) noexcept {
    return rect.bottom - rect.top;
}

// rect of window (screen coordinates) in the coordinates of the root window's client area.
RECT InRoot(RECT rect, POINT rootOrigin) noexcept {
    OffsetRect(&rect, -rootOrigin.x, -rootOrigin.y);
    return rect;
}

// A memory DC with picture selected, for the scope.
class PictureDC {
public:
    explicit PictureDC(const Picture& picture) noexcept
        : dc_(CreateCompatibleDC(nullptr)), select_(dc_.Get(), picture.Bitmap()) {}
    HDC Get() const noexcept { return dc_.Get(); }
    explicit operator bool() const noexcept { return static_cast<bool>(dc_); }

private:
    win::UniqueMemoryDC dc_;
    win::SelectObjectScope select_;
};

// Prints window, then its descendants, onto root (a DC over the root window's client area). Each window
// paints on a picture of its own at the origin, because controls clip their painting to their client
// rectangle in device coordinates; the picture starts as what lies beneath it, so that a control that
// leaves its background shows its parent's. clip is the part of root that window's parent shows.
void PrintDescendant(HWND window, HDC root, POINT rootOrigin, const RECT& clip) {
    RECT frame{};
    GetWindowRect(window, &frame);
    frame = InRoot(frame, rootOrigin);
    RECT visible{};
    if (!IntersectRect(&visible, &frame, &clip)) {
        return;
    }
    const Picture whole(Width(frame), Height(frame));
    const PictureDC wholeDc(whole);
    if (!whole || !wholeDc) {
        return;
    }
    BitBlt(wholeDc.Get(), 0, 0, whole.Width(), whole.Height(), root, frame.left, frame.top, SRCCOPY);
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(wholeDc.Get()), PRF_NONCLIENT);
    if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) {
        // Not every system prints the sunken edge with the frame; it is drawn here as the screen shows it.
        RECT edge{0, 0, whole.Width(), whole.Height()};
        DrawEdge(wholeDc.Get(), &edge, EDGE_SUNKEN, BF_RECT);
    }

    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const POINT clientInRoot{origin.x - rootOrigin.x, origin.y - rootOrigin.y};
    const Picture inside(client.right, client.bottom);
    if (const PictureDC insideDc(inside); inside && insideDc) {
        const int x = clientInRoot.x - frame.left;
        const int y = clientInRoot.y - frame.top;
        BitBlt(insideDc.Get(), 0, 0, inside.Width(), inside.Height(), wholeDc.Get(), x, y, SRCCOPY);
        SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(insideDc.Get()), PRF_ERASEBKGND | PRF_CLIENT);
        BitBlt(wholeDc.Get(), x, y, inside.Width(), inside.Height(), insideDc.Get(), 0, 0, SRCCOPY);
    }
    BitBlt(root, visible.left, visible.top, Width(visible), Height(visible), wholeDc.Get(),
           visible.left - frame.left, visible.top - frame.top, SRCCOPY);

    RECT clientRect{clientInRoot.x, clientInRoot.y, clientInRoot.x + client.right,
                    clientInRoot.y + client.bottom};
    RECT childClip{};
    if (!IntersectRect(&childClip, &clientRect, &visible)) {
        return;
    }
    // Bottom-up, so that the top of the z-order ends on top. A child counts by its own visible style:
    // the control window itself may be hidden while it is drawn.
    HWND first = GetWindow(window, GW_CHILD);
    for (HWND child = first != nullptr ? GetWindow(first, GW_HWNDLAST) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDPREV)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0) {
            PrintDescendant(child, root, rootOrigin, childClip);
        }
    }
}

}  // namespace

Picture::Picture(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        width_ = height_ = 0;
        return;
    }
    format_.bmiHeader.biSize = sizeof format_.bmiHeader;
    format_.bmiHeader.biWidth = width;
    format_.bmiHeader.biHeight = height;  // bottom-up: every kind of target takes it
    format_.bmiHeader.biPlanes = 1;
    format_.bmiHeader.biBitCount = kBitsPerPixel;
    format_.bmiHeader.biCompression = BI_RGB;
    bitmap_.Reset(CreateDIBSection(nullptr, &format_, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (!bitmap_ || bits_ == nullptr) {
        bitmap_.Reset();
        width_ = height_ = 0;
    }
}

Picture PrintWindowTree(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    Picture picture(client.right, client.bottom);
    const PictureDC dc(picture);
    if (!picture || !dc) {
        return {};
    }
    // What no window paints keeps the dialog's face.
    FillRect(dc.Get(), &client, GetSysColorBrush(COLOR_3DFACE));
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc.Get()), PRF_ERASEBKGND | PRF_CLIENT);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    HWND first = GetWindow(window, GW_CHILD);
    for (HWND child = first != nullptr ? GetWindow(first, GW_HWNDLAST) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDPREV)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0) {
            PrintDescendant(child, dc.Get(), origin, client);
        }
    }
    GdiFlush();
    return picture;
}

void DrawPicture(const Picture& picture, HDC target, const RECT& bounds) {
    if (!picture) {
        return;
    }
    // The size asked, in the target's device pixels (a metafile's are those of its reference device).
    POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    LPtoDP(target, corners, 2);
    const int deviceWidth = std::abs(corners[1].x - corners[0].x);
    const int deviceHeight = std::abs(corners[1].y - corners[0].y);
    const Picture* drawn = &picture;
    Picture scaled;
    if (deviceWidth > 0 && deviceHeight > 0 &&
        (deviceWidth < picture.Width() || deviceHeight < picture.Height())) {
        scaled = Picture(std::min(deviceWidth, picture.Width()), std::min(deviceHeight, picture.Height()));
        const PictureDC from(picture);
        const PictureDC to(scaled);
        if (scaled && from && to) {
            SetStretchBltMode(to.Get(), HALFTONE);
            SetBrushOrgEx(to.Get(), 0, 0, nullptr);
            StretchBlt(to.Get(), 0, 0, scaled.Width(), scaled.Height(), from.Get(), 0, 0, picture.Width(),
                       picture.Height(), SRCCOPY);
            GdiFlush();
            drawn = &scaled;
        }
    }
    const int previousMode = SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchDIBits(target, bounds.left, bounds.top, Width(bounds), Height(bounds), 0, 0, drawn->Width(),
                  drawn->Height(), drawn->Bits(), &drawn->Format(), DIB_RGB_COLORS, SRCCOPY);
    if (previousMode != 0) {
        SetStretchBltMode(target, previousMode);
    }
}

void DrawPlaceholder(HDC target, const RECT& bounds, std::wstring_view name) {
    FillRect(target, &bounds, GetSysColorBrush(COLOR_3DFACE));
    FrameRect(target, &bounds, GetSysColorBrush(COLOR_3DSHADOW));
    if (name.empty()) {
        return;
    }
    const win::SelectObjectScope font(target, GetStockObject(DEFAULT_GUI_FONT));
    const int previousMode = SetBkMode(target, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(target, GetSysColor(COLOR_BTNTEXT));
    RECT room = bounds;
    const std::wstring text(name);
    DrawTextW(target, text.c_str(), static_cast<int>(text.size()), &room,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(target, previousColour);
    SetBkMode(target, previousMode);
}

}  // namespace com
