/*
 * Reads icon resources at two levels: the group directory, which lists sizes, depths and image
 * ids, and the images themselves, which are made into icons and drawn. The ids found in the
 * directory lead to the image data, so ReadIconGroup supplies what CreateIconFromImage needs.
 * Coverage is measured by drawing one icon over white and over black and comparing the two results
 * pixel by pixel. Resources that are not found give empty results or 0.
 */
#include "tests/resources/IconImages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace icon_test {
namespace {

// The layout of RT_GROUP_ICON: a header, then one entry per image, packed to two bytes.
#pragma pack(push, 2)
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
// Packing keeps this at 14 bytes. With default alignment the DWORD would round it up to 16, and
// each entry after the first would be read from the wrong place.
struct GroupEntry {
    BYTE width;  // 0 stands for 256
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
#pragma pack(pop)

constexpr int kIconResourceVersion = 0x00030000;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Borrowed bytes: they belong to the loaded module, need no freeing and last as long as it stays
// loaded.
struct ResourceBytes {
    const BYTE* data = nullptr;
    DWORD size = 0;
};

ResourceBytes FindBytes(HMODULE module, int id, LPCWSTR type) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(module, found);
    return {static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

// A memory device context, deleted with the scope.
class MemoryDC {
public:
    MemoryDC() noexcept : dc_(CreateCompatibleDC(nullptr)) {}
    ~MemoryDC() { DeleteDC(dc_); }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC Get() const noexcept { return dc_; }

private:
    HDC dc_;
};

int Dimension(BYTE stored) {
    return stored == 0 ? 256 : stored;
}

// The icon drawn over a plain background, read back as 32-bit pixels (top-down, 0x00RRGGBB).
std::vector<std::uint32_t> DrawOver(HICON icon, int size, COLORREF background) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    // A negative height makes the first row in memory the top one.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    win::UniqueBitmap canvas{CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!canvas) {
        return {};
    }
    MemoryDC memory;
    const HDC dc = memory.Get();
    {
        // The inner scope puts the old bitmap back before the device context and the canvas are
        // deleted, since GDI does not delete a bitmap that is still selected.
        win::SelectObjectScope selected{dc, canvas.Get()};
        win::UniqueBrush brush{CreateSolidBrush(background)};
        RECT area{0, 0, size, size};
        FillRect(dc, &area, brush.Get());
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        // GDI may hold drawing calls back in a batch, so they must be carried out before the
        // pixels are read straight from memory.
        GdiFlush();
    }
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * size);
    // Rows of 32-bit pixels have no padding, so the whole image can be copied as one block.
    std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
    return pixels;
}

// Only the colour: drawing with alpha may leave the top byte of a pixel set.
constexpr std::uint32_t kColourBits = 0x00FFFFFF;

// A COLORREF keeps red in the lowest byte, a pixel keeps blue there. RGB(1, 2, 3) is 0x00030201
// and becomes 0x00010203.
std::uint32_t AsPixel(COLORREF colour) {
    return (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) |
           GetBValue(colour);
}

}  // namespace

std::vector<GroupImage> ReadIconGroup(HMODULE module, int groupId) {
    const ResourceBytes group = FindBytes(module, groupId, RT_GROUP_ICON);
    if (group.data == nullptr || group.size < sizeof(GroupHeader)) {
        return {};
    }
    GroupHeader header;
    std::memcpy(&header, group.data, sizeof header);
    std::vector<GroupImage> images;
    for (WORD index = 0; index < header.count; ++index) {
        // The header takes 6 bytes and an entry 14, so the entries start at 6, 20, 34 and so on.
        const size_t offset = sizeof header + index * sizeof(GroupEntry);
        // A directory that ends before its stated count yields the entries that fit completely.
        if (offset + sizeof(GroupEntry) > group.size) {
            break;
        }
        GroupEntry entry;
        // Copied out because these offsets need not suit the alignment of the structure's DWORD.
        std::memcpy(&entry, group.data + offset, sizeof entry);
        images.push_back({{Dimension(entry.width), entry.bitCount}, Dimension(entry.height), entry.id});
    }
    return images;
}

std::vector<ImageFormat> FormatsOf(const std::vector<GroupImage>& images) {
    std::vector<ImageFormat> formats;
    formats.reserve(images.size());
    for (const GroupImage& image : images) {
        formats.push_back(image.format);
    }
    // Sorted by size and then by depth, so a comparison does not depend on the order in the
    // resource.
    std::sort(formats.begin(), formats.end());
    return formats;
}

int ChooseImage(HMODULE module, int groupId, int size) {
    const ResourceBytes group = FindBytes(module, groupId, RT_GROUP_ICON);
    if (group.data == nullptr) {
        return 0;
    }
    return LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group.data), TRUE, size, size, LR_DEFAULTCOLOR);
}

win::UniqueIcon CreateIconFromImage(HMODULE module, const GroupImage& image) {
    const ResourceBytes bytes = FindBytes(module, image.resourceId, RT_ICON);
    if (bytes.data == nullptr) {
        return {};
    }
    // The image's own width and height are passed so that the system does not scale it to another
    // size.
    return win::UniqueIcon{CreateIconFromResourceEx(const_cast<BYTE*>(bytes.data), bytes.size, TRUE,
                                                    kIconResourceVersion, image.format.size, image.height,
                                                    LR_DEFAULTCOLOR)};
}

Coverage MeasureCoverage(HICON icon, int size) {
    const std::vector<std::uint32_t> overWhite = DrawOver(icon, size, kWhite);
    const std::vector<std::uint32_t> overBlack = DrawOver(icon, size, kBlack);
    Coverage coverage;
    for (size_t index = 0; index < overWhite.size() && index < overBlack.size(); ++index) {
        const std::uint32_t onWhite = overWhite[index] & kColourBits;
        const std::uint32_t onBlack = overBlack[index] & kColourBits;
        // Both backgrounds are needed: an opaque white pixel looks like plain background on white
        // and shows only on black.
        if (onWhite != AsPixel(kWhite) || onBlack != AsPixel(kBlack)) {
            ++coverage.drawn;
        }
        // An opaque pixel looks the same on both backgrounds. A half-transparent one differs and
        // also counts as drawn, so the two counts can overlap.
        if (onWhite != onBlack) {
            ++coverage.seeThrough;
        }
    }
    return coverage;
}

}  // namespace icon_test
