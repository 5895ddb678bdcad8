#include "diagnosis/controls/ColumnPlacement.h"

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
    PlaceWindow(label, labelColumn.left - kLabelOffset, y, Width(labelColumn), Height(labelColumn));
    PlaceWindow(icon, valueColumn.left - kIconLeftOfValue, y + (Height(labelColumn) - kIconSize) / 2,
                kIconSize, kIconSize);
}
