#pragma once
#include <string>
#include <vector>

#include "framework/contracts/CChoice.h"
#include "framework/support/Msxml.h"

// The entries behind a drop-down list, in list order, and the index that the last look-up of a value found.
// Any index outside the list answers the default entry, which carries the empty flag.
class CChoiceCollection {
public:
    // One entry per Choice element at any depth below node, in document order, from its caption and tag.
    static CChoiceCollection FromElement(IXMLDOMNode* node);

    int GetCount() const noexcept { return static_cast<int>(entries_.size()); }
    // Safe for any index; the selection stays as it is. The reference lasts until the list changes.
    const CChoice& GetAt(int index) const noexcept;
    // The index of the first entry whose tag equals text exactly, or -1; recorded as the selected index.
    int FindByTag(const std::wstring& text);
    int GetSelectedIndex() const noexcept { return selected_; }
    // Appends a copy and answers its index.
    int Add(const CChoice& entry);
    // Removes every entry; the selected index stays.
    void Clear() noexcept { entries_.clear(); }
    // Becomes a copy of other's entries and selected index.
    void Assign(const CChoiceCollection& other);

    // Equal when both hold the same tags and captions in the same order; the selected index takes no part.
    bool operator==(const CChoiceCollection& other) const;

private:
    std::vector<CChoice> entries_;
    int selected_ = -1;
    CChoice default_{true};
};
