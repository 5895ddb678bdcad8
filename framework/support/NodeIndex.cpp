#include "framework/support/NodeIndex.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/Variant.h"

NodeIndex::NodeIndex(IXMLDOMNode* root, const std::wstring& selection, const std::wstring& attribute) {
    if (root == nullptr) {
        com::Throw(E_POINTER);
    }
    com::Ptr<IXMLDOMNodeList> list;
    com::ThrowIfFailed(root->selectNodes(com::Bstr(selection).Get(), list.GetAddressOf()));
    const com::Bstr name(attribute);
    long count = 0;
    com::ThrowIfFailed(list->get_length(&count));
    for (long i = 0; i < count; ++i) {
        com::Ptr<IXMLDOMNode> node;
        if (FAILED(list->get_item(i, node.GetAddressOf())) || !node) {
            continue;
        }
        com::Ptr<IXMLDOMElement> element;
        if (FAILED(node.As(&element))) {
            continue;
        }
        com::Variant value;
        if (element->getAttribute(name.Get(), value.Out()) != S_OK || value.Type() != VT_BSTR) {
            continue;
        }
        nodes_.try_emplace(com::ToText(value.Get().bstrVal), node);
    }
}

IXMLDOMNode* NodeIndex::Find(const std::wstring& value) const {
    const auto found = nodes_.find(value);
    return found != nodes_.end() ? found->second.Get() : nullptr;
}
