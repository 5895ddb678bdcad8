// What a container or a late-bound caller asks of the control's COM identity: its interfaces, its
// dispatch answers, the marshalling it installs, and what it still holds of the business object at release.

#include <windows.h>
#include <oaidl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "DtmUiInterfaces.h"
#include "Fdt100.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/win/Handles.h"
#include "resource.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"

namespace end_to_end {

namespace {

class ContainerInterfacesTest : public ControlFixture {};

TEST_F(ContainerInterfacesTest, AnswersItsDefaultInterfaceAsTheClassInformationNamesIt) {
    HostedControl control;
    const auto info = com::Query<IProvideClassInfo>(control.Unknown());
    ASSERT_NE(info, nullptr);
    com::Ptr<ITypeInfo> coclass;
    ASSERT_EQ(info->GetClassInfo(coclass.GetAddressOf()), S_OK);
    HREFTYPE reference = 0;
    // Implemented type 0 is the first interface that the coclass lists, and the test takes it as
    // the default one. The reference is only a handle within this type information, so
    // GetRefTypeInfo has to resolve it before its attributes can be read.
    ASSERT_EQ(coclass->GetRefTypeOfImplType(0, &reference), S_OK);
    com::Ptr<ITypeInfo> defaultInterface;
    ASSERT_EQ(coclass->GetRefTypeInfo(reference, defaultInterface.GetAddressOf()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(defaultInterface->GetTypeAttr(&attributes), S_OK);
    // The attributes belong to the type information and are given back on the next line, so the id
    // is copied out first.
    const IID named = attributes->guid;
    defaultInterface->ReleaseTypeAttr(attributes);
    EXPECT_EQ(named, ControlInterfaceId());

    com::Ptr<IDispatch> own;
    ASSERT_EQ(control.Unknown()->QueryInterface(named, reinterpret_cast<void**>(own.GetAddressOf())), S_OK);
    UINT count = 0;
    EXPECT_EQ(own->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    com::Ptr<IUnknown> identity;
    ASSERT_EQ(own->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
    // COM requires that asking any interface of an object for IUnknown gives one and the same
    // pointer. A difference here would mean that the default interface belongs to another object.
    EXPECT_EQ(identity.Get(), control.Unknown());
}

TEST_F(ContainerInterfacesTest, LateBoundCallsWithTheWrongArgumentsAreRefusedAndNamed) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const auto dispatch = com::Query<IDispatch>(control.Unknown());
    ASSERT_NE(dispatch, nullptr);
    constexpr DISPID kUpdateUI = 1;
    const com::Variant text(std::wstring_view(L"7"));
    const com::Variant kind(kDataChanged);
    const com::Variant notANumber(std::wstring_view(L"seven"));
    VARIANT null{};
    null.vt = VT_NULL;
    // Automation passes the arguments last first.
    const struct {
        const char* name;
        std::vector<VARIANT> arguments;
        HRESULT expected;
        UINT badArgument;
    } cases[] = {
        {"none", {}, DISP_E_BADPARAMCOUNT, ~0u},
        {"one", {kind.Get()}, DISP_E_BADPARAMCOUNT, ~0u},
        {"three", {text.Get(), kind.Get(), kind.Get()}, DISP_E_BADPARAMCOUNT, ~0u},
        {"a kind that is no number", {text.Get(), notANumber.Get()}, DISP_E_TYPEMISMATCH, 1},
        {"a null kind", {text.Get(), null}, DISP_E_TYPEMISMATCH, 1},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_->ClearCalls();
        // DISPPARAMS wants a pointer to arguments that may be changed, and the table is const, so
        // each call gets a copy. The copy is shallow: the strings still belong to the com::Variant
        // objects above and nothing here clears them.
        std::vector<VARIANT> arguments = item.arguments;
        DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
        UINT bad = ~0u;
        EXPECT_EQ(dispatch->Invoke(kUpdateUI, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                                   nullptr, nullptr, &bad),
                  item.expected);
        EXPECT_EQ(bad, item.badArgument);
        EXPECT_TRUE(business_->Calls().empty()) << "nothing reached the business object";
    }

    // Named arguments are not taken.
    VARIANT pair[] = {text.Get(), kind.Get()};
    DISPID names[] = {0, 1};
    DISPPARAMS named{pair, names, 2, 2};
    EXPECT_EQ(dispatch->Invoke(kUpdateUI, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &named, nullptr,
                               nullptr, nullptr),
              DISP_E_NONAMEDARGS);

    // Data of no value is refused as the early-bound call refuses it, and changes nothing.
    VARIANT nullData[] = {null, kind.Get()};
    DISPPARAMS withNull{nullData, nullptr, 2, 0};
    EXCEPINFO exception{};
    const HRESULT answer = dispatch->Invoke(kUpdateUI, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                            &withNull, nullptr, &exception, nullptr);
    // Automation reports the method's failure as an exception carrying its code.
    EXPECT_EQ(answer, DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, E_FAIL);
    // The caller owns the strings of an EXCEPINFO. Those the control left out are null from the
    // initialisation, which SysFreeString accepts.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    EXPECT_TRUE(business_->Calls().empty());
}

TEST_F(ContainerInterfacesTest, AtPrepareToReleaseTheControlLetsGoOfEveryReferenceAndKeepsWhatItShows) {
    // The count is taken before the control exists, so it is the level to which every later check
    // has to return.
    const ULONG before = business_->References();
    HostedControl control(805, 600, testing_support::ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(Open(control));
    // Every view made, the segment view's pages too.
    business_->answers.navigation = ModuleNavigation();
    ASSERT_EQ(control.UpdateUI(kDataChanged, L"1"), S_OK);
    const std::wstring line1 = ItemText(control.Frame().identification, IDC_IDENT_LINE1);
    // The control must be seen to hold references first; otherwise equal counts after
    // PrepareToRelease would prove nothing.
    ASSERT_GT(business_->References(), before);

    const FdtAnswer released = control.PrepareToRelease();
    EXPECT_EQ(released.code, S_OK);
    EXPECT_EQ(released.result, VARIANT_TRUE);
    EXPECT_EQ(business_->References(), before) << "right after PrepareToRelease";
    ASSERT_NE(control.Window(), nullptr);
    EXPECT_EQ(ItemText(control.Frame().identification, IDC_IDENT_LINE1), line1);
    EXPECT_NE(control.Frame().home, nullptr) << "the view shown stays";
    business_->ClearCalls();
    testing_support::PumpMessages();
    EXPECT_TRUE(business_->Calls().empty()) << "nothing asks the business object afterwards";
    control.Close();
    EXPECT_EQ(business_->References(), before);
}

TEST_F(ContainerInterfacesTest, DestroyingTheParentWindowLetsGoOfTheBusinessObjectBeforeTheLastRelease) {
    const ULONG before = business_->References();
    HostedControl control(805, 600, testing_support::ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(Open(control));
    // Destroying the parent destroys its child windows with it, so the control loses its window
    // without having been deactivated or closed. The count is checked before Close, to show that
    // the loss of the window alone is enough.
    DestroyWindow(control.Container().Parent());
    EXPECT_EQ(business_->References(), before);
    control.Close();
    EXPECT_EQ(business_->References(), before);
}

// HKEY_CLASSES_ROOT\key's default value, or the empty text.
std::wstring ClassesRootText(const std::wstring& key) {
    wchar_t value[MAX_PATH] = {};
    // The size is in bytes and covers the whole buffer. A value that doesn't fit into MAX_PATH
    // characters with its terminator makes the call fail, and the result is then empty, just as
    // for a missing key.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    return value;
}

CLSID ClassIdOf(const std::wstring& text) {
    CLSID id{};
    CLSIDFromString(text.c_str(), &id);
    return id;
}

// The module registered for the scope, as an installer leaves it.
class Registered {
public:
    Registered() : code_(DiagnosisModule::Get().RegisterServer()) {}
    ~Registered() { DiagnosisModule::Get().UnregisterServer(); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
    HRESULT Code() const noexcept { return code_; }

private:
    HRESULT code_;
};

// Runs body on a thread of its own in a single-threaded apartment, and serves this thread's calls (the
// control's) until it ends.
void InSecondApartment(const std::function<void()>& body) {
    // The event stays signalled once set, so the wait below sees it even if the thread ends before
    // the loop begins.
    const win::UniqueHandle<HANDLE, win::KernelHandleTraits> done(
        CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(done);
    std::thread thread([&] {
        if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
            body();
            CoUninitialize();
        }
        // The event is set even when the apartment couldn't be entered, or the loop below would
        // wait for ever. The body hasn't run in that case, so callers need initial values that
        // show it.
        SetEvent(done.Get());
    });
    const HANDLE handle = done.Get();
    // Calls from the other apartment reach this thread as window messages. Waiting for the event
    // alone would deadlock, since the body would wait for a control that never gets to answer.
    // Input wakes the wait with another result than WAIT_OBJECT_0; the messages are then handled
    // and the wait starts again.
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        testing_support::PumpMessages();
    }
    thread.join();
}

TEST_F(ContainerInterfacesTest, ItsOwnInterfaceIsMarshalledToAnotherApartmentByTheMergedProxy) {
    // Declared first and so destroyed last: the registration outlives the factory, the stream and
    // the control, which all depend on it.
    const Registered registered;
    ASSERT_EQ(registered.Code(), S_OK);
    const std::wstring interfaceKey = L"Interface\\" + std::wstring(kControlInterfaceIdText);
    const std::wstring proxyText = ClassesRootText(interfaceKey + L"\\ProxyStubClsid32");
    ASSERT_FALSE(proxyText.empty());
    // The registry names this module for the proxy's class, and the module serves it.
    EXPECT_EQ(ClassesRootText(L"CLSID\\" + proxyText + L"\\InprocServer32"), DiagnosisModule::Get().Path());
    com::Ptr<IPSFactoryBuffer> factory;
    EXPECT_EQ(CoGetClassObject(ClassIdOf(proxyText), CLSCTX_INPROC_SERVER, nullptr, IID_IPSFactoryBuffer,
                               reinterpret_cast<void**>(factory.GetAddressOf())),
              S_OK);

    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    com::Ptr<IStream> stream;
    ASSERT_EQ(
        CoMarshalInterThreadInterfaceInStream(ControlInterfaceId(), control.Unknown(), stream.GetAddressOf()),
        S_OK);
    // Each result starts as the opposite of what is expected. The first ones start as failures and
    // the last two as S_OK, so a body that never ran, or that returned early, can't look like a
    // success.
    HRESULT unmarshalled = E_UNEXPECTED;
    HRESULT counted = E_UNEXPECTED;
    UINT count = 0;
    HRESULT unknownName = E_UNEXPECTED;
    HRESULT updateUI = S_OK;
    HRESULT fdt = S_OK;
    InSecondApartment([&] {
        com::Ptr<IDispatch> remote;
        // CoGetInterfaceAndReleaseStream releases the stream itself, so it is detached from its
        // pointer first; otherwise it would be released twice.
        unmarshalled = CoGetInterfaceAndReleaseStream(stream.Detach(), ControlInterfaceId(),
                                                      reinterpret_cast<void**>(remote.GetAddressOf()));
        if (FAILED(unmarshalled)) {
            return;
        }
        counted = remote->GetTypeInfoCount(&count);
        wchar_t name[] = L"NoSuchMember";
        LPOLESTR names[] = {name};
        DISPID id = 0;
        unknownName = remote->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        // What the business object's and the standard's installation marshal, this module does not.
        com::Ptr<IUnknown> other;
        updateUI =
            remote->QueryInterface(__uuidof(IUpdateUI), reinterpret_cast<void**>(other.GetAddressOf()));
        // The same pointer receives the next interface, so it is emptied first. Both pointers are
        // local to the body, which releases them before the thread leaves its apartment.
        other.Reset();
        fdt = remote->QueryInterface(__uuidof(IDtmActiveXControl),
                                     reinterpret_cast<void**>(other.GetAddressOf()));
    });
    ASSERT_EQ(unmarshalled, S_OK);
    EXPECT_EQ(counted, S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(unknownName, DISP_E_UNKNOWNNAME);
    EXPECT_TRUE(FAILED(updateUI)) << std::hex << updateUI;
    EXPECT_TRUE(FAILED(fdt)) << std::hex << fdt;
    control.Close();
}

}  // namespace

}  // namespace end_to_end
