#include <windows.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "DtmUiInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Object.h"
#include "platform/com/TypeInfoDispatch.h"
#include "platform/com/Variant.h"
#include "tests/support/TestResources.h"

namespace {

// A callback object answering IUpdateUI early-bound and through IDispatch.
class UpdateSink : public com::Object<com::TypeInfoDispatch<IUpdateUI, IDR_TEST_TYPELIB_DTMUI>> {
public:
    static inline int live = 0;
    long lastKind = 0;
    std::wstring lastText;

    UpdateSink() { ++live; }
    ~UpdateSink() override { --live; }

    STDMETHODIMP UpdateUI(long kind, VARIANT data) noexcept override {
        return com::Guard([&] {
            lastKind = kind;
            lastText = com::ToText(data);
        });
    }

protected:
    void* QueryOther(REFIID iid) noexcept override {
        return iid == __uuidof(IDispatch) ? static_cast<IUpdateUI*>(this) : nullptr;
    }
};

TEST(ComObjectTest, QueryInterfaceAnswersTheListedInterfacesWithOneIdentity) {
    com::Ptr<UpdateSink> sink = com::Make<UpdateSink>();
    com::Ptr<IUnknown> unknown;
    ASSERT_EQ(sink->QueryInterface(IID_PPV_ARGS(&unknown)), S_OK);
    EXPECT_EQ(unknown.Get(), sink->Unknown());
    EXPECT_NE(com::Query<IUpdateUI>(unknown.Get()), nullptr);
    EXPECT_NE(com::Query<IDispatch>(unknown.Get()), nullptr);
    EXPECT_EQ(com::Query<IClassFactory>(unknown.Get()), nullptr);
    EXPECT_EQ(sink->QueryInterface(__uuidof(IUnknown), nullptr), E_POINTER);
    unknown.Reset();
    sink.Reset();
    EXPECT_EQ(UpdateSink::live, 0);
}

TEST(ComObjectTest, ClassFactoryCreatesObjectsAndRefusesAggregation) {
    com::Ptr<IClassFactory> factory = com::Make<com::ClassFactory<UpdateSink>>();
    com::Ptr<IUpdateUI> sink;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&sink)), S_OK);
    EXPECT_EQ(UpdateSink::live, 1);
    com::Ptr<IUnknown> aggregate;
    EXPECT_EQ(factory->CreateInstance(sink.Get(), IID_PPV_ARGS(&aggregate)), CLASS_E_NOAGGREGATION);
    com::Ptr<IClassFactory> wrong;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&wrong)), E_NOINTERFACE);
    sink.Reset();
    EXPECT_EQ(UpdateSink::live, 0);
}

TEST(ComObjectTest, LateBoundCallerReachesTheMethodThroughTypeInformation) {
    com::Ptr<UpdateSink> sink = com::Make<UpdateSink>();
    com::Ptr<IDispatch> dispatch = com::Query<IDispatch>(sink->Unknown());
    ASSERT_NE(dispatch, nullptr);

    wchar_t name[] = L"UpdateUI";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, 1);

    // Arguments go in reverse order; the kind comes as text and is converted by the type information.
    com::Variant arguments[2] = {com::Variant(std::wstring_view(L"<DTMInfo state='Online'/>")),
                                 com::Variant(std::wstring_view(L"5000"))};
    DISPPARAMS parameters{reinterpret_cast<VARIANT*>(arguments), nullptr, 2, 0};
    ASSERT_EQ(dispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                               nullptr, nullptr),
              S_OK);
    EXPECT_EQ(sink->lastKind, 5000);
    EXPECT_EQ(sink->lastText, L"<DTMInfo state='Online'/>");

    UINT count = 0;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    com::Ptr<ITypeInfo> info;
    EXPECT_EQ(dispatch->GetTypeInfo(1, 0, info.GetAddressOf()), DISP_E_BADINDEX);
}

TEST(ComObjectTest, VariantsBecomeTextIndependentlyOfTheLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "German");
    VARIANT number{};
    number.vt = VT_R8;
    number.dblVal = 1.5;
    EXPECT_EQ(com::ToText(number), L"1.5");
    std::setlocale(LC_ALL, saved.c_str());

    struct Case {
        com::Variant value;
        std::wstring text;
    };
    Case cases[] = {{com::Variant(42L), L"42"},
                    {com::Variant(std::wstring_view(L"as is")), L"as is"},
                    {com::Variant(), L""}};
    for (const Case& c : cases) {
        EXPECT_EQ(com::ToText(c.value.Get()), c.text);
    }
    VARIANT null{};
    null.vt = VT_NULL;
    EXPECT_THROW(com::ToText(null), com::Error);
}

TEST(ComObjectTest, BstrOwnsAndHandsOverItsString) {
    com::Bstr text(L"a\0b");
    EXPECT_EQ(text.Length(), 1u);
    com::Bstr embedded(std::wstring_view(L"a\0b", 3));
    EXPECT_EQ(embedded.Length(), 3u);
    EXPECT_EQ(embedded.Str(), std::wstring(L"a\0b", 3));
    BSTR raw = embedded.Detach();
    EXPECT_EQ(embedded.Get(), nullptr);
    com::Bstr adopted = com::Bstr::Adopt(raw);
    EXPECT_EQ(adopted.Length(), 3u);
    EXPECT_EQ(com::ToText(static_cast<BSTR>(nullptr)), L"");
}

}  // namespace
