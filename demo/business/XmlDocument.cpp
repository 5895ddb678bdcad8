#include "demo/business/XmlDocument.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

__CRT_UUID_DECL(IXMLDOMDocument2, 0x2933bf95, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMNode, 0x2933bf80, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMElement, 0x2933bf86, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)

namespace demo {

std::optional<XmlDocument> XmlDocument::Parse(std::wstring_view text) {
    CLSID documentClass{};
    com::Ptr<IXMLDOMDocument2> document;
    if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &documentClass)) ||
        FAILED(CoCreateInstance(documentClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&document))) ||
        FAILED(document->setProperty(com::Bstr(L"SelectionLanguage").Get(),
                                     com::Variant(std::wstring_view(L"XPath")).Get()))) {
        return std::nullopt;
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (FAILED(document->loadXML(com::Bstr(text).Get(), &loaded)) || loaded != VARIANT_TRUE) {
        return std::nullopt;
    }
    return XmlDocument(std::move(document));
}

std::optional<std::wstring> XmlDocument::Text(std::wstring_view xpath) const {
    com::Ptr<IXMLDOMNode> node;
    if (document_->selectSingleNode(com::Bstr(xpath).Get(), node.GetAddressOf()) != S_OK || node == nullptr) {
        return std::nullopt;
    }
    com::Bstr text;
    if (FAILED(node->get_text(text.Out()))) {
        return std::nullopt;
    }
    return text.Str();
}

std::vector<std::wstring> XmlDocument::AttributeOfEach(std::wstring_view elementPath,
                                                       std::wstring_view name) const {
    std::vector<std::wstring> values;
    com::Ptr<IXMLDOMNodeList> list;
    if (FAILED(document_->selectNodes(com::Bstr(elementPath).Get(), list.GetAddressOf())) ||
        list == nullptr) {
        return values;
    }
    const com::Bstr attribute(name);
    for (;;) {
        com::Ptr<IXMLDOMNode> node;
        if (list->nextNode(node.GetAddressOf()) != S_OK || node == nullptr) {
            return values;
        }
        com::Variant value;
        const auto element = com::Query<IXMLDOMElement>(node.Get());
        const bool present = element != nullptr &&
                             element->getAttribute(attribute.Get(), value.Out()) == S_OK &&
                             value.Type() == VT_BSTR;
        values.push_back(present ? com::ToText(value.Get()) : std::wstring());
    }
}

}  // namespace demo
