#pragma once
// A document parsed with the system's MSXML 3.0 and read by XPath: what the business object needs of the
// method views that the user interface sends back.

#include <windows.h>
#include <msxml2.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Object.h"

namespace demo {

class XmlDocument {
public:
    // Nothing when the text is not a well-formed document.
    static std::optional<XmlDocument> Parse(std::wstring_view text);

    // The text of the first node the path selects, such as an attribute; nothing when it selects none.
    std::optional<std::wstring> Text(std::wstring_view xpath) const;
    // The named attribute of every element the path selects, in document order; "" where it is absent.
    std::vector<std::wstring> AttributeOfEach(std::wstring_view elementPath, std::wstring_view name) const;

private:
    explicit XmlDocument(com::Ptr<IXMLDOMDocument2> document) : document_(std::move(document)) {}

    com::Ptr<IXMLDOMDocument2> document_;
};

}  // namespace demo
