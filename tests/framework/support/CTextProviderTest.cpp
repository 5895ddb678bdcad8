#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DtmUiInterfaces.h"
#include "framework/support/CTextProvider.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"

namespace {

// A text source that knows a few keys and answers "##" plus the key for the rest, as the business object
// does.
class TextSource : public com::Object<IDtmUiServices> {
public:
    std::map<std::wstring, std::wstring> texts;
    int calls = 0;

    STDMETHODIMP GetText(BSTR key, BSTR* text) noexcept override {
        ++calls;
        const auto found = texts.find(com::ToText(key));
        *text = com::AllocString(found != texts.end() ? found->second : L"##" + com::ToText(key));
        return S_OK;
    }
    STDMETHODIMP GetDtmInfo(BSTR*) noexcept override { return E_NOTIMPL; }
};

TEST(CTextProviderTest, WithoutASourceKeysAreMarkedAndNumbersUseTheDefaults) {
    CTextProvider provider;
    EXPECT_EQ(provider.GetTextByKey(L"LABEL_ACTUAL"), L"##LABEL_ACTUAL");
    EXPECT_EQ(provider.GetTextById(0), L"Connected");
    EXPECT_EQ(provider.GetTextById(2), L"##UI_TEXT_2");
    EXPECT_EQ(provider.GetTextById(31), L"##UI_TEXT_31");
    EXPECT_EQ(provider.GetTextOrKey(L"DTM_NAME"), L"DTM_NAME");
}

TEST(CTextProviderTest, TheSourceWinsWhereItKnowsTheKey) {
    auto source = com::Make<TextSource>();
    source->texts = {{L"UI_TEXT_17", L"Fine"},
                     {L"EMPTY", L""},
                     {L"UI_TEXT_1", L""},
                     {L"ODD", L"##not the key"},
                     {L"UI_TEXT_4294967295", L"minus one"}};
    CTextProvider provider;
    provider.SetTextSource(source);
    struct Case {
        std::wstring key;
        std::wstring byKey;
        std::wstring orKey;
    };
    const Case cases[] = {
        {L"EMPTY", L"", L""},
        {L"ODD", L"##not the key", L"ODD"},
        {L"UNKNOWN", L"##UNKNOWN", L"UNKNOWN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(provider.GetTextByKey(c.key), c.byKey) << c.key;
        EXPECT_EQ(provider.GetTextOrKey(c.key), c.orKey) << c.key;
    }
    EXPECT_EQ(provider.GetTextById(17), L"Fine");
    EXPECT_EQ(provider.GetTextById(1), L"");  // an empty answer is an answer, not a reason for the default
    EXPECT_EQ(provider.GetTextById(0), L"Connected");
    EXPECT_EQ(provider.GetTextById(-1), L"minus one");  // the key carries the unsigned number
}

// Answers every key the same way: with a failure, with no string, or with a string left behind by a call
// that failed anyway.
class BrokenSource : public com::Object<IDtmUiServices> {
public:
    HRESULT result = E_NOTIMPL;
    const wchar_t* text = nullptr;

    STDMETHODIMP GetText(BSTR, BSTR* answer) noexcept override {
        *answer = text == nullptr ? nullptr : com::AllocString(text);
        return result;
    }
    STDMETHODIMP GetDtmInfo(BSTR*) noexcept override { return E_NOTIMPL; }
};

TEST(CTextProviderTest, AnAnswerThatIsNoTextCountsAsUnknown) {
    struct Case {
        const char* name;
        HRESULT result;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"not implemented", E_NOTIMPL, nullptr},
        {"failed with a string", E_FAIL, L"left behind"},
        {"success without a string", S_OK, nullptr},
        {"S_FALSE without a string", S_FALSE, nullptr},
    };
    for (const Case& c : cases) {
        auto source = com::Make<BrokenSource>();
        source->result = c.result;
        source->text = c.text;
        CTextProvider provider;
        provider.SetTextSource(source);
        EXPECT_EQ(provider.GetTextById(0), L"Connected") << c.name;
        EXPECT_EQ(provider.GetTextById(2), L"##UI_TEXT_2") << c.name;
        EXPECT_EQ(provider.GetTextByKey(L"ACTIONTEXT_OK"), L"##ACTIONTEXT_OK") << c.name;
        EXPECT_EQ(provider.GetTextOrKey(L"DTM_NAME"), L"DTM_NAME") << c.name;
    }
}

TEST(CTextProviderTest, TheFirstSourceIsAskedAlone) {
    auto first = com::Make<TextSource>();
    CTextProvider provider;
    provider.SetTextSource(first);
    provider.SetTextSource2(nullptr);
    provider.GetTextByKey(L"A");
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(provider.GetTextByKey(L""), L"") << "no key, no text and no question";
    EXPECT_EQ(first->calls, 1);
    provider.SetTextSource(nullptr);
    EXPECT_EQ(provider.GetTextByKey(L"A"), L"##A");
}

}  // namespace
