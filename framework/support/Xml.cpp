#include "framework/support/Xml.h"

#include <ole2.h>

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/Variant.h"

using Microsoft::WRL::ComPtr;

namespace {

void RequireNode(IXMLDOMNode* node) {
    if (node == nullptr) {
        com::Throw(E_POINTER);
    }
}

ComPtr<IXMLDOMNode> SelectFirst(IXMLDOMNode* node, std::wstring_view xpath) {
    ComPtr<IXMLDOMNode> selected;
    com::ThrowIfFailed(node->selectSingleNode(com::Bstr(xpath).Get(), selected.ReleaseAndGetAddressOf()));
    return selected;
}

// The document that creates nodes for node: its owner, or node itself when it is the document.
ComPtr<IXMLDOMDocument> OwnerDocument(IXMLDOMNode* node) {
    ComPtr<IXMLDOMDocument> document;
    com::ThrowIfFailed(node->get_ownerDocument(document.ReleaseAndGetAddressOf()));
    if (document == nullptr) {
        com::ThrowIfFailed(node->QueryInterface(IID_PPV_ARGS(document.ReleaseAndGetAddressOf())));
    }
    return document;
}

}  // namespace

ComPtr<IXMLDOMDocument2> LoadXmlDocument(std::wstring_view text) {
    ComPtr<IUnknown> created;
    if (FAILED(CoCreateInstance(__uuidof(DOMDocument30), nullptr, CLSCTX_SERVER,
                                IID_PPV_ARGS(created.ReleaseAndGetAddressOf())))) {
        return nullptr;
    }
    ComPtr<IXMLDOMDocument2> document;
    if (FAILED(OleRun(created.Get())) || FAILED(created.As(&document))) {
        return nullptr;
    }
    com::ThrowIfFailed(document->put_validateOnParse(VARIANT_FALSE));
    com::ThrowIfFailed(document->put_resolveExternals(VARIANT_FALSE));
    // Parsers that know the limit refuse deeper texts; the others (older MSXML 3 releases) answer an error
    // here and the walks bound the depth themselves.
    static_cast<void>(
        document->setProperty(com::Bstr(L"MaxElementDepth").Get(), com::Variant(kMostElementDepth).Get()));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (FAILED(document->loadXML(com::Bstr(text).Get(), &loaded)) || loaded != VARIANT_TRUE) {
        return nullptr;
    }
    return document;
}

std::wstring GetXPathValue(IXMLDOMNode* node, std::wstring_view xpath, std::wstring_view defaultValue) {
    RequireNode(node);
    const ComPtr<IXMLDOMNode> selected = SelectFirst(node, xpath);
    if (selected == nullptr) {
        return std::wstring(defaultValue);
    }
    com::Variant value;
    com::ThrowIfFailed(selected->get_nodeValue(value.Out()));
    // An element has no value (VT_NULL), and its conversion to text raises.
    return com::ToText(value.Get());
}

bool SetXPathValue(IXMLDOMNode* node, std::wstring_view xpath, std::wstring_view value) {
    RequireNode(node);
    const ComPtr<IXMLDOMNode> selected = SelectFirst(node, xpath);
    if (selected == nullptr) {
        return false;
    }
    com::ThrowIfFailed(selected->put_nodeValue(com::Variant(value).Get()));
    return true;
}

bool SetXmlAttribute(IXMLDOMNode* node, std::wstring_view path, std::wstring_view name,
                     std::wstring_view value) {
    if (node == nullptr) {
        return false;
    }
    const ComPtr<IXMLDOMDocument> document = OwnerDocument(node);
    const ComPtr<IXMLDOMNode> target = path.empty() ? ComPtr<IXMLDOMNode>(node) : SelectFirst(node, path);
    if (target == nullptr) {
        return false;
    }
    // Only elements carry attributes; every other node answers without a map.
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    com::ThrowIfFailed(target->get_attributes(attributes.ReleaseAndGetAddressOf()));
    if (attributes == nullptr) {
        return false;
    }
    const com::Bstr attributeName(name);
    const com::Variant attributeValue(value);
    ComPtr<IXMLDOMNode> existing;
    com::ThrowIfFailed(attributes->getNamedItem(attributeName.Get(), existing.ReleaseAndGetAddressOf()));
    if (existing != nullptr) {
        com::ThrowIfFailed(existing->put_nodeValue(attributeValue.Get()));
        return true;
    }
    ComPtr<IXMLDOMAttribute> added;
    com::ThrowIfFailed(document->createAttribute(attributeName.Get(), added.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(added->put_value(attributeValue.Get()));
    ComPtr<IXMLDOMNode> replaced;
    com::ThrowIfFailed(attributes->setNamedItem(added.Get(), replaced.ReleaseAndGetAddressOf()));
    return true;
}

std::wstring XmlEscaped(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (const wchar_t c : text) {
        switch (c) {
            case L'&': escaped += L"&amp;"; break;
            case L'<': escaped += L"&lt;"; break;
            case L'>': escaped += L"&gt;"; break;
            case L'\'': escaped += L"&apos;"; break;
            case L'"': escaped += L"&quot;"; break;
            // An attribute value's white space would be read back as blanks.
            case L'\t': escaped += L"&#9;"; break;
            case L'\n': escaped += L"&#10;"; break;
            case L'\r': escaped += L"&#13;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}
