#pragma once
// Building a segment's first-tab page, measured as the user meets it: opening the page by selecting the
// segment, and switching the view mode while the page is shown, which replaces it by the page of the other
// mode. Each figure stands beside a floor measured in the same run (see PageFloor).

#include <string>
#include <vector>

#include "benchmarks/Harness.h"

namespace bench {

// Opening the page with 40, 200 and 1,000 rows, how the largest grows against 200 rows, then switching to
// user configuration and back to field diagnosis on a segment showing 200 rows.
std::vector<Line> PageFigures();

}  // namespace bench
