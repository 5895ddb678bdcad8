/*
 * Chooses a font for each label and measures and draws the label with GDI. The constructor turns
 * the point size into device pixels and creates the chart's own face. For counts the characters
 * that face has no glyph for and, if there are any, compares the fallback faces, creating each on
 * first need and keeping it in faces_. Measure and Draw share one set of DrawText flags, so a
 * label breaks into lines the same way in both. The device context is borrowed and must stay valid
 * while these methods run.
 */
#include "platform/chart/LabelFonts.h"

#include <algorithm>
#include <array>
#include <cwchar>

namespace chart {

namespace {

constexpr int kPointsPerInch = 72;
// Faces that cover many scripts on the systems this runs on, the East Asian ones last.
constexpr std::array<const wchar_t*, 5> kFallbackFaces = {
    L"Segoe UI", L"Microsoft Sans Serif", L"DejaVu Sans", L"Arial Unicode MS", L"Droid Sans Fallback"};
// Without DT_NOPREFIX an ampersand in a label would vanish and underline the character after it.
constexpr UINT kTextFormat = DT_NOPREFIX | DT_WORDBREAK;
constexpr WORD kMissingGlyph = 0xFFFF;

// Characters that draw nothing of their own: controls, joiners, direction marks, halves of pairs.
bool Invisible(wchar_t c) noexcept {
    return c < L' ' || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xD800 && c <= 0xDFFF);
}

UINT AlignFormat(LabelAlign align) noexcept {
    switch (align) {
        case LabelAlign::Left: return DT_LEFT;
        case LabelAlign::Right: return DT_RIGHT;
        case LabelAlign::Centre: break;
    }
    return DT_CENTER;
}

}  // namespace

LabelFonts::LabelFonts(HDC dc, const std::wstring& face, int points) : dc_(dc) {
    // A negative height asks GDI for the height of the characters rather than of the whole cell: 9
    // points at 96 dots per inch give -12.
    base_.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
    base_.lfWeight = FW_NORMAL;
    base_.lfCharSet = DEFAULT_CHARSET;
    base_.lfOutPrecision = OUT_TT_PRECIS;
    // Grey smoothing: coloured fringes would stay in the bitmap wherever it is shown.
    base_.lfQuality = ANTIALIASED_QUALITY;
    faces_.push_back(Face{face, Create(face)});
}

win::UniqueFont LabelFonts::Create(const std::wstring& face) const {
    // base_ starts zeroed and at most LF_FACESIZE - 1 characters are copied, so even a name cut
    // short keeps its terminator.
    LOGFONTW font = base_;
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return win::UniqueFont(CreateFontIndirectW(&font));
}

std::size_t LabelFonts::Missing(std::wstring_view text, HFONT font) const {
    // A font that could not be created lacks every character, so it can't beat another in For.
    if (font == nullptr || text.empty()) {
        return text.size();
    }
    std::vector<WORD> glyphs(text.size());
    const win::SelectObjectScope selected(dc_, font);
    if (GetGlyphIndicesW(dc_, text.data(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
        return text.size();
    }
    std::size_t missing = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (glyphs[i] == kMissingGlyph && !Invisible(text[i])) {
            ++missing;
        }
    }
    return missing;
}

HFONT LabelFonts::For(std::wstring_view text) {
    // Handles are kept here rather than iterators, because adding a face below may move the
    // elements of faces_.
    std::size_t bestMissing = Missing(text, faces_.front().font.Get());
    HFONT best = faces_.front().font.Get();
    if (bestMissing == 0) {
        return best;
    }
    for (const wchar_t* name : kFallbackFaces) {
        auto known =
            std::find_if(faces_.begin(), faces_.end(), [&](const Face& face) { return face.name == name; });
        if (known == faces_.end()) {
            faces_.push_back(Face{name, Create(name)});
            known = faces_.end() - 1;
        }
        const std::size_t missing = Missing(text, known->font.Get());
        // Strictly fewer: on a tie the chart's face, or the earlier fallback, stays.
        if (missing < bestMissing) {
            bestMissing = missing;
            best = known->font.Get();
        }
    }
    return best;
}

SizeD LabelFonts::Measure(std::wstring_view text, HFONT font, int maxWidth) const {
    if (text.empty() || font == nullptr) {
        return SizeD{};
    }
    const win::SelectObjectScope selected(dc_, font);
    RECT box{0, 0, maxWidth, 0};
    DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &box, kTextFormat | DT_CALCRECT);
    return SizeD{static_cast<double>(box.right - box.left), static_cast<double>(box.bottom - box.top)};
}

void LabelFonts::Draw(std::wstring_view text, HFONT font, const RECT& box, LabelAlign align) const {
    if (text.empty() || font == nullptr) {
        return;
    }
    const win::SelectObjectScope selected(dc_, font);
    // DrawTextW takes a rectangle it may change, hence the copy.
    RECT area = box;
    DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &area,
              kTextFormat | DT_NOCLIP | AlignFormat(align));
}

}  // namespace chart
