#include "diagnosis/model/DtmDocuments.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"

namespace {

using Microsoft::WRL::ComPtr;

std::wstring XmlOf(IXMLDOMNode* node) {
    com::Bstr text;
    EXPECT_EQ(node->get_xml(text.Out()), S_OK);
    return text.Str();
}

TEST(DtmDocumentsTest, RequestsAreWrittenAsTheBusinessObjectReadsThem) {
    const struct {
        std::wstring document;
        const wchar_t* expected;
    } cases[] = {
        {ViewDescriptionDocument(3, 65535, 2, 0),
         L"<ViewDescription blockIndex='3' deviceIndex='65535' dataMode='2' paramID='0'/>"},
        {ViewDescriptionDocument(-1, 0, 3, 2147483647),
         L"<ViewDescription blockIndex='-1' deviceIndex='0' dataMode='3' paramID='2147483647'/>"},
        {EditSessionDocument(L"Reset", 20003), L"<EditSession eventType='Reset' paramID='20003' />"},
        // A library button's id is -1, which goes out unsigned.
        {EditSessionDocument(L"", -1), L"<EditSession eventType='' paramID='4294967295' />"},
        {MonitorOnlyDocument(true), L"<MonitorOnly checked='1' />"},
        {MonitorOnlyDocument(false), L"<MonitorOnly checked='0' />"},
        {MonitorOnlySegmentDocument(8), L"<MonitorOnly checked='1' block='8'  />"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(item.document, item.expected);
        EXPECT_NE(LoadXmlDocument(item.document), nullptr) << testing::PrintToString(item.document);
    }
}

TEST(DtmDocumentsTest, AnEditSessionCarriesAnyActionTextUnchanged) {
    const std::wstring texts[] = {
        L"a<b & 'c' > \"d\"", L"&amp; stays text",      L"line\nbreak\ttab\rreturn",
        L"  two  blanks  ",   std::wstring(5000, L'x'), L"\u00e4\u20ac\U0001F600",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const auto document = LoadXmlDocument(EditSessionDocument(text, 7));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(GetXPathValue(document.Get(), L"/EditSession/@eventType", L"-"), text);
        EXPECT_EQ(GetXPathValue(document.Get(), L"/EditSession/@paramID", L"-"), L"7");
    }
}

class MethodDocumentTest : public testing::Test {
protected:
    void SetUp() override {
        document_ = LoadXmlDocument(
            L"<UILayoutDescription><View viewId='5' clicked=''><Inner viewId='6'/>"
            L"<Value tag='speed' value='1'/><Value tag='speed' value='2'/>"
            L"<Value tag='bare'/><Value tag=\"q']|//Value[@tag='speed\" value='3'/>"
            L"<Other tag='level' value='4'/></View></UILayoutDescription>");
        ASSERT_NE(document_, nullptr);
    }

    std::wstring Read(const wchar_t* xpath) { return GetXPathValue(document_.Get(), xpath, L"(none)"); }

    ComPtr<IXMLDOMDocument2> document_;
};

TEST_F(MethodDocumentTest, TheFirstViewIdAndClickedAreMarked) {
    EXPECT_TRUE(MarkMethodView(document_.Get()));
    EXPECT_EQ(Read(L"/UILayoutDescription/View/@viewId"), L"999999");
    EXPECT_EQ(Read(L"//Inner/@viewId"), L"6");
    EXPECT_TRUE(RecordMethodClick(document_.Get(), L"Next >"));
    EXPECT_EQ(Read(L"//@clicked"), L"Next >");

    const auto bare = LoadXmlDocument(L"<View/>");
    EXPECT_FALSE(MarkMethodView(bare.Get()));
    EXPECT_FALSE(RecordMethodClick(bare.Get(), L"OK"));
    EXPECT_EQ(XmlOf(bare.Get()), L"<View/>\r\n");
    EXPECT_THROW(MarkMethodView(nullptr), com::Error);
    EXPECT_THROW(RecordMethodClick(nullptr, L"OK"), com::Error);
}

TEST_F(MethodDocumentTest, AValueReachesOnlyTheFirstValueOfItsTagAndOnlyAnAttributeThatIsThere) {
    // The value attributes of the elements with a tag, in document order; "-" for one without.
    const auto values = [&] {
        ComPtr<IXMLDOMNodeList> nodes;
        EXPECT_EQ(document_->selectNodes(com::Bstr(L"//*[@tag]").Get(), nodes.GetAddressOf()), S_OK);
        std::wstring seen;
        ComPtr<IXMLDOMNode> node;
        while (nodes->nextNode(node.ReleaseAndGetAddressOf()) == S_OK && node != nullptr) {
            seen += GetXPathValue(node.Get(), L"./@value", L"-") + L" ";
        }
        return seen;
    };
    const struct {
        const wchar_t* tag;
        bool entered;
        const wchar_t* after;
    } cases[] = {
        {L"speed", true, L"new 2 - 3 4 "},
        // The tag is data: a quote in it neither breaks the search nor reaches another element.
        {L"q']|//Value[@tag='speed", true, L"1 2 - new 4 "},
        {L"bare", false, L"1 2 - 3 4 "},
        {L"level", false, L"1 2 - 3 4 "},
        {L"", false, L"1 2 - 3 4 "},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::PrintToString(item.tag));
        SetUp();
        EXPECT_EQ(EnterMethodValue(document_.Get(), item.tag, L"new"), item.entered);
        EXPECT_EQ(values(), item.after);
    }
    EXPECT_FALSE(EnterMethodValue(nullptr, L"speed", L"new"));
}

}  // namespace
