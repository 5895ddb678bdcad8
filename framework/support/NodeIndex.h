#pragma once
#include <map>
#include <string>

#include "framework/support/Msxml.h"
#include "platform/com/Object.h"

// The elements that one selection finds in a document, indexed by the text of one attribute, so that a
// value from outside (a tag) is compared as data and never becomes part of a query. For each value the
// first element in document order counts; elements without the attribute are not indexed.
class NodeIndex {
public:
    NodeIndex(IXMLDOMNode* root, const std::wstring& selection, const std::wstring& attribute);

    // The first element whose attribute equals value exactly, or null.
    IXMLDOMNode* Find(const std::wstring& value) const;

private:
    std::map<std::wstring, com::Ptr<IXMLDOMNode>> nodes_;
};
