#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/platform/com/ModuleRegistrationEntries.h"
#include "tests/platform/com/RegistryTestRoot.h"

namespace end_to_end {

namespace {

using Lines = std::set<std::wstring>;

constexpr wchar_t kOtherClass[] = L"{00000000-0000-0000-0000-0000000000A1}";
constexpr wchar_t kOtherAppId[] = L"{00000000-0000-0000-0000-0000000000A2}";

// For its lifetime HKEY_CLASSES_ROOT of this process is the given key.
class ClassesRootRedirect {
public:
    explicit ClassesRootRedirect(HKEY key) : status_(RegOverridePredefKey(HKEY_CLASSES_ROOT, key)) {}
    ~ClassesRootRedirect() { RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr); }
    ClassesRootRedirect(const ClassesRootRedirect&) = delete;
    ClassesRootRedirect& operator=(const ClassesRootRedirect&) = delete;
    LSTATUS Status() const noexcept { return status_; }

private:
    LSTATUS status_;
};

Lines Missing(const Lines& expected, const Lines& actual) {
    Lines missing;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::inserter(missing, missing.end()));
    return missing;
}

TEST(ModuleTest, ExportsTheFourEntryPointsUndecorated) {
    const std::vector<std::string> expected = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                               "DllUnregisterServer"};
    EXPECT_EQ(ExportNames(DiagnosisModule::Get().Path()), expected);
    // Decoration would show at 32 bits, in the build that ships.
    const std::wstring shipped = DiagnosisModule::ShippedPath();
    if (GetFileAttributesW(shipped.c_str()) == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "the 32-bit build is not beside this one";
    }
    EXPECT_EQ(ExportNames(shipped), expected);
}

TEST(ModuleTest, RegistersClassTypeLibraryAndMarshallingAndRemovesExactlyThat) {
    const tests::RegistryTestRoot root;
    const ClassesRootRedirect redirect(root.Get());
    ASSERT_EQ(redirect.Status(), ERROR_SUCCESS);
    // What other servers put there stays.
    root.WriteText(L"AppID\\" + std::wstring(kOtherAppId), L"", L"Other");
    root.WriteText(L"CLSID\\" + std::wstring(kOtherClass) + L"\\InprocServer32", L"", L"other.dll");
    root.WriteText(L"TypeLib\\" + std::wstring(kOtherClass) + L"\\1.0", L"", L"Other library");
    root.WriteText(L"Interface\\" + std::wstring(kOtherClass), L"", L"IOther");
    const Lines before = root.Contents();

    const DiagnosisModule& module = DiagnosisModule::Get();
    ASSERT_EQ(module.RegisterServer(), S_OK);
    const Lines registered = root.Contents();
    EXPECT_EQ(Missing(before, registered), Lines{});
    EXPECT_EQ(Missing(tests::ModuleRegistrationEntries(module.Path()), registered), Lines{});
    const std::wstring library = L"TypeLib\\" + std::wstring(kTypeLibraryIdText) + L"\\1.0";
    const std::wstring controlInterface = L"Interface\\" + std::wstring(kControlInterfaceIdText);
    EXPECT_TRUE(registered.contains(library + L"|@=s:QVXR512KDTM_DiagnosisUI 1.0 Type Library"));
    EXPECT_TRUE(registered.contains(controlInterface + L"\\ProxyStubClsid32"));

    ASSERT_EQ(module.UnregisterServer(), S_OK);
    EXPECT_EQ(root.Contents(), before);
    // Registering twice and removing once leaves nothing either.
    ASSERT_EQ(module.RegisterServer(), S_OK);
    ASSERT_EQ(module.RegisterServer(), S_OK);
    ASSERT_EQ(module.UnregisterServer(), S_OK);
    EXPECT_EQ(root.Contents(), before);
    // Removing what is not there succeeds and touches nothing.
    ASSERT_EQ(module.UnregisterServer(), S_OK);
    EXPECT_EQ(root.Contents(), before);
}

class ModuleUnloadTest : public ControlFixture {};

TEST_F(ModuleUnloadTest, CanUnloadOnlyWithoutLiveControlsOrServerLocks) {
    const DiagnosisModule& module = DiagnosisModule::Get();
    com::Ptr<IClassFactory> factory;
    ASSERT_EQ(module.GetClassObject(ControlClassId(), IID_PPV_ARGS(&factory)), S_OK);
    EXPECT_EQ(module.CanUnloadNow(), S_OK) << "the class object alone does not keep the module";
    com::Ptr<IClassFactory> none;
    EXPECT_EQ(module.GetClassObject(IID_IUnknown, IID_PPV_ARGS(&none)), CLASS_E_CLASSNOTAVAILABLE);

    {
        HostedControl control;
        EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
        Open(control);
        EXPECT_EQ(control.PrepareToRelease().code, S_OK);
        EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
        control.Close();
        EXPECT_EQ(module.CanUnloadNow(), S_OK);
    }

    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

}  // namespace

}  // namespace end_to_end
