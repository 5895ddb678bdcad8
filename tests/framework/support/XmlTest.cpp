#include "framework/support/Xml.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"

namespace {

using Microsoft::WRL::ComPtr;

constexpr wchar_t kView[] =
    L"<ViewData><ControlData tag='speed' value='12' unit=''>fast</ControlData>"
    L"<ControlData tag='level' value='3'/></ViewData>";

HRESULT CodeOf(auto call) {
    try {
        call();
    } catch (const com::Error& error) {
        return error.Code();
    }
    return S_OK;
}

std::wstring XmlOf(IXMLDOMNode* node) {
    com::Bstr text;
    EXPECT_EQ(node->get_xml(text.Out()), S_OK);
    return text.Str();
}

class XmlTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(document_ = LoadXmlDocument(kView), nullptr); }

    ComPtr<IXMLDOMNode> Select(const wchar_t* xpath) {
        ComPtr<IXMLDOMNode> node;
        EXPECT_EQ(document_->selectSingleNode(com::Bstr(xpath).Get(), node.ReleaseAndGetAddressOf()), S_OK);
        return node;
    }

    ComPtr<IXMLDOMDocument2> document_;
};

TEST(XmlLoadTest, TextThatDoesNotParseGivesNull) {
    EXPECT_EQ(LoadXmlDocument(L"<open>"), nullptr);
    EXPECT_EQ(LoadXmlDocument(L""), nullptr);
    EXPECT_EQ(LoadXmlDocument(L"<a/><b/>"), nullptr);
}

TEST(XmlLoadTest, ATextNestedDeeperThanAnyDocumentMayBeDoesNotLoad) {
    const auto nested = [](long levels) {
        std::wstring text;
        for (long level = 0; level < levels; ++level) {
            text += L"<e>";
        }
        for (long level = 0; level < levels; ++level) {
            text += L"</e>";
        }
        return text;
    };
    EXPECT_NE(LoadXmlDocument(nested(kMostElementDepth)), nullptr);
    EXPECT_EQ(LoadXmlDocument(nested(100000)), nullptr);
}

TEST(XmlLoadTest, NeitherValidatesNorResolvesExternals) {
    const ComPtr<IXMLDOMDocument2> document = LoadXmlDocument(L"<a/>");
    ASSERT_NE(document, nullptr);
    VARIANT_BOOL flag = VARIANT_TRUE;
    EXPECT_EQ(document->get_validateOnParse(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    flag = VARIANT_TRUE;
    EXPECT_EQ(document->get_resolveExternals(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
}

TEST_F(XmlTest, GetXPathValueReadsAttributesAndText) {
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='speed']/@value", L"0"), L"12");
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='level']/@value", L"0"), L"3");
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='speed']/text()", L""), L"fast");
    const ComPtr<IXMLDOMNode> level = Select(L"//ControlData[@tag='level']");
    EXPECT_EQ(GetXPathValue(level.Get(), L"./@tag", L""), L"level");
}

TEST_F(XmlTest, GetXPathValueDefaultReplacesOnlyAnAbsentNode) {
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='speed']/@unit", L"0"), L"");
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='speed']/@missing", L"0"), L"0");
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='none']/@value", L"dflt"), L"dflt");
}

TEST_F(XmlTest, GetXPathValueRaisesForANullNodeAndAnElement) {
    EXPECT_EQ(CodeOf([] { GetXPathValue(nullptr, L"//@value", L""); }), E_POINTER);
    EXPECT_TRUE(FAILED(CodeOf([&] { GetXPathValue(document_.Get(), L"//ControlData", L""); })));
}

TEST_F(XmlTest, SetXPathValueChangesTheFirstSelectedNode) {
    EXPECT_TRUE(SetXPathValue(document_.Get(), L"//ControlData/@value", L"99"));
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='speed']/@value", L""), L"99");
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='level']/@value", L""), L"3");

    const std::wstring before = XmlOf(document_.Get());
    EXPECT_FALSE(SetXPathValue(document_.Get(), L"//ControlData/@missing", L"1"));
    EXPECT_EQ(XmlOf(document_.Get()), before);

    EXPECT_EQ(CodeOf([] { SetXPathValue(nullptr, L"//@value", L"1"); }), E_POINTER);
    EXPECT_TRUE(FAILED(CodeOf([&] { SetXPathValue(document_.Get(), L"//ControlData", L"1"); })));
}

TEST_F(XmlTest, SetXmlAttributeAddsOnceThenReplaces) {
    const ComPtr<IXMLDOMNode> level = Select(L"//ControlData[@tag='level']");
    EXPECT_TRUE(SetXmlAttribute(level.Get(), L"", L"available", L"0"));
    EXPECT_EQ(XmlOf(level.Get()), L"<ControlData tag=\"level\" value=\"3\" available=\"0\"/>");
    EXPECT_TRUE(SetXmlAttribute(level.Get(), L"", L"available", L"1"));
    EXPECT_EQ(XmlOf(level.Get()), L"<ControlData tag=\"level\" value=\"3\" available=\"1\"/>");
    EXPECT_TRUE(SetXmlAttribute(level.Get(), L"", L"value", L"4"));
    EXPECT_EQ(XmlOf(level.Get()), L"<ControlData tag=\"level\" value=\"4\" available=\"1\"/>");
}

TEST_F(XmlTest, SetXmlAttributeFollowsAPathFromTheNode) {
    EXPECT_TRUE(SetXmlAttribute(document_.Get(), L"//ControlData[@tag='speed']", L"unit", L"rpm"));
    EXPECT_EQ(GetXPathValue(document_.Get(), L"//ControlData[@tag='speed']/@unit", L""), L"rpm");
    EXPECT_TRUE(SetXmlAttribute(document_.Get(), L"/ViewData", L"mode", L"2"));
    EXPECT_EQ(GetXPathValue(document_.Get(), L"/ViewData/@mode", L""), L"2");
}

TEST_F(XmlTest, SetXmlAttributeWithoutATargetChangesNothing) {
    const std::wstring before = XmlOf(document_.Get());
    EXPECT_FALSE(SetXmlAttribute(nullptr, L"", L"a", L"1"));
    EXPECT_FALSE(SetXmlAttribute(document_.Get(), L"//ControlData[@tag='none']", L"a", L"1"));
    // Neither the document itself nor a text node can carry an attribute.
    EXPECT_FALSE(SetXmlAttribute(document_.Get(), L"", L"a", L"1"));
    EXPECT_FALSE(SetXmlAttribute(document_.Get(), L"//ControlData[@tag='speed']/text()", L"a", L"1"));
    EXPECT_EQ(XmlOf(document_.Get()), before);
}

TEST(XmlEscapedTest, ATextReadsBackUnchangedFromAnAttributeInEitherQuote) {
    const std::wstring texts[] = {
        L"",
        L"plain",
        L"<&>'\"",
        L"&lt; is already escaped",
        L"tab\tline\nreturn\r",
        L" edge blanks ",
        L"]]> ends a section",
        L"\u00fc\u20ac\U0001F600",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::wstring escaped = XmlEscaped(text);
        std::wstring xml = L"<a one='";
        xml.append(escaped).append(L"' two=\"").append(escaped).append(L"\"/>");
        const auto document = LoadXmlDocument(xml);
        ASSERT_NE(document, nullptr) << testing::PrintToString(escaped);
        EXPECT_EQ(GetXPathValue(document.Get(), L"/a/@one", L"-"), text);
        EXPECT_EQ(GetXPathValue(document.Get(), L"/a/@two", L"-"), text);
    }
}

}  // namespace
