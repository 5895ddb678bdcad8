#pragma once
// A document parsed with the system's MSXML 3.0, as the control parses what the business object answers,
// with XPath selection for the tests' questions.

#include <windows.h>
#include <msxml2.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Object.h"

namespace testing_support {

class XmlTestDocument {
public:
    // Raises when MSXML is missing or the text is not a well-formed document.
    explicit XmlTestDocument(std::wstring_view text);

    com::Ptr<IXMLDOMNode> Node(std::wstring_view xpath) const;
    std::vector<com::Ptr<IXMLDOMNode>> Nodes(std::wstring_view xpath) const;
    std::wstring RootName() const;

    // Relative to a node of the document.
    static std::vector<com::Ptr<IXMLDOMNode>> Nodes(IXMLDOMNode* node, std::wstring_view xpath);
    static std::optional<std::wstring> Attribute(IXMLDOMNode* node, std::wstring_view name);
    static std::wstring Name(IXMLDOMNode* node);

private:
    com::Ptr<IXMLDOMDocument2> document_;
};

// The whole text as an unsigned decimal number, the strict way the control reads numbers.
std::optional<unsigned long> StrictUnsigned(std::wstring_view text);
// The whole text as a decimal number with an optional fraction.
std::optional<double> StrictDouble(std::wstring_view text);

}  // namespace testing_support
