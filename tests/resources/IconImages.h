#pragma once
// Reading icon resources back as the system sees them: the images a group holds, and how much of an icon
// is drawn.

#include <windows.h>

#include <compare>
#include <ostream>
#include <vector>

#include "platform/win/Handles.h"

namespace icon_test {

struct ImageFormat {
    int size = 0;  // width and height in pixels
    int bits = 0;  // bits per pixel
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the 0 of the generated comparison
    auto operator<=>(const ImageFormat&) const = default;
};

// How GoogleTest shows a format in a failure.
inline void PrintTo(const ImageFormat& format, std::ostream* out) {
    *out << format.size << " px, " << format.bits << " bits";
}

struct GroupImage {
    ImageFormat format;
    int height = 0;
    int resourceId = 0;  // the RT_ICON resource that holds the image
};

// The images of icon group groupId as the directory in the resource lists them; empty when there is none.
std::vector<GroupImage> ReadIconGroup(HMODULE module, int groupId);

// The formats of those images, in ascending order.
std::vector<ImageFormat> FormatsOf(const std::vector<GroupImage>& images);

// The RT_ICON resource that the system takes from group groupId for an icon of size x size in default
// colours; 0 when it finds none.
int ChooseImage(HMODULE module, int groupId, int size);

// One image of a group made into an icon at its own size; null when the image does not make one.
win::UniqueIcon CreateIconFromImage(HMODULE module, const GroupImage& image);

// How the icon, drawn at size x size on white and on black, covers its square.
struct Coverage {
    int drawn = 0;       // pixels that do not show the plain background: the drawing
    int seeThrough = 0;  // pixels where the background shows, wholly or in part
};
Coverage MeasureCoverage(HICON icon, int size);

}  // namespace icon_test
