#pragma once
// Builds navigation documents as the business object sends them: a UILayoutDescription whose
// NavigationArea holds a tree of Entry elements.

#include <optional>
#include <string>
#include <vector>

namespace navigation_testing {

struct Entry {
    std::wstring tag;
    std::wstring label;
    int view = 0;
    unsigned alert = 0;
    std::vector<Entry> children;
    std::optional<std::wstring> monitored;  // the Monitored attribute, when it is written
};

// The document with these top-level entries; attribute values are escaped.
std::wstring NavigationDocument(const std::vector<Entry>& entries);

// An attribute value as it is written between double quotes.
std::wstring EscapeAttribute(const std::wstring& value);

}  // namespace navigation_testing
