/*
 * Builds the font from a zeroed LOGFONTW, which leaves the remaining attributes at their defaults.
 */
#include "diagnosis/views/TitleFont.h"

#include <cwchar>

namespace {
constexpr int kTitleFontHeight = 15;
constexpr int kTitleFontWeight = 700;
}  // namespace

win::UniqueFont CreateTitleFont() {
    LOGFONTW font{};
    // A positive height means the cell height, internal leading included.
    font.lfHeight = kTitleFontHeight;
    font.lfWeight = kTitleFontWeight;
    wcscpy(font.lfFaceName, L"Arial");
    return win::UniqueFont(CreateFontIndirectW(&font));
}
