#include "framework/controls/CChoiceCollection.h"

#include "framework/controls/ElementReader.h"

namespace {
constexpr int kNoEntry = -1;
}

CChoiceCollection CChoiceCollection::FromElement(IXMLDOMNode* node) {
    CChoiceCollection choices;
    for (const auto& choice : ElementReader(node).Descendants(L"Choice")) {
        const ElementReader entry(choice.Get());
        choices.Add(CChoice(entry.Text(L"caption"), entry.Text(L"tag")));
    }
    return choices;
}

const CChoice& CChoiceCollection::GetAt(int index) const noexcept {
    return index >= 0 && index < GetCount() ? entries_[static_cast<std::size_t>(index)] : default_;
}

int CChoiceCollection::FindByTag(const std::wstring& text) {
    selected_ = kNoEntry;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].Tag() == text) {
            selected_ = static_cast<int>(i);
            break;
        }
    }
    return selected_;
}

int CChoiceCollection::Add(const CChoice& entry) {
    entries_.push_back(entry);
    return GetCount() - 1;
}

void CChoiceCollection::Assign(const CChoiceCollection& other) {
    if (this == &other) {
        return;
    }
    entries_ = other.entries_;
    selected_ = other.selected_;
}

bool CChoiceCollection::operator==(const CChoiceCollection& other) const {
    if (entries_.size() != other.entries_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].Tag() != other.entries_[i].Tag() ||
            entries_[i].Caption() != other.entries_[i].Caption()) {
            return false;
        }
    }
    return true;
}
