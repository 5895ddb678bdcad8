#include "diagnosis/controls/ColumnPlacement.h"

#include <algorithm>

namespace {

constexpr int kIconSize = 16;
constexpr int kLabelOffset = 5;
constexpr int kIconLeftOfValue = 18;

}  // namespace

RECT ColumnRect(HWND column, HWND host) {
    RECT rect{};
    if (::IsWindow(column) && GetWindowRect(column, &rect)) {
        MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

void PlaceWindow(HWND window, int x, int y, int width, int height) {
    if (::IsWindow(window)) {
        MoveWindow(window, x, y, width, height, TRUE);
    }
}

void PlaceLabelAndIcon(HWND label, HWND icon, const RECT& labelColumn, const RECT& valueColumn, int y) {
    const int labelLeft = static_cast<int>(labelColumn.left) - kLabelOffset;
    const int iconLeft = static_cast<int>(valueColumn.left) - kIconLeftOfValue;
    // The label ends where the icon begins: over it, each would paint across the other.
    const int labelWidth =
        ::IsWindow(icon) ? std::min(Width(labelColumn), iconLeft - labelLeft) : Width(labelColumn);
    PlaceWindow(label, labelLeft, y, std::max(0, labelWidth), Height(labelColumn));
    PlaceWindow(icon, iconLeft, y + (Height(labelColumn) - kIconSize) / 2, kIconSize, kIconSize);
}
