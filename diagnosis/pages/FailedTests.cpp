#include "diagnosis/pages/FailedTests.h"

#include "framework/controls/ElementReader.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"

std::wstring ReadFailedTests(IXMLDOMNode* node) {
    com::Ptr<IXMLDOMNodeList> tests;
    com::ThrowIfFailed(node->selectNodes(com::Bstr(L".//FailedTest").Get(), tests.GetAddressOf()));
    long count = 0;
    com::ThrowIfFailed(tests->get_length(&count));
    std::wstring text;
    for (long index = 0; index < count; ++index) {
        com::Ptr<IXMLDOMNode> test;
        com::ThrowIfFailed(tests->get_item(index, test.GetAddressOf()));
        const auto result = ElementReader(test.Get()).Attribute(L"result");
        if (!result) {
            com::Throw(E_INVALIDARG);
        }
        if (index > 0) {
            text += L"\r\n";
        }
        text += *result;
    }
    return text;
}
