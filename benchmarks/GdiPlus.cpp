/*
 * Puts the start and end of GDI+ and the making of brushes and pens behind owning objects. Session
 * stores a token only when startup succeeds and shuts down only then; brushes and pens must be
 * released before it ends.
 */
#include "benchmarks/GdiPlus.h"

namespace bench::gdiplus {

Session::Session() noexcept {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
        token_ = token;
    }
}

Session::~Session() {
    if (token_ != 0) {
        Gdiplus::GdiplusShutdown(token_);
    }
}

UniqueBrush SolidBrush(std::uint32_t argb) noexcept {
    GpSolidFill* brush = nullptr;
    if (GdipCreateSolidFill(argb, &brush) != Gdiplus::Ok) {
        return nullptr;
    }
    return UniqueBrush(brush);
}

UniquePen RoundPen(std::uint32_t argb, float width) noexcept {
    GpPen* pen = nullptr;
    if (GdipCreatePen1(argb, width, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok) {
        return nullptr;
    }
    // Owned from here on, so every later return frees the pen.
    UniquePen owned(pen);
    GdipSetPenLineJoin(pen, Gdiplus::LineJoinRound);
    return owned;
}

}  // namespace bench::gdiplus
