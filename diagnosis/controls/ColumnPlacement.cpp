/*
 * Lays out a row's windows, either at once or gathered in a batch. PlaceWindow and RaiseWindow
 * look for the thread's open batch: with one they only note the request, without one they call the
 * system directly. Apply turns the notes into deferred moves, grouped by parent, first the places
 * and then the stacking. ColumnRect reads the noted places back, so a row can be placed against a
 * column that has not moved yet.
 */
#include "diagnosis/controls/ColumnPlacement.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/core/Guard.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kLabelOffset = 5;
constexpr int kIconLeftOfValue = 18;

// The outermost batch living on this thread, or null. A batch must therefore end on the thread
// that began it.
thread_local PlacementBatch* openBatch = nullptr;

struct Placement {
    HWND window;
    RECT place;
    UINT flags;
};

void SetPlace(const Placement& placement) {
    // A raise carries an empty rectangle, which its SWP_NOMOVE and SWP_NOSIZE flags make the
    // system ignore.
    const RECT& place = placement.place;
    SetWindowPos(placement.window, (placement.flags & SWP_NOZORDER) != 0 ? nullptr : HWND_TOP, place.left,
                 place.top, place.right - place.left, place.bottom - place.top, placement.flags);
}

// Moves the windows of one parent together; a batch the system cannot take moves them one by one.
void MoveTogether(const std::vector<Placement>& placements) {
    HDWP batch = BeginDeferWindowPos(static_cast<int>(placements.size()));
    for (const Placement& placement : placements) {
        // A null handle means the deferred move has failed as a whole; nothing more may be added
        // to it, and it must not be ended.
        if (batch == nullptr) {
            break;
        }
        const RECT& place = placement.place;
        batch = DeferWindowPos(
            batch, placement.window, (placement.flags & SWP_NOZORDER) != 0 ? nullptr : HWND_TOP, place.left,
            place.top, place.right - place.left, place.bottom - place.top, placement.flags);
    }
    if (batch != nullptr && EndDeferWindowPos(batch)) {
        return;
    }
    // Starts again from the first window, since places are absolute and setting one twice changes
    // nothing.
    for (const Placement& placement : placements) {
        if (::IsWindow(placement.window)) {
            SetPlace(placement);
        }
    }
}

}  // namespace

PlacementBatch::PlacementBatch() noexcept : outer_(openBatch) {
    if (outer_ == nullptr) {
        openBatch = this;
    }
}

PlacementBatch::~PlacementBatch() {
    // An inner batch never became openBatch, so it holds no notes and has nothing to apply.
    if (outer_ == nullptr) {
        Apply();
        openBatch = nullptr;
    }
}

PlacementBatch* PlacementBatch::Open() noexcept {
    return openBatch;
}

PlacementBatch::Move& PlacementBatch::Entry(HWND window) {
    // A window noted before keeps its slot, and the caller overwrites its place, so the last
    // request wins. The reference holds until the next new window is added, as moves_ may then
    // reallocate.
    const auto [found, added] = index_.try_emplace(window, moves_.size());
    if (added) {
        moves_.push_back(Move{window, RECT{}});
    }
    return moves_[found->second];
}

const PlacementBatch::Move* PlacementBatch::Find(HWND window) const {
    const auto found = index_.find(window);
    return found != index_.end() ? &moves_[found->second] : nullptr;
}

void PlacementBatch::Apply() noexcept {
    // On an inner batch this does nothing: the notes lie in the outer one and wait for it.
    if (outer_ != nullptr) {
        return;
    }
    std::vector<Placement> placements;
    std::vector<Placement> raises;
    platform::DropErrors([&] {
        placements.reserve(moves_.size());
        for (const Move& move : moves_) {
            // A window may have been destroyed since it was noted, and a single invalid one would
            // spoil the deferred move of its siblings.
            if (::IsWindow(move.window)) {
                placements.push_back(Placement{move.window, move.place, SWP_NOACTIVATE | SWP_NOZORDER});
            }
        }
        // Each raised window once, where it was last raised: the last one ends on top.
        std::unordered_set<HWND> seen;
        for (auto window = raised_.rbegin(); window != raised_.rend(); ++window) {
            if (::IsWindow(*window) && seen.insert(*window).second) {
                raises.push_back(Placement{*window, RECT{}, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE});
            }
        }
        // Requests A, B, A are gathered from the back as A, B; turned round, B is raised first and
        // A ends on top.
        std::reverse(raises.begin(), raises.end());
    });
    moves_.clear();
    index_.clear();
    raised_.clear();
    // One deferred move takes one window once, and the children of one parent only: the rows of a page
    // share theirs. The stacking goes after the places, in the order it was asked for.
    for (const std::vector<Placement>* pass : {&placements, &raises}) {
        const bool together = platform::DropErrors([&] {
            std::vector<std::pair<HWND, std::vector<Placement>>> groups;
            for (const Placement& placement : *pass) {
                const HWND parent = GetParent(placement.window);
                auto group = std::find_if(groups.begin(), groups.end(),
                                          [&](const auto& known) { return known.first == parent; });
                if (group == groups.end()) {
                    group = groups.insert(groups.end(), {parent, {}});
                }
                group->second.push_back(placement);
            }
            for (const auto& [parent, children] : groups) {
                MoveTogether(children);
            }
        });
        // Grouping failed, perhaps after some parents were done. Going through the whole pass
        // singly is harmless for those already moved.
        if (!together) {
            for (const Placement& placement : *pass) {
                if (::IsWindow(placement.window)) {
                    SetPlace(placement);
                }
            }
        }
    }
}

RECT ColumnRect(HWND column, HWND host) {
    RECT rect{};
    if (!::IsWindow(column)) {
        return rect;
    }
    if (const PlacementBatch* batch = PlacementBatch::Open()) {
        if (const PlacementBatch::Move* move = batch->Find(column)) {
            // The noted place is in the coordinates of the column's parent, unlike the screen
            // rectangle read below, so it is mapped from that parent.
            rect = move->place;
            MapWindowPoints(GetParent(column), host, reinterpret_cast<POINT*>(&rect), 2);
            return rect;
        }
    }
    if (GetWindowRect(column, &rect)) {
        MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

void PlaceWindow(HWND window, int x, int y, int width, int height) {
    if (!::IsWindow(window)) {
        return;
    }
    if (PlacementBatch* batch = PlacementBatch::Open()) {
        batch->Entry(window).place = RECT{x, y, x + width, y + height};
        return;
    }
    MoveWindow(window, x, y, width, height, TRUE);
}

void RaiseWindow(HWND window) {
    if (!::IsWindow(window)) {
        return;
    }
    if (PlacementBatch* batch = PlacementBatch::Open()) {
        batch->raised_.push_back(window);
        return;
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void PlaceLabelAndIcon(HWND label, HWND icon, const RECT& labelColumn, const RECT& valueColumn, int y) {
    // With a label column from 10 to 110, 20 high, and a value column at 120, the label starts at
    // 5 and the icon at 102. The label is cut from 100 to 97 wide to end at 102, and the icon sits
    // at y + 2.
    const int labelLeft = static_cast<int>(labelColumn.left) - kLabelOffset;
    const int iconLeft = static_cast<int>(valueColumn.left) - kIconLeftOfValue;
    // The label ends where the icon begins: over it, each would paint across the other.
    const int labelWidth =
        ::IsWindow(icon) ? std::min(Width(labelColumn), iconLeft - labelLeft) : Width(labelColumn);
    // The width would turn negative if the value column lay left of the label, hence the floor of
    // 0.
    PlaceWindow(label, labelLeft, y, std::max(0, labelWidth), Height(labelColumn));
    PlaceWindow(icon, iconLeft, y + (Height(labelColumn) - kIconSize) / 2, kIconSize, kIconSize);
}
