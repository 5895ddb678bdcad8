#include "framework/navigation/NavigationMerge.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace {

struct TargetHash {
    std::size_t operator()(const NavigationTarget& target) const noexcept {
        return std::hash<const void*>()(target.item) ^ (std::hash<std::size_t>()(target.inserted) << 1);
    }
};

bool Lower(HTREEITEM left, HTREEITEM right) noexcept {
    return std::less<HTREEITEM>()(left, right);
}

}  // namespace

NavigationChanges PlanNavigationChanges(const NavigationOutline& outline, const NavigationTreeState& tree) {
    NavigationChanges changes;
    std::unordered_map<std::wstring, NavigationTarget> byTag;
    std::unordered_map<NavigationTarget, std::wstring, TargetHash> texts;
    for (const TreeItemState& state : tree.items) {
        if (!state.hasEntry) {
            continue;
        }
        const NavigationTarget target{state.item};
        texts[target] = state.text;
        const auto [known, added] = byTag.try_emplace(state.tag, target);
        if (!added && Lower(state.item, known->second.item)) {
            known->second = target;
        }
    }
    // Without items, the first entry inserted at the top level becomes the first root item.
    NavigationTarget firstRoot;
    for (const TreeItemState& state : tree.items) {
        if (state.parent == nullptr) {
            firstRoot = NavigationTarget{state.item};
            break;
        }
    }
    const bool treeWasEmpty = firstRoot.item == nullptr;

    // The item each entry of the outline ended up as, by the entry's index.
    std::vector<NavigationTarget> targets;
    targets.reserve(outline.entries.size());
    std::size_t inserts = 0;
    for (const OutlineEntry& entry : outline.entries) {
        MergeStep step;
        step.viewId = entry.viewId;
        step.level = entry.level;
        if (const auto known = byTag.find(entry.tag); known != byTag.end()) {
            // A known entry stays where it is, also when the document moved it to another parent.
            step.where = known->second;
            targets.push_back(step.where);
            std::wstring& text = texts[step.where];
            step.setText = text != entry.label;
            if (step.setText) {
                step.label = entry.label;
                text = entry.label;
            }
        } else {
            const bool topLevel = entry.parent == OutlineEntry::kTopLevel;
            step.insert = true;
            step.where =
                topLevel ? NavigationTarget{TVI_ROOT} : targets[static_cast<std::size_t>(entry.parent)];
            if (step.where == firstRoot) {
                step.position = !tree.pinnedTag.empty() && entry.tag == tree.pinnedTag ? InsertPosition::First
                                                                                       : InsertPosition::Last;
            }
            step.tag = entry.tag;
            step.label = entry.label;
            const NavigationTarget added{nullptr, inserts++};
            if (topLevel && firstRoot == NavigationTarget{}) {
                firstRoot = added;
            }
            targets.push_back(added);
            byTag.emplace(entry.tag, added);
            texts[added] = entry.label;
        }
        changes.merge.push_back(std::move(step));
    }
    changes.failure = outline.failure;
    if (FAILED(changes.failure)) {
        return changes;
    }

    // Items inserted now carry tags of the document and so stay; of the items there before, those below the
    // first root item whose tag the document no longer has go, each with its subtree.
    if (!treeWasEmpty) {
        std::unordered_set<HTREEITEM> kept{firstRoot.item};
        for (const TreeItemState& state : tree.items) {
            if (state.parent == nullptr || !kept.contains(state.parent)) {
                continue;
            }
            if (state.hasEntry && !outline.tags.contains(state.tag)) {
                changes.prune.push_back(state.item);
            } else {
                kept.insert(state.item);
            }
        }
    }
    for (const OutlineMark& mark : outline.marks) {
        if (const auto found = byTag.find(mark.tag); found != byTag.end()) {
            changes.marks.push_back({found->second, mark.monitored});
        }
    }
    return changes;
}
