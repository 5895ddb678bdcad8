#include "platform/com/ActiveXDialogTemplate.h"

#include <cstring>
#include <string_view>

#include "platform/com/ComError.h"
#include "platform/win/Handles.h"

namespace com {

namespace {

constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kOrdinalMarker = 0xFFFF;
// A point size that asks for the system's message font instead of a named one.
constexpr WORD kMessageFontPointSize = 0x7FFF;
constexpr int kHimetricPerInch = 2540;
constexpr int kPointsPerInch = 72;
// Dialog units: a quarter of the average character width, an eighth of the character height.
constexpr int kHorizontalUnitsPerChar = 4;
constexpr int kVerticalUnitsPerChar = 8;

// Reads the template's fields in order; every read checks that the bytes are there.
class TemplateReader {
public:
    TemplateReader(const void* data, std::size_t size) : data_(static_cast<const BYTE*>(data)), size_(size) {}

    template <class T>
    T Read() {
        Require(sizeof(T));
        T value;
        std::memcpy(&value, data_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }
    void Skip(std::size_t bytes) {
        Require(bytes);
        offset_ += bytes;
    }
    std::wstring ReadString() {
        std::wstring text;
        for (wchar_t next = Read<wchar_t>(); next != L'\0'; next = Read<wchar_t>()) {
            text += next;
        }
        return text;
    }
    // A menu or class field: nothing, an ordinal, or a string.
    void SkipNameOrOrdinal() {
        const WORD first = Read<WORD>();
        if (first == kOrdinalMarker) {
            Skip(sizeof(WORD));
        } else if (first != 0) {
            ReadString();
        }
    }

private:
    void Require(std::size_t bytes) const {
        if (data_ == nullptr || offset_ + bytes > size_) {
            Throw(HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
        }
    }

    const BYTE* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

int ScreenPixelsPerInch(int index) {
    const win::WindowDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), index);
}

win::UniqueFont CreateTemplateFont(const DialogTemplateInfo& info, HDC dc) {
    if (info.pointSize == kMessageFontPointSize) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            return {};
        }
        return win::UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
    }
    const int height = -MulDiv(info.pointSize, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
    return win::UniqueFont(CreateFontW(height, 0, 0, 0, info.weight, info.italic, FALSE, FALSE, info.charset,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_DONTCARE,
                                       info.faceName.c_str()));
}

// Average character width and height of the font, the way the dialog manager takes them.
bool FontBaseUnits(const DialogTemplateInfo& info, SIZE& units) {
    const win::WindowDC screen(nullptr);
    const win::UniqueMemoryDC dc(CreateCompatibleDC(screen.Get()));
    const win::UniqueFont font = CreateTemplateFont(info, screen.Get());
    if (!dc || !font) {
        return false;
    }
    const win::SelectObjectScope selected(dc.Get(), font.Get());
    constexpr std::wstring_view kAlphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    TEXTMETRICW metrics{};
    if (!GetTextExtentPoint32W(dc.Get(), kAlphabet.data(), static_cast<int>(kAlphabet.size()), &extent) ||
        !GetTextMetricsW(dc.Get(), &metrics)) {
        return false;
    }
    // Half the alphabet's width per letter pair, rounded to the nearest pixel.
    const LONG letters = static_cast<LONG>(kAlphabet.size());
    units.cx = (extent.cx * 2 / letters + 1) / 2;
    units.cy = metrics.tmHeight;
    return units.cx > 0;
}

}  // namespace

DialogTemplateInfo ParseDialogTemplate(const void* data, std::size_t size) {
    TemplateReader reader(data, size);
    DialogTemplateInfo info;
    const WORD version = reader.Read<WORD>();
    const WORD signature = reader.Read<WORD>();
    const bool extended = version == 1 && signature == kExtendedSignature;
    DWORD style = 0;
    if (extended) {
        reader.Skip(sizeof(DWORD) * 2);  // help id, extended style
        style = reader.Read<DWORD>();
    } else {
        style = MAKELONG(version, signature);
        reader.Skip(sizeof(DWORD));  // extended style
    }
    reader.Skip(sizeof(WORD) + 2 * sizeof(short));  // item count, x, y
    info.dialogUnits.cx = reader.Read<short>();
    info.dialogUnits.cy = reader.Read<short>();
    reader.SkipNameOrOrdinal();  // menu
    reader.SkipNameOrOrdinal();  // window class
    reader.ReadString();         // title
    info.hasFont = (style & DS_SETFONT) != 0;
    if (info.hasFont) {
        info.pointSize = reader.Read<WORD>();
        if (extended) {
            info.weight = reader.Read<WORD>();
            info.italic = reader.Read<BYTE>() != 0;
            info.charset = reader.Read<BYTE>();
        }
        info.faceName = reader.ReadString();
    }
    return info;
}

DialogTemplateInfo LoadDialogTemplate(HMODULE module, UINT id) {
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        Throw(HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
    }
    return ParseDialogTemplate(data, SizeofResource(module, resource));
}

SIZE DialogPixelSize(const DialogTemplateInfo& info) {
    SIZE units{};
    if (!info.hasFont || !FontBaseUnits(info, units)) {
        const LONG system = GetDialogBaseUnits();
        units = {LOWORD(system), HIWORD(system)};
    }
    return {MulDiv(info.dialogUnits.cx, units.cx, kHorizontalUnitsPerChar),
            MulDiv(info.dialogUnits.cy, units.cy, kVerticalUnitsPerChar)};
}

SIZEL PixelsToHimetric(SIZE pixels) {
    return {MulDiv(pixels.cx, kHimetricPerInch, ScreenPixelsPerInch(LOGPIXELSX)),
            MulDiv(pixels.cy, kHimetricPerInch, ScreenPixelsPerInch(LOGPIXELSY))};
}

SIZE HimetricToPixels(SIZEL himetric) {
    return {MulDiv(himetric.cx, ScreenPixelsPerInch(LOGPIXELSX), kHimetricPerInch),
            MulDiv(himetric.cy, ScreenPixelsPerInch(LOGPIXELSY), kHimetricPerInch)};
}

}  // namespace com
