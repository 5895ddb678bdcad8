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

// What a business object may write around the same navigation; none of it changes the tree.
enum Decoration : unsigned {
    kPlain = 0,
    kDeclaration = 1,          // an XML declaration with encoding and standalone
    kComments = 2,             // before the root and among the entries
    kSingleQuotes = 4,         // attribute values between single quotes instead of double ones
    kReorderedAttributes = 8,  // attributes in reverse order, with line breaks and tabs between them
    kForeignAttributes = 16,   // an attribute of nobody's on every entry and on the area
    kForeignChildren = 32,     // another name's element with CDATA, first in each element with children
    kAllDecorations = 63,
};

// The document with these top-level entries; attribute values are escaped.
std::wstring NavigationDocument(const std::vector<Entry>& entries, unsigned decorations = kPlain);

// An attribute value as it is written between double quotes.
std::wstring EscapeAttribute(const std::wstring& value);

}  // namespace navigation_testing
