/*
 * Clamps rectangles to sizes and corners within fixed limits, and collects window moves to carry
 * them out together. Move only records a place; the destructor feeds the list into one deferred
 * batch and replays the whole list window by window if the batch handle is lost on the way.
 */
#include "platform/win/WindowPlaces.h"

#include <algorithm>

namespace win {

RECT BoundedRect(const RECT& rect, int largestSide) noexcept {
    const auto corner = [](LONG value) { return std::clamp<LONG>(value, -kFarthestCorner, kFarthestCorner); };
    // In 64 bits, so that the sides of any rectangle can be formed.
    const auto side = [&](LONG from, LONG to) {
        return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(to) - from, 0, largestSide));
    };
    const LONG left = corner(rect.left);
    const LONG top = corner(rect.top);
    // Sides are measured between the unclamped edges, so a rectangle pulled back to the corner
    // limit keeps its width. Left 10 with right 5 gives side 0, hence right 10.
    return RECT{left, top, left + side(rect.left, rect.right), top + side(rect.top, rect.bottom)};
}

void WindowMoves::Move(HWND window, const RECT& place, UINT flags) {
    if (::IsWindow(window) != FALSE) {
        places_.push_back(Place{window, place, flags | SWP_NOZORDER | SWP_NOACTIVATE});
    }
}

WindowMoves::~WindowMoves() {
    const auto move = [](HDWP batch, const Place& place) {
        const RECT& rect = place.rect;
        return DeferWindowPos(batch, place.window, nullptr, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, place.flags);
    };
    HDWP batch = BeginDeferWindowPos(static_cast<int>(places_.size()));
    for (const Place& place : places_) {
        if (batch == nullptr) {
            break;
        }
        // Each call may return a different handle, so the old one must not be used again.
        batch = move(batch, place);
    }
    if (batch != nullptr) {
        EndDeferWindowPos(batch);
        return;
    }
    // The system gave the batch up, and with it the moves already in it.
    for (const Place& place : places_) {
        const RECT& rect = place.rect;
        SetWindowPos(place.window, nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, place.flags);
    }
}

}  // namespace win
