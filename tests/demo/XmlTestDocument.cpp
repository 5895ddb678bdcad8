#include "tests/demo/XmlTestDocument.h"

#include <charconv>
#include <cwctype>
#include <system_error>

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/Variant.h"

__CRT_UUID_DECL(IXMLDOMDocument2, 0x2933bf95, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMNode, 0x2933bf80, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)
__CRT_UUID_DECL(IXMLDOMElement, 0x2933bf86, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)

namespace testing_support {

namespace {

std::vector<com::Ptr<IXMLDOMNode>> Select(IXMLDOMNode* node, std::wstring_view xpath) {
    com::Ptr<IXMLDOMNodeList> list;
    com::ThrowIfFailed(node->selectNodes(com::Bstr(xpath).Get(), list.GetAddressOf()));
    std::vector<com::Ptr<IXMLDOMNode>> nodes;
    for (;;) {
        com::Ptr<IXMLDOMNode> next;
        if (list->nextNode(next.GetAddressOf()) != S_OK || next == nullptr) {
            return nodes;
        }
        nodes.push_back(next);
    }
}

std::optional<std::string> Narrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text) {
        if (c > 0x7F || std::iswspace(c) != 0) {
            return std::nullopt;
        }
        narrow += static_cast<char>(c);
    }
    return narrow.empty() ? std::nullopt : std::optional(narrow);
}

template <class Number>
std::optional<Number> Strict(std::wstring_view text) {
    const auto narrow = Narrow(text);
    if (!narrow || narrow->front() == '-' || narrow->front() == '+') {
        return std::nullopt;
    }
    Number value{};
    const auto [end, error] = std::from_chars(narrow->data(), narrow->data() + narrow->size(), value);
    if (error != std::errc() || end != narrow->data() + narrow->size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

XmlTestDocument::XmlTestDocument(std::wstring_view text) {
    CLSID documentClass{};
    com::ThrowIfFailed(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &documentClass));
    com::ThrowIfFailed(
        CoCreateInstance(documentClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&document_)));
    com::ThrowIfFailed(document_->setProperty(com::Bstr(L"SelectionLanguage").Get(),
                                              com::Variant(std::wstring_view(L"XPath")).Get()));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    com::ThrowIfFailed(document_->loadXML(com::Bstr(text).Get(), &loaded));
    if (loaded != VARIANT_TRUE) {
        com::Throw(E_INVALIDARG);
    }
}

com::Ptr<IXMLDOMNode> XmlTestDocument::Node(std::wstring_view xpath) const {
    com::Ptr<IXMLDOMNode> node;
    com::ThrowIfFailed(document_->selectSingleNode(com::Bstr(xpath).Get(), node.GetAddressOf()));
    return node;
}

std::vector<com::Ptr<IXMLDOMNode>> XmlTestDocument::Nodes(std::wstring_view xpath) const {
    return Select(document_.Get(), xpath);
}

std::wstring XmlTestDocument::RootName() const {
    com::Ptr<IXMLDOMElement> root;
    com::ThrowIfFailed(document_->get_documentElement(root.GetAddressOf()));
    com::Bstr name;
    com::ThrowIfFailed(root->get_nodeName(name.Out()));
    return name.Str();
}

std::vector<com::Ptr<IXMLDOMNode>> XmlTestDocument::Nodes(IXMLDOMNode* node, std::wstring_view xpath) {
    return Select(node, xpath);
}

std::optional<std::wstring> XmlTestDocument::Attribute(IXMLDOMNode* node, std::wstring_view name) {
    const auto element = com::Query<IXMLDOMElement>(node);
    if (element == nullptr) {
        return std::nullopt;
    }
    com::Variant value;
    if (element->getAttribute(com::Bstr(name).Get(), value.Out()) != S_OK || value.Type() != VT_BSTR) {
        return std::nullopt;
    }
    return com::ToText(value.Get());
}

std::wstring XmlTestDocument::Name(IXMLDOMNode* node) {
    com::Bstr name;
    com::ThrowIfFailed(node->get_nodeName(name.Out()));
    return name.Str();
}

std::optional<unsigned long> StrictUnsigned(std::wstring_view text) {
    return Strict<unsigned long>(text);
}

std::optional<double> StrictDouble(std::wstring_view text) {
    return Strict<double>(text);
}

}  // namespace testing_support
