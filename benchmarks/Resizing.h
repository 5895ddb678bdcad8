#pragma once
// What a user dragging the frame's edge waits for, each beside its floor measured in the same run:
// - one resize step of the host with IOleInPlaceObject::SetObjectRects on the home view, a parameter page
//   and the graph page, painted; the floor: the control's windows made again as plain windows of the same
//   system classes, styles, fonts and texts, each parent's children moved by one DeferWindowPos batch to
//   where the control puts them, painted once;
// - painting a device page's right-aligned text and label rows; the floor: DrawText of the same texts in
//   the same windows.

#include <string>
#include <vector>

#include "benchmarks/Harness.h"

namespace bench {

std::vector<Line> ResizeFigures();

}  // namespace bench
