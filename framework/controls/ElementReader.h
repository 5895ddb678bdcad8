#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/support/Msxml.h"
#include "platform/com/Object.h"

// Reads the attributes and child elements of one XML element directly, without a query each.
class ElementReader {
public:
    // A null node raises E_POINTER; a node that is no element has no attributes and no children.
    explicit ElementReader(IXMLDOMNode* node);

    // The attribute's text, or nothing when the element has no such attribute.
    std::optional<std::wstring> Attribute(const wchar_t* name) const;
    // The attribute's text, or fallback when it is absent; present and empty gives the empty text.
    std::wstring Text(const wchar_t* name, const std::wstring& fallback = std::wstring()) const;
    bool Has(const wchar_t* name) const { return Attribute(name).has_value(); }
    // The attribute as an unsigned 32-bit number, converted the way automation converts (invariant locale);
    // com::Error when it does not convert, E_POINTER when it is missing.
    unsigned long AutomationUInt32(const wchar_t* name) const;
    // The same, to a signed 32-bit number.
    long AutomationInt32(const wchar_t* name) const;
    // The same, to a Boolean ("0", "1", "true", "false", "-1" and the like).
    bool AutomationBool(const wchar_t* name) const;

    // The first child element of that name, or null.
    com::Ptr<IXMLDOMNode> FirstChild(const wchar_t* name) const;
    // Every element of that name at any depth below this one, in document order.
    std::vector<com::Ptr<IXMLDOMNode>> Descendants(const wchar_t* name) const;
    // The first of them, or null.
    com::Ptr<IXMLDOMNode> FirstDescendant(const wchar_t* name) const;
    IXMLDOMElement* Element() const noexcept { return element_.Get(); }

private:
    com::Ptr<IXMLDOMElement> element_;
};
