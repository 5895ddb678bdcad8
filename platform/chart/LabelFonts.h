#pragma once
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/LabelLayout.h"
#include "platform/win/Handles.h"

namespace chart {

// The fonts of a chart's labels on one device context: the chart's own face, and for a label whose
// characters that face lacks, whichever of a few faces of wide coverage lacks fewest of them. Where
// the system links fonts by itself, the chart's face stays and the system fills its gaps.
class LabelFonts {
public:
    LabelFonts(HDC dc, const std::wstring& face, int points);
    LabelFonts(const LabelFonts&) = delete;
    LabelFonts& operator=(const LabelFonts&) = delete;

    // The font to draw text in; it lives as long as this object.
    HFONT For(std::wstring_view text);

    // The size text takes in font, broken into lines at spaces where it is wider than maxWidth.
    SizeD Measure(std::wstring_view text, HFONT font, int maxWidth) const;
    // Draws text into box as Measure laid it out.
    void Draw(std::wstring_view text, HFONT font, const RECT& box, LabelAlign align) const;

private:
    struct Face {
        std::wstring name;
        win::UniqueFont font;
    };

    win::UniqueFont Create(const std::wstring& face) const;
    std::size_t Missing(std::wstring_view text, HFONT font) const;

    HDC dc_;
    LOGFONTW base_{};
    std::vector<Face> faces_;  // the chart's face first, then the fallbacks as they are needed
};

}  // namespace chart
