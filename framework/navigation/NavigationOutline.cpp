/*
 * Turns an XML navigation document into a flat list of entries, each with the index of its parent,
 * plus a set of tags and the monitored marks. The entries are walked depth first, so a parent
 * precedes its children; the first error stops the walk and leaves its code in the outline. Tags
 * and marks are gathered only after a complete walk. A missing document or navigation area is
 * raised to the caller instead.
 */
#include "framework/navigation/NavigationOutline.h"

#include <optional>
#include <utility>

#include "framework/contracts/AlertStatus.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/Object.h"
#include "platform/core/Guard.h"

namespace {

constexpr wchar_t kEntry[] = L"Entry";

// Finding no match is a success code in MSXML (S_FALSE), so it comes back as a null pointer that
// the caller has to test.
com::Ptr<IXMLDOMNode> SelectSingle(IXMLDOMNode* node, const wchar_t* xpath) {
    com::Ptr<IXMLDOMNode> selected;
    com::ThrowIfFailed(node->selectSingleNode(com::Bstr(xpath).Get(), selected.GetAddressOf()));
    return selected;
}

bool IsElementNamed(IXMLDOMNode* node, const wchar_t* name) {
    DOMNodeType type = NODE_INVALID;
    if (FAILED(node->get_nodeType(&type)) || type != NODE_ELEMENT) {
        return false;
    }
    com::Bstr nodeName;
    com::ThrowIfFailed(node->get_nodeName(nodeName.Out()));
    return nodeName.View() == name;
}

// The first element of that name from node on along its siblings (node included).
com::Ptr<IXMLDOMNode> ElementFrom(com::Ptr<IXMLDOMNode> node, const wchar_t* name) {
    while (node && !IsElementNamed(node.Get(), name)) {
        com::Ptr<IXMLDOMNode> next;
        com::ThrowIfFailed(node->get_nextSibling(next.GetAddressOf()));
        node = std::move(next);
    }
    return node;
}

com::Ptr<IXMLDOMNode> FirstChildElement(IXMLDOMNode* node, const wchar_t* name) {
    com::Ptr<IXMLDOMNode> child;
    com::ThrowIfFailed(node->get_firstChild(child.GetAddressOf()));
    return ElementFrom(std::move(child), name);
}

com::Ptr<IXMLDOMNode> NextSiblingElement(IXMLDOMNode* node, const wchar_t* name) {
    com::Ptr<IXMLDOMNode> next;
    com::ThrowIfFailed(node->get_nextSibling(next.GetAddressOf()));
    return ElementFrom(std::move(next), name);
}

// The attribute's text; a missing one is the null-pointer error that ends a merge.
std::wstring RequiredAttribute(const ElementReader& element, const wchar_t* name) {
    std::optional<std::wstring> value = element.Attribute(name);
    if (!value) {
        com::Throw(E_POINTER);
    }
    return std::move(*value);
}

OutlineEntry ReadEntry(IXMLDOMNode* node, int parent) {
    const ElementReader reader(node);
    OutlineEntry entry;
    entry.tag = RequiredAttribute(reader, L"tag");
    RequiredAttribute(reader, L"alertStatus");
    entry.label = RequiredAttribute(reader, L"label");
    const std::wstring viewText = RequiredAttribute(reader, L"assignedApplicationViewId");
    entry.level = AlertLevelWithFailure(reader.AutomationUInt32(L"alertStatus"));
    // Lenient parsing does not raise: "12abc" gives 12, and text without leading digits gives 0. A
    // number too large for unsigned long becomes its maximum, which is -1 as an int.
    entry.viewId = static_cast<int>(ParseULongLenient(viewText));
    entry.parent = parent;
    return entry;
}

// Entries are the Entry elements of the area and of other entries; any other element, and whatever it
// holds, belongs to someone else and is passed over, so that it is neither shown nor a reason to fail. The
// walk keeps, per open level, the next sibling still to read, so its depth lives on the heap, not the stack.
void ReadEntries(IXMLDOMNode* area, NavigationOutline& outline) {
    struct Level {
        com::Ptr<IXMLDOMNode> next;
        int parent;
    };
    std::vector<Level> open;
    open.push_back({FirstChildElement(area, kEntry), OutlineEntry::kTopLevel});
    while (!open.empty()) {
        if (!open.back().next) {
            open.pop_back();
            continue;
        }
        const com::Ptr<IXMLDOMNode> node = std::move(open.back().next);
        const int parent = open.back().parent;
        try {
            // The sibling is stored before the children are pushed, so the walk resumes there once
            // they are done. For A holding B, followed by C, the entries are A (parent -1), B
            // (parent 0) and C (parent -1).
            open.back().next = NextSiblingElement(node.Get(), kEntry);
            // The size of open is the depth of this node: 64 passes, 65 raises and is caught below
            // as the failure.
            if (open.size() > NavigationOutline::kMaxDepth) {
                com::Throw(E_INVALIDARG);
            }
            outline.entries.push_back(ReadEntry(node.Get(), parent));
            // The entry is already in the list, so if its first child cannot be fetched it stays
            // there and the failure is set beside it.
            open.push_back(
                {FirstChildElement(node.Get(), kEntry), static_cast<int>(outline.entries.size() - 1)});
        } catch (const com::Error& error) {
            outline.failure = error.Code();
            return;
        }
    }
}

void ReadMarks(IXMLDOMNode* document, NavigationOutline& outline) {
    std::vector<OutlineMark> marks;
    // Marks are collected aside and taken over only when the whole read went through, so an error
    // midway leaves none rather than a part.
    const bool read = platform::DropErrors([&] {
        const com::Ptr<IXMLDOMNode> first =
            SelectSingle(document, L"//UILayoutDescription/NavigationArea/Entry");
        if (!first) {
            return;
        }
        std::unordered_set<std::wstring> seen;
        for (com::Ptr<IXMLDOMNode> node = FirstChildElement(first.Get(), kEntry); node;
             node = NextSiblingElement(node.Get(), kEntry)) {
            const ElementReader reader(node.Get());
            std::optional<std::wstring> tag = reader.Attribute(L"tag");
            if (!tag || !seen.insert(*tag).second) {
                continue;
            }
            marks.push_back({std::move(*tag), ParseULongLenient(reader.Text(L"Monitored", L"0")) != 0});
        }
    });
    if (read) {
        outline.marks = std::move(marks);
    }
}

}  // namespace

NavigationOutline ReadNavigationOutline(IXMLDOMNode* document) {
    if (document == nullptr) {
        com::Throw(E_POINTER);
    }
    const com::Ptr<IXMLDOMNode> area = SelectSingle(document, L"//UILayoutDescription/NavigationArea");
    if (!area) {
        com::Throw(E_POINTER);
    }
    NavigationOutline outline;
    ReadEntries(area.Get(), outline);
    // PlanNavigationChanges deletes items whose tags are absent from this set. A walk cut short
    // would name too few, so no set is built then, and the plan returns before its deletions.
    if (outline.failure == S_OK) {
        for (const OutlineEntry& entry : outline.entries) {
            outline.tags.insert(entry.tag);
        }
        ReadMarks(document, outline);
    }
    return outline;
}
