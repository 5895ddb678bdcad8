#pragma once
// What a refresh cannot do without, measured beside it: one MSXML parse of the page's text and the texts
// of plain edit windows set, on a visible window of their own, painted; and a chart's shapes and labels
// drawn once by the system's own graphics at the picture's size.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "benchmarks/GdiPlus.h"
#include "platform/chart/PolarChart.h"
#include "tests/support/WindowFixtures.h"

namespace bench {

// Creates an MSXML 3.0 document and parses text into it; raises when it does not parse.
void ParseOnce(const std::wstring& text);

class EditWindows {
public:
    EditWindows(int count, int width, int height);
    // Sets every edit's text and paints them.
    void SetTexts(int generation);

private:
    testing_support::HostWindow host_;
    std::vector<HWND> edits_;
};

// GDI+ filling a chart's areas and drawing its lines and grid once, without smoothing, into a new 32-bit
// bitmap of the picture's size, then GDI writing its labels. The shapes' points are worked out before.
class ChartFloor {
public:
    ChartFloor(const chart::PolarChart& chart, SIZE size);
    ~ChartFloor();
    ChartFloor(const ChartFloor&) = delete;
    ChartFloor& operator=(const ChartFloor&) = delete;

    void Draw() const;

private:
    struct Shape {
        std::vector<gdiplus::GpPointF> points;
        std::uint32_t argb = 0;
        bool filled = false;
        float width = 1.0F;
    };
    struct Label {
        std::wstring text;
        RECT box{};
    };

    gdiplus::Session session_;
    SIZE size_;
    std::uint32_t background_ = 0;
    std::vector<Shape> shapes_;
    std::vector<Label> labels_;
    HFONT font_ = nullptr;
};

}  // namespace bench
