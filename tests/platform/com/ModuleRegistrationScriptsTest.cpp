#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/com/Registrar.h"
#include "tests/platform/com/RegistrationScriptIds.h"
#include "tests/platform/com/RegistryTestRoot.h"

namespace {

using Lines = std::set<std::wstring>;

constexpr wchar_t kClassId[] = L"{48C285A2-3F31-4536-A87E-565148A6DC79}";
constexpr wchar_t kTypeLibraryId[] = L"{645F06F5-4BB3-4FAC-9C1E-F3282C24BAFE}";
constexpr wchar_t kAppId[] = L"{F8D3ECA5-4598-41FA-8DCE-C7188873E452}";
constexpr wchar_t kModulePath[] = L"C:\\Program Files (x86)\\QVX\\QVXR512KDTM_DiagnosisUI.dll";
constexpr DWORD kOleMiscStatus = 0x20191;

// What the two scripts write under HKCR, as RegistryTestRoot::Contents lists it.
Lines ExpectedEntries() {
    const std::wstring appId = kAppId;
    const std::wstring module = kModulePath;
    const std::wstring progId = L"QVXR512KDTM_DiagnosisUI.UICtrl.1";
    const std::wstring independent = L"QVXR512KDTM_DiagnosisUI.UICtrl";
    const std::wstring clsid = L"CLSID\\" + std::wstring(kClassId);
    return {
        L"AppID",
        L"AppID\\" + appId,
        L"AppID\\" + appId + L"|@=s:QVXR512KDTM_DiagnosisUI",
        L"AppID\\QVXR512KDTM_DiagnosisUI.DLL",
        L"AppID\\QVXR512KDTM_DiagnosisUI.DLL|AppID=s:" + appId,
        progId,
        progId + L"|@=s:UICtrl Class",
        progId + L"\\CLSID",
        progId + L"\\CLSID|@=s:" + kClassId,
        independent,
        independent + L"|@=s:UICtrl Class",
        independent + L"\\CLSID",
        independent + L"\\CLSID|@=s:" + kClassId,
        independent + L"\\CurVer",
        independent + L"\\CurVer|@=s:" + progId,
        L"CLSID",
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
        clsid + L"\\TypeLib|@=s:" + kTypeLibraryId,
        clsid + L"\\Version",
        clsid + L"\\Version|@=s:1.0",
    };
}

TEST(ModuleRegistrationScriptsTest, RegisterTheClassAndAppIdAndRemoveThemAgain) {
    const tests::RegistryTestRoot root;
    com::Registrar registrar;
    root.Redirect(registrar);
    registrar.AddReplacement(L"MODULE", kModulePath);
    registrar.AddReplacement(L"APPID", kAppId);
    registrar.AddReplacement(L"OLEMISC", std::to_wstring(kOleMiscStatus));
    HMODULE const scripts = GetModuleHandleW(nullptr);

    // Other servers' entries share the AppID and CLSID keys.
    root.WriteText(L"AppID\\{00000000-0000-0000-0000-000000000001}", L"", L"Other");
    root.WriteText(L"CLSID\\{00000000-0000-0000-0000-000000000002}\\InprocServer32", L"", L"other.dll");
    const Lines before = root.Contents();
    // A stale subkey of an earlier registration of the class goes when the class is registered anew.
    root.CreateKey(L"CLSID\\" + std::wstring(kClassId) + L"\\Stale");

    ASSERT_EQ(registrar.RegisterResource(scripts, IDR_APPID_REGISTRATION), S_OK);
    ASSERT_EQ(registrar.RegisterResource(scripts, IDR_UICTRL_REGISTRATION), S_OK);
    Lines expected = before;
    expected.merge(ExpectedEntries());
    EXPECT_EQ(root.Contents(), expected);

    ASSERT_EQ(registrar.UnregisterResource(scripts, IDR_UICTRL_REGISTRATION), S_OK);
    ASSERT_EQ(registrar.UnregisterResource(scripts, IDR_APPID_REGISTRATION), S_OK);
    EXPECT_EQ(root.Contents(), before);
    for (const auto other :
         {com::RegistryRoot::CurrentUser, com::RegistryRoot::LocalMachine, com::RegistryRoot::Users}) {
        EXPECT_TRUE(root.Contents(other).empty());
    }
}

TEST(ModuleRegistrationScriptsTest, NeedTheirThreeReplacements) {
    const tests::RegistryTestRoot root;
    com::Registrar registrar;
    root.Redirect(registrar);
    registrar.AddReplacement(L"MODULE", kModulePath);
    registrar.AddReplacement(L"APPID", kAppId);

    EXPECT_EQ(registrar.RegisterResource(GetModuleHandleW(nullptr), IDR_UICTRL_REGISTRATION),
              com::kUnknownReplacement);
    EXPECT_TRUE(root.Contents().empty());
}

}  // namespace
