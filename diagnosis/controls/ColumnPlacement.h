#pragma once
// Placing the windows of a device control under the column windows of its page.

#include <windows.h>

#include <unordered_map>
#include <vector>

// The column window's rectangle in host's client coordinates; empty when it is no window. While a batch is
// open, a window it will move answers the place it will move to.
RECT ColumnRect(HWND column, HWND host);
// Moves the window to the place in its parent's client area, repainting; nothing when it is no window.
void PlaceWindow(HWND window, int x, int y, int width, int height);
// Brings the window to the top of its siblings, so that it paints over any it overlaps.
void RaiseWindow(HWND window);
// Puts a row's label at the top y of the label column, a little left of it, and its 16 x 16 status icon just
// left of the value column, centred on the label's height.
void PlaceLabelAndIcon(HWND label, HWND icon, const RECT& labelColumn, const RECT& valueColumn, int y);
inline int Width(const RECT& rect) noexcept {
    return rect.right - rect.left;
}
inline int Height(const RECT& rect) noexcept {
    return rect.bottom - rect.top;
}

// While one lives on this thread, PlaceWindow and RaiseWindow only note what they are asked, and the batch
// moves every window at its end in one deferred move of each parent's children, each window once, then
// raises the windows in the order asked: a page of a thousand rows is laid out, and its parent asked to
// repaint, once. Reads through ColumnRect see the places noted. A batch opened inside another adds to the
// outer one.
class PlacementBatch {
public:
    PlacementBatch() noexcept;
    ~PlacementBatch();
    PlacementBatch(const PlacementBatch&) = delete;
    PlacementBatch& operator=(const PlacementBatch&) = delete;

    // Moves what was noted so far; the batch stays open for more.
    void Apply() noexcept;

private:
    struct Move {
        HWND window;
        RECT place;  // in the parent's client coordinates
    };
    friend RECT ColumnRect(HWND column, HWND host);
    friend void PlaceWindow(HWND window, int x, int y, int width, int height);
    friend void RaiseWindow(HWND window);

    static PlacementBatch* Open() noexcept;
    Move& Entry(HWND window);
    const Move* Find(HWND window) const;

    PlacementBatch* outer_;
    std::vector<Move> moves_;
    std::unordered_map<HWND, std::size_t> index_;
    std::vector<HWND> raised_;
};
