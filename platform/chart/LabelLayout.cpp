#include "platform/chart/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace chart {

namespace {

// Moves of one label outwards before it counts as finding no room.
constexpr int kMaxMoves = 256;
// The least a label moves at once, so that every move makes progress.
constexpr double kLeastMove = 0.5;
// Beyond this sine of its angle a label sits beside the plot rather than above or below it.
constexpr double kSideSine = 0.3;
constexpr double kTiny = 1e-9;

bool Overlap(const RectD& a, const RectD& b, double spacing) noexcept {
    return a.left < b.right + spacing && b.left < a.right + spacing && a.top < b.bottom + spacing &&
           b.top < a.bottom + spacing;
}

class Placer {
public:
    Placer(const LabelLayout::Frame& frame, PointD centre, double radius, std::size_t spokes)
        : frame_(frame), geometry_(centre, radius, spokes) {}

    // The box of a label on its spoke, clear of the plot and of the labels placed so far, or the first
    // box out there that leaves the bitmap; nothing when moving it out along the spoke finds neither.
    std::optional<RectD> Place(std::size_t spoke, SizeD size) const {
        const double angle = geometry_.SpokeAngle(spoke);
        const PointD outwards{std::sin(angle), -std::cos(angle)};
        const double clearance = geometry_.Radius() + frame_.gap;
        double distance = clearance;
        for (int move = 0; move < kMaxMoves; ++move) {
            const RectD box = BoxAt(angle, distance, size);
            const double deficit = clearance - DistanceFromCentre(box);
            if (deficit > kTiny) {
                distance += std::max(deficit, kLeastMove);
                continue;
            }
            if (!Inside(box)) {
                return box;  // further out it only sticks out more
            }
            const auto crowding = std::find_if(placed_.begin(), placed_.end(), [&](const RectD& other) {
                return Overlap(box, other, frame_.spacing);
            });
            if (crowding == placed_.end()) {
                return box;
            }
            distance += std::max(MoveToClear(box, *crowding, outwards), kLeastMove);
        }
        return std::nullopt;
    }

    bool Inside(const RectD& box) const noexcept {
        return box.left >= frame_.margin && box.top >= frame_.margin &&
               box.right <= frame_.width - frame_.margin && box.bottom <= frame_.height - frame_.margin;
    }

    void Keep(const RectD& box) { placed_.push_back(box); }

private:
    // The anchor lies on the spoke at distance; the box hangs off it on the side away from the centre:
    // above it at the top, beside it at the sides, below it at the bottom, and in between elsewhere.
    RectD BoxAt(double angle, double distance, SizeD size) const noexcept {
        const PointD centre = geometry_.Centre();
        const PointD at{centre.x + distance * std::sin(angle), centre.y - distance * std::cos(angle)};
        const double left = std::round(at.x - size.width * (1.0 - std::sin(angle)) / 2.0);
        const double top = std::round(at.y - size.height * (1.0 + std::cos(angle)) / 2.0);
        return RectD{left, top, left + std::ceil(size.width), top + std::ceil(size.height)};
    }

    double DistanceFromCentre(const RectD& box) const noexcept {
        const PointD centre = geometry_.Centre();
        const double dx = std::clamp(centre.x, box.left, box.right) - centre.x;
        const double dy = std::clamp(centre.y, box.top, box.bottom) - centre.y;
        return std::hypot(dx, dy);
    }

    // How far along the direction the box must move until it keeps its spacing from the other box.
    double MoveToClear(const RectD& box, const RectD& other, PointD direction) const noexcept {
        double best = std::numeric_limits<double>::infinity();
        const auto consider = [&best](double move) {
            if (move >= 0.0) {
                best = std::min(best, move);
            }
        };
        if (direction.x > kTiny) {
            consider((other.right + frame_.spacing - box.left) / direction.x);
        } else if (direction.x < -kTiny) {
            consider((other.left - frame_.spacing - box.right) / direction.x);
        }
        if (direction.y > kTiny) {
            consider((other.bottom + frame_.spacing - box.top) / direction.y);
        } else if (direction.y < -kTiny) {
            consider((other.top - frame_.spacing - box.bottom) / direction.y);
        }
        return std::isfinite(best) ? best : kLeastMove;
    }

    const LabelLayout::Frame& frame_;
    PolarGeometry geometry_;
    std::vector<RectD> placed_;
};

LabelAlign AlignFor(double angle) noexcept {
    const double sine = std::sin(angle);
    if (sine > kSideSine) {
        return LabelAlign::Left;
    }
    if (sine < -kSideSine) {
        return LabelAlign::Right;
    }
    return LabelAlign::Centre;
}

// Beside the plot labels have room; above and below it they crowd. Placing the ones beside it first and
// those nearest the vertical last stacks each crowd outwards in the order of its spokes' angles, the
// topmost spoke's label on top.
std::vector<std::size_t> PlacingOrder(const PolarGeometry& geometry) {
    std::vector<std::size_t> order(geometry.Spokes());
    for (std::size_t spoke = 0; spoke < order.size(); ++spoke) {
        order[spoke] = spoke;
    }
    const auto verticalness = [&](std::size_t spoke) {
        return std::abs(std::cos(geometry.SpokeAngle(spoke)));
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return verticalness(a) < verticalness(b) - kTiny; });
    return order;
}

bool HasText(SizeD size) noexcept {
    return size.width > 0.0 && size.height > 0.0;
}

// Places every label at radius; false when one of them finds no room, unless leaveOut lets it go unshown.
bool PlaceAll(const LabelLayout::Frame& frame, std::span<const SizeD> labels, PlotPlacement& placement,
              bool leaveOut) {
    Placer placer(frame, placement.centre, placement.radius, labels.size());
    const PolarGeometry geometry(placement.centre, placement.radius, labels.size());
    placement.labels.assign(labels.size(), LabelPlacement{});
    for (const std::size_t spoke : PlacingOrder(geometry)) {
        LabelPlacement& label = placement.labels[spoke];
        label.align = AlignFor(geometry.SpokeAngle(spoke));
        if (!HasText(labels[spoke])) {
            continue;
        }
        const std::optional<RectD> box = placer.Place(spoke, labels[spoke]);
        if (!box || !placer.Inside(*box)) {
            if (!leaveOut) {
                return false;
            }
            continue;
        }
        placer.Keep(*box);
        label.box = *box;
        label.shown = true;
    }
    return true;
}

}  // namespace

PlotPlacement LabelLayout::Arrange(const Frame& frame, std::span<const SizeD> labels) {
    PlotPlacement placement;
    placement.centre = PointD{frame.width / 2.0, frame.height / 2.0};
    const auto fits = [&](double radius) {
        placement.radius = radius;
        return PlaceAll(frame, labels, placement, false);
    };
    // Radii are whole pixels. Labels fit more easily around a smaller plot, so the largest radius that
    // leaves them room is found by halving the range between the smallest and the preferred one.
    double roomy = std::floor(std::clamp(frame.smallestRadius, 0.0, std::max(0.0, frame.preferredRadius)));
    double crowded = std::floor(std::max(0.0, frame.preferredRadius));
    if (fits(crowded)) {
        return placement;
    }
    if (!fits(roomy)) {
        placement.radius = roomy;
        PlaceAll(frame, labels, placement, true);
        return placement;
    }
    while (crowded - roomy > 1.0) {
        const double middle = std::floor((roomy + crowded) / 2.0);
        (fits(middle) ? roomy : crowded) = middle;
    }
    fits(roomy);
    return placement;
}

}  // namespace chart
