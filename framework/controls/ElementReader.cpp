#include "framework/controls/ElementReader.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/Variant.h"

namespace {

com::Variant Converted(const std::wstring& text, VARTYPE type) {
    com::Variant source{std::wstring_view(text)};
    com::Variant result;
    com::ThrowIfFailed(
        VariantChangeTypeEx(result.Out(), const_cast<VARIANT*>(&source.Get()), LOCALE_INVARIANT, 0, type));
    return result;
}

}  // namespace

ElementReader::ElementReader(IXMLDOMNode* node) {
    if (node == nullptr) {
        com::Throw(E_POINTER);
    }
    node->QueryInterface(__uuidof(IXMLDOMElement), reinterpret_cast<void**>(element_.GetAddressOf()));
}

std::optional<std::wstring> ElementReader::Attribute(const wchar_t* name) const {
    if (!element_) {
        return std::nullopt;
    }
    com::Variant value;
    const HRESULT code = element_->getAttribute(com::Bstr(name).Get(), value.Out());
    com::ThrowIfFailed(code);
    if (code != S_OK || value.Type() != VT_BSTR) {
        return std::nullopt;
    }
    return com::ToText(value.Get().bstrVal);
}

std::wstring ElementReader::Text(const wchar_t* name, const std::wstring& fallback) const {
    return Attribute(name).value_or(fallback);
}

unsigned long ElementReader::AutomationUInt32(const wchar_t* name) const {
    const auto text = Attribute(name);
    if (!text) {
        com::Throw(E_POINTER);
    }
    return Converted(*text, VT_UI4).Get().ulVal;
}

long ElementReader::AutomationInt32(const wchar_t* name) const {
    const auto text = Attribute(name);
    if (!text) {
        com::Throw(E_POINTER);
    }
    return Converted(*text, VT_I4).Get().lVal;
}

bool ElementReader::AutomationBool(const wchar_t* name) const {
    const auto text = Attribute(name);
    if (!text) {
        com::Throw(E_POINTER);
    }
    return Converted(*text, VT_BOOL).Get().boolVal != VARIANT_FALSE;
}

com::Ptr<IXMLDOMNode> ElementReader::FirstChild(const wchar_t* name) const {
    if (!element_) {
        return nullptr;
    }
    com::Ptr<IXMLDOMNode> child;
    com::ThrowIfFailed(element_->get_firstChild(child.GetAddressOf()));
    while (child) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type == NODE_ELEMENT) {
            com::Bstr childName;
            child->get_nodeName(childName.Out());
            if (childName.View() == name) {
                return child;
            }
        }
        com::Ptr<IXMLDOMNode> next;
        child->get_nextSibling(next.GetAddressOf());
        child = next;
    }
    return nullptr;
}

std::vector<com::Ptr<IXMLDOMNode>> ElementReader::Descendants(const wchar_t* name) const {
    std::vector<com::Ptr<IXMLDOMNode>> found;
    if (!element_) {
        return found;
    }
    com::Ptr<IXMLDOMNodeList> list;
    com::ThrowIfFailed(element_->getElementsByTagName(com::Bstr(name).Get(), list.GetAddressOf()));
    long count = 0;
    com::ThrowIfFailed(list->get_length(&count));
    found.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        com::Ptr<IXMLDOMNode> item;
        com::ThrowIfFailed(list->get_item(i, item.GetAddressOf()));
        found.push_back(item);
    }
    return found;
}

com::Ptr<IXMLDOMNode> ElementReader::FirstDescendant(const wchar_t* name) const {
    if (!element_) {
        return nullptr;
    }
    com::Ptr<IXMLDOMNodeList> list;
    com::ThrowIfFailed(element_->getElementsByTagName(com::Bstr(name).Get(), list.GetAddressOf()));
    com::Ptr<IXMLDOMNode> item;
    com::ThrowIfFailed(list->get_item(0, item.GetAddressOf()));
    return item;
}
