/*
 * Builds request documents as short XML strings and writes a method step's answers into the DOM
 * document that the caller holds. CMethodProxy uses the second group in order: MarkMethodView
 * before a step is shown, EnterMethodValue for the user's input, RecordMethodClick just before the
 * document goes back. Nothing is kept between calls.
 */
#include "diagnosis/model/DtmDocuments.h"

#include "diagnosis/views/ViewIds.h"
#include "framework/support/NodeIndex.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"

namespace {

std::wstring Unsigned(int value) {
    return std::to_wstring(static_cast<unsigned>(value));
}

}  // namespace

std::wstring ViewDescriptionDocument(int blockIndex, int deviceIndex, int dataMode, int paramId) {
    // The numbers stay signed here, so a block index of -1 goes out as -1, unlike the values that
    // pass through Unsigned.
    return L"<ViewDescription blockIndex='" + std::to_wstring(blockIndex) + L"' deviceIndex='" +
           std::to_wstring(deviceIndex) + L"' dataMode='" + std::to_wstring(dataMode) + L"' paramID='" +
           std::to_wstring(paramId) + L"'/>";
}

std::wstring EditSessionDocument(std::wstring_view eventType, int actionId) {
    return L"<EditSession eventType='" + XmlEscaped(eventType) + L"' paramID='" + Unsigned(actionId) +
           L"' />";
}

std::wstring MonitorOnlyDocument(bool checked) {
    return checked ? L"<MonitorOnly checked='1' />" : L"<MonitorOnly checked='0' />";
}

std::wstring MonitorOnlySegmentDocument(int blockIndex) {
    // Two blanks before the end, as the business object knows the document.
    return L"<MonitorOnly checked='1' block='" + Unsigned(blockIndex) + L"'  />";
}

bool MarkMethodView(IXMLDOMNode* document) {
    return SetXPathValue(document, L"//@viewId", std::to_wstring(kViewMethod));
}

bool EnterMethodValue(IXMLDOMNode* document, std::wstring_view tag, std::wstring_view value) {
    if (document == nullptr) {
        return false;
    }
    // The tag is looked up in an index instead of being spliced into an XPath string, where a
    // quote in it would break the expression.
    const NodeIndex values(document, L"//Value", L"tag");
    IXMLDOMNode* node = values.Find(std::wstring(tag));
    com::Ptr<IXMLDOMElement> element;
    com::Ptr<IXMLDOMAttribute> attribute;
    const com::Bstr name(L"value");
    // Only an existing value attribute is written, as the document's author laid it out.
    if (node == nullptr ||
        FAILED(node->QueryInterface(__uuidof(IXMLDOMElement),
                                    reinterpret_cast<void**>(element.GetAddressOf()))) ||
        element->getAttributeNode(name.Get(), attribute.GetAddressOf()) != S_OK) {
        // getAttributeNode reports a missing attribute as S_FALSE, which is a success code, so the
        // test above compares with S_OK.
        return false;
    }
    return SUCCEEDED(element->setAttribute(name.Get(), com::Variant(value).Get()));
}

bool RecordMethodClick(IXMLDOMNode* document, std::wstring_view buttonText) {
    return SetXPathValue(document, L"//@clicked", buttonText);
}
