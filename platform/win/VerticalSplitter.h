#pragma once
// A window split into a left and a right pane by a vertical bar that the user drags. The bar keeps its
// proportional place when the window is resized. With full drag off, only a tracking bar follows the mouse
// and the panes take their new widths on release.

#include <windows.h>

#include "platform/win/Window.h"

namespace win {

class VerticalSplitter : public Window {
public:
    enum Pane : int { kLeftPane = 0, kRightPane = 1, kBothPanes = -1 };
    static constexpr int kDefaultPosition = -1;

    HWND Create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle);

    void SetPanes(HWND left, HWND right, bool update = true) noexcept;
    void SetPane(Pane pane, HWND window, bool update = true) noexcept;
    HWND GetPane(Pane pane) const noexcept { return pane == kRightPane ? panes_[1] : panes_[0]; }

    // Position of the bar's left edge in client pixels; kDefaultPosition puts it in the middle.
    void SetSplitterPosition(int position = kDefaultPosition, bool update = true) noexcept;
    int GetSplitterPosition() const noexcept { return position_; }

    // Shows one pane over the whole window (the other is hidden), or kBothPanes.
    void SetSinglePaneMode(Pane pane) noexcept;
    Pane GetSinglePaneMode() const noexcept { return singlePane_; }
    // The pane that gets the focus when the splitter window does.
    void SetDefaultActivePane(Pane pane) noexcept { activePane_ = pane; }
    void SetFullDrag(bool fullDrag) noexcept { fullDrag_ = fullDrag; }
    bool IsDragging() const noexcept { return dragging_; }
    int BarWidth() const noexcept;

    // Moves the panes to their places.
    void UpdateLayout() noexcept;

protected:
    Result OnMessage(const Message& message) override;

private:
    RECT BarRect() const noexcept;
    int ClientWidth() const noexcept;
    int ClampPosition(int position) const noexcept;
    void StoreProportion() noexcept;
    void DrawTrackingBar(int position) const noexcept;
    void BeginDrag(int x) noexcept;
    void EndDrag(bool apply) noexcept;
    void OnPaint() noexcept;
    void PaintBar(HDC dc) const noexcept;

    HWND panes_[2]{};
    int position_ = kDefaultPosition;
    // Bar position as a fraction of the client width, kept across resizes.
    double proportion_ = 0.5;
    Pane singlePane_ = kBothPanes;
    Pane activePane_ = kLeftPane;
    bool fullDrag_ = true;
    bool dragging_ = false;
    int dragOffset_ = 0;
    int trackPosition_ = 0;
};

}  // namespace win
