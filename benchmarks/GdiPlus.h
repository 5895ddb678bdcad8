#pragma once
// GDI+ through its flat functions: a session that starts and ends the library around one use, so that
// nothing of it outlives the drawing, and owners for the objects the floor creates.

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>

namespace bench::gdiplus {

using namespace Gdiplus::DllExports;
using Gdiplus::GpBitmap;
using Gdiplus::GpBrush;
using Gdiplus::GpGraphics;
using Gdiplus::GpPen;
using Gdiplus::GpPointF;
using Gdiplus::GpSolidFill;
using Gdiplus::GpStatus;

class Session {
public:
    Session() noexcept;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Started() const noexcept { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};

template <class T, auto Delete>
struct Deleter {
    void operator()(T* object) const noexcept { Delete(object); }
};

inline GpStatus DeleteSolidFill(GpSolidFill* brush) noexcept {
    return GdipDeleteBrush(brush);
}
inline GpStatus DisposeBitmap(GpBitmap* bitmap) noexcept {
    return GdipDisposeImage(bitmap);
}

using UniqueGraphics = std::unique_ptr<GpGraphics, Deleter<GpGraphics, &GdipDeleteGraphics>>;
using UniqueBitmap = std::unique_ptr<GpBitmap, Deleter<GpBitmap, &DisposeBitmap>>;
using UniqueBrush = std::unique_ptr<GpSolidFill, Deleter<GpSolidFill, &DeleteSolidFill>>;
using UniquePen = std::unique_ptr<GpPen, Deleter<GpPen, &GdipDeletePen>>;

// A solid brush or a pen of one colour (0xAARRGGBB); null when GDI+ refuses.
UniqueBrush SolidBrush(std::uint32_t argb) noexcept;
// A pen whose width is in the graphics' own units and whose corners are round, so that sharp angles of
// a polygon do not grow spikes.
UniquePen RoundPen(std::uint32_t argb, float width) noexcept;

}  // namespace bench::gdiplus
