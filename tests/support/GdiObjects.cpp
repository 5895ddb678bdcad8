/*
 * Walks the GDI handle table of the process directly and turns its used entries into GdiObject
 * records, then compares two such lists by kind. ListGdiObjects finds the table, rebuilds handles
 * from the entries and lets ReadDetails ask GDI for their contents at once. DescribeNewGdiObjects
 * works on those stored contents, except for system brushes, which it looks up by handle. The type
 * byte ties the steps together: it marks an entry as used, selects what is read and selects the
 * wording.
 */
#include "tests/support/GdiObjects.h"

#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace testing_support {

namespace {

// The thread block, read where it is: through the fs segment at 32 bits and the gs segment at 64, which
// GCC's optimiser takes for an access through a null pointer and warns of.
_TEB* ThisThreadBlock() {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
    return NtCurrentTeb();
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

// Copying the bytes puts no demand on the alignment or declared type of the source. The address
// must be readable, since nothing here catches a fault.
template <class T>
T ReadAt(std::uintptr_t address) {
    T value{};
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

// Wine's shared GDI handle table, found through the process block. A 32-bit process on a 64-bit system has
// it only in its 64-bit process block, reached through the 64-bit thread block whose address Wine keeps in
// the 32-bit thread block's batch count.
const std::uint8_t* GdiHandleTable() {
    // Stands outside the conditional because both widths need it: a 64-bit process at once, a
    // 32-bit one for the last step through its 64-bit process block.
    constexpr std::uintptr_t kTableOffset64 = 0xF8;
    const auto process = reinterpret_cast<std::uintptr_t>(ThisThreadBlock()->ProcessEnvironmentBlock);
#ifdef _WIN64
    return ReadAt<const std::uint8_t*>(process + kTableOffset64);
#else
    constexpr std::uintptr_t kTableOffset32 = 0x94;
    constexpr std::uintptr_t kThread64Offset = 0xF70;
    constexpr std::uintptr_t kProcess64Offset = 0x60;
    if (const auto* table = ReadAt<const std::uint8_t*>(process + kTableOffset32)) {
        return table;
    }
    const auto thread64 =
        ReadAt<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ThisThreadBlock()) + kThread64Offset);
    // Null from here becomes -1 in LiveGdiObjects and an empty list in ListGdiObjects.
    if (thread64 == 0) {
        return nullptr;
    }
    // The 64-bit addresses are narrowed to 32 bits on the way, so this route relies on the blocks
    // and the table lying below 4 GB.
    const auto process64 = ReadAt<std::uint64_t>(thread64 + kProcess64Offset);
    const auto table = ReadAt<std::uint64_t>(static_cast<std::uintptr_t>(process64) + kTableOffset64);
    return reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(table));
#endif
}

// 65,536 entries of 24 bytes at either width: the object's address, its owner, a 16-bit reuse count that
// forms the handle's upper half, the type and flags. An entry is in use when its type is set.
constexpr std::size_t kEntries = 65536;
// With these sizes the type byte of entry 2 lies at 2 * 24 + 14 = 62 bytes from the start of the
// table.
constexpr std::size_t kEntrySize = 24;
constexpr std::size_t kUniqueOffset = 12;
constexpr std::size_t kTypeOffset = 14;

// The table's type bytes.
constexpr unsigned kDc = 0x01;
constexpr unsigned kRegion = 0x04;
// Surfaces and bitmaps are read and worded alike but remain different kinds, because SameKind
// compares the type. One report can therefore name the same bitmap size twice.
constexpr unsigned kSurface = 0x05;
constexpr unsigned kPalette = 0x08;
constexpr unsigned kBitmap = 0x09;
constexpr unsigned kFont = 0x0a;
constexpr unsigned kBrush = 0x10;
constexpr unsigned kEnhancedMetafileDc = 0x21;
constexpr unsigned kMetafile = 0x26;
constexpr unsigned kPen = 0x30;
constexpr unsigned kMemoryDc = 0x41;
constexpr unsigned kEnhancedMetafile = 0x46;
constexpr unsigned kExtendedPen = 0x50;
constexpr unsigned kMetafileDc = 0x66;

// Where there is no bitmap or GDI refuses the handle, the figures stay zero, and the object is
// described as "0 x 0, 0 bits".
void ReadBitmap(HGDIOBJ handle, GdiObject& object) {
    BITMAP bitmap{};
    if (handle != nullptr && GetObjectW(handle, sizeof bitmap, &bitmap) != 0) {
        object.figures[0] = bitmap.bmWidth;
        object.figures[1] = bitmap.bmHeight;
        object.figures[2] = bitmap.bmBitsPixel;
    }
}

// What the object holds, read while its handle is still its own.
void ReadDetails(GdiObject& object) {
    switch (object.type) {
        case kSurface:
        case kBitmap: ReadBitmap(object.handle, object); break;
        case kDc:
        case kMemoryDc:
            // The DC is known by the bitmap selected into it at this moment. If another size is
            // selected between two readings, the same DC counts as a new kind although no handle
            // was added. The handle returned is borrowed and needs no release.
            ReadBitmap(GetCurrentObject(static_cast<HDC>(object.handle), OBJ_BITMAP), object);
            break;
        case kFont: {
            LOGFONTW font{};
            if (GetObjectW(object.handle, sizeof font, &font) != 0) {
                object.figures[0] = font.lfHeight;
                object.figures[1] = font.lfWeight;
                // Bit 0 is italic and bit 1 underlined, so a font with both has 3. Describe tests
                // the same bits.
                object.figures[2] = (font.lfItalic != 0 ? 1 : 0) | (font.lfUnderline != 0 ? 2 : 0);
                std::memcpy(object.face, font.lfFaceName, sizeof object.face);
            }
            break;
        }
        case kBrush: {
            LOGBRUSH brush{};
            if (GetObjectW(object.handle, sizeof brush, &brush) != 0) {
                object.figures[0] = static_cast<long>(brush.lbStyle);
                object.figures[1] = static_cast<long>(brush.lbColor);
            }
            break;
        }
        case kPen:
        case kExtendedPen: {
            LOGPEN pen{};
            if (GetObjectW(object.handle, sizeof pen, &pen) != 0) {
                object.figures[0] = static_cast<long>(pen.lopnColor);
                // The width is a POINT of which GDI uses only x.
                object.figures[1] = pen.lopnWidth.x;
            }
            break;
        }
        case kRegion: {
            RECT box{};
            GetRgnBox(static_cast<HRGN>(object.handle), &box);
            object.figures[0] = box.left;
            object.figures[1] = box.top;
            object.figures[2] = box.right;
            object.figures[3] = box.bottom;
            break;
        }
        default: break;
    }
}

// Compares contents and leaves handles out, so two pens of one colour and width are the same kind.
// Figures a type doesn't use stay zero and compare equal; types for which ReadDetails reads
// nothing, such as palettes, form one kind per type.
bool SameKind(const GdiObject& one, const GdiObject& other) noexcept {
    return one.type == other.type &&
           std::equal(std::begin(one.figures), std::end(one.figures), other.figures) &&
           std::wcsncmp(one.face, other.face, LF_FACESIZE) == 0;
}

std::string Narrow(const wchar_t* text, std::size_t length) {
    std::string narrow;
    for (std::size_t index = 0; index < length && text[index] != L'\0'; ++index) {
        // Characters outside ASCII become question marks, which keeps the report plain whatever
        // the font's name.
        narrow += text[index] < 0x80 ? static_cast<char>(text[index]) : '?';
    }
    return narrow;
}

std::string Colour(long colour) {
    const auto value = static_cast<COLORREF>(colour);
    char text[16];
    // A COLORREF has red in its lowest byte, so the value 0x000000FF is printed as "#FF0000". The
    // text takes 7 characters and a terminating null.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(value), GetGValue(value), GetBValue(value));
    return text;
}

std::string Size(const GdiObject& object) {
    return std::to_string(object.figures[0]) + " x " + std::to_string(object.figures[1]) + ", " +
           std::to_string(object.figures[2]) + " bits";
}

std::string Describe(const GdiObject& object) {
    const long* figures = object.figures;
    switch (object.type) {
        case kDc: return "DC holding a bitmap " + Size(object);
        case kMemoryDc: return "memory DC holding a bitmap " + Size(object);
        case kSurface:
        case kBitmap: return "bitmap " + Size(object);
        case kFont:
            return "font \"" + Narrow(object.face, LF_FACESIZE) + "\" height " + std::to_string(figures[0]) +
                   " weight " + std::to_string(figures[1]) + ((figures[2] & 1) != 0 ? " italic" : "") +
                   ((figures[2] & 2) != 0 ? " underlined" : "");
        case kBrush:
            return figures[0] == BS_SOLID  ? "solid brush " + Colour(figures[1])
                   : figures[0] == BS_NULL ? std::string("hollow brush")
                                           : "brush of style " + std::to_string(figures[0]);
        case kPen:
        case kExtendedPen: return "pen " + Colour(figures[0]) + " width " + std::to_string(figures[1]);
        case kRegion:
            return "region (" + std::to_string(figures[0]) + ", " + std::to_string(figures[1]) + ") - (" +
                   std::to_string(figures[2]) + ", " + std::to_string(figures[3]) + ")";
        case kPalette: return "palette";
        case kMetafile: return "metafile";
        case kEnhancedMetafile: return "enhanced metafile";
        case kMetafileDc: return "metafile DC";
        case kEnhancedMetafileDc: return "enhanced metafile DC";
        default: return "object of type " + std::to_string(object.type);
    }
}

// " (the system brush of colour 5)" when a brush of the kind that after holds and before did not is the one
// the system keeps for a colour: the system makes those when first asked and keeps them.
std::string SystemBrushAmong(const GdiObjectList& before, const GdiObjectList& after, const GdiObject& kind) {
    // The system colour indices start at 0 and COLOR_MENUBAR is the highest, hence one more for
    // the count.
    constexpr int kSystemColours = COLOR_MENUBAR + 1;
    if (kind.type != kBrush) {
        return {};
    }
    for (const GdiObject& object : after) {
        // The handle includes the reuse count, so an entry freed and taken again with another
        // count is recognised as new.
        const bool isNew = std::none_of(before.begin(), before.end(),
                                        [&](const GdiObject& old) { return old.handle == object.handle; });
        if (!isNew || !SameKind(object, kind)) {
            continue;
        }
        for (int colour = 0; colour < kSystemColours; ++colour) {
            // Handles are compared because an ordinary solid brush may have the same colour.
            // Asking can itself create a system brush, so this must run after both lists have been
            // taken. The first match ends the search, so one colour is named even if several
            // brushes of the kind are new.
            if (GetSysColorBrush(colour) == object.handle) {
                return " (the system brush of colour " + std::to_string(colour) + ")";
            }
        }
    }
    return {};
}

// Signed, so that the caller's difference goes below zero when a kind has shrunk.
long CountOfKind(const GdiObjectList& list, const GdiObject& kind) {
    return static_cast<long>(std::count_if(list.begin(), list.end(),
                                           [&](const GdiObject& object) { return SameKind(object, kind); }));
}

}  // namespace

bool IsRegion(const GdiObject& object) noexcept {
    return object.type == kRegion;
}

// Looks at type bytes only, without a GDI call or an allocation, so that counting does not change
// the count.
long LiveGdiObjects() {
    const std::uint8_t* table = GdiHandleTable();
    if (table == nullptr) {
        return -1;
    }
    long live = 0;
    for (std::size_t entry = 0; entry < kEntries; ++entry) {
        live += table[entry * kEntrySize + kTypeOffset] != 0 ? 1 : 0;
    }
    return live;
}

GdiObjectList ListGdiObjects() {
    GdiObjectList objects;
    const std::uint8_t* table = GdiHandleTable();
    if (table == nullptr) {
        return objects;
    }
    // Room for a few more than are live now, taken at once.
    objects.reserve(static_cast<std::size_t>(LiveGdiObjects()) + 64);
    // The table is live and not a snapshot: objects made or deleted by other threads during the
    // walk may or may not be included.
    for (std::size_t entry = 0; entry < kEntries; ++entry) {
        const std::uint8_t* fields = table + entry * kEntrySize;
        if (const unsigned type = fields[kTypeOffset]; type != 0) {
            std::uint16_t unique = 0;
            // For entry 0x0123 with reuse count 5 the handle becomes 0x00050123. A handle without
            // its count would not match the one GDI gave out.
            std::memcpy(&unique, fields + kUniqueOffset, sizeof unique);
            // A handle is the entry's index with the reuse count above it.
            const auto value = static_cast<std::uintptr_t>(entry) | (std::uintptr_t{unique} << 16);
            GdiObject object;
            object.handle = reinterpret_cast<HGDIOBJ>(value);
            object.type = type;
            // Needs the handle and type set above, since it switches on the type and passes the
            // handle to GDI.
            ReadDetails(object);
            objects.push_back(object);
        }
    }
    return objects;
}

std::string DescribeNewGdiObjects(const GdiObjectList& before, const GdiObjectList& after,
                                  std::string_view more) {
    std::string text;
    for (auto object = after.begin(); object != after.end(); ++object) {
        // A kind is reported at its first object in the list; later objects of that kind are
        // skipped, or its total would appear once for each of them.
        const bool counted = std::any_of(
            after.begin(), object, [&](const GdiObject& earlier) { return SameKind(earlier, *object); });
        if (counted) {
            continue;
        }
        // Two equal pens before and five after give 3, worded "3 more pen #000000 width 1" for
        // black ones. Kinds that stayed level or shrank add nothing, which is why the lists have
        // to be swapped to see what went.
        if (const long added = CountOfKind(after, *object) - CountOfKind(before, *object); added > 0) {
            text += (text.empty() ? "" : "; ") + std::to_string(added) + " " + std::string(more) + " " +
                    Describe(*object) + SystemBrushAmong(before, after, *object);
        }
    }
    return text;
}

}  // namespace testing_support
