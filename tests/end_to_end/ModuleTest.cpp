#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"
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

// What the class's and the AppID's scripts write, as RegistryTestRoot::Contents lists it.
Lines ScriptEntries(const std::wstring& module) {
    const std::wstring appId = kAppIdText;
    const std::wstring classId = kClassIdText;
    const std::wstring progId = std::wstring(kProgId) + L".1";
    const std::wstring independent = kProgId;
    const std::wstring clsid = L"CLSID\\" + classId;
    return {
        L"AppID\\" + appId,
        L"AppID\\" + appId + L"|@=s:QVXR512KDTM_DiagnosisUI",
        L"AppID\\QVXR512KDTM_DiagnosisUI.DLL",
        L"AppID\\QVXR512KDTM_DiagnosisUI.DLL|AppID=s:" + appId,
        progId,
        progId + L"|@=s:UICtrl Class",
        progId + L"\\CLSID",
        progId + L"\\CLSID|@=s:" + classId,
        independent,
        independent + L"|@=s:UICtrl Class",
        independent + L"\\CLSID",
        independent + L"\\CLSID|@=s:" + classId,
        independent + L"\\CurVer",
        independent + L"\\CurVer|@=s:" + progId,
        clsid,
        clsid + L"|@=s:UICtrl Class",
        clsid + L"|AppID=s:" + appId,
        clsid + L"\\ProgID",
        clsid + L"\\ProgID|@=s:" + progId,
        clsid + L"\\VersionIndependentProgID",
        clsid + L"\\VersionIndependentProgID|@=s:" + independent,
        clsid + L"\\Programmable",
        clsid + L"\\InprocServer32",
        clsid + L"\\InprocServer32|@=s:" + module,
        clsid + L"\\InprocServer32|ThreadingModel=s:Apartment",
        clsid + L"\\Control",
        clsid + L"\\ToolboxBitmap32",
        clsid + L"\\ToolboxBitmap32|@=s:" + module + L", 102",
        clsid + L"\\MiscStatus",
        clsid + L"\\MiscStatus|@=s:0",
        clsid + L"\\MiscStatus\\1",
        clsid + L"\\MiscStatus\\1|@=s:131473",
        clsid + L"\\TypeLib",
        clsid + L"\\TypeLib|@=s:" + std::wstring(kTypeLibraryIdText),
        clsid + L"\\Version",
        clsid + L"\\Version|@=s:1.0",
    };
}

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
    EXPECT_EQ(Missing(ScriptEntries(module.Path()), registered), Lines{});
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
