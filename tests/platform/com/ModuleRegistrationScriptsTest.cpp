#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/com/Registrar.h"
#include "tests/platform/com/ModuleRegistrationEntries.h"
#include "tests/platform/com/RegistrationScriptIds.h"
#include "tests/platform/com/RegistryTestRoot.h"

namespace {

using Lines = std::set<std::wstring>;

using tests::kModuleAppId;
using tests::kModuleClassId;
constexpr wchar_t kModulePath[] = L"C:\\Program Files (x86)\\QVX\\QVXR512KDTM_DiagnosisUI.dll";
constexpr DWORD kOleMiscStatus = 0x20191;

// What the two scripts write under HKCR, with the two parent keys that an empty root gains.
Lines ExpectedEntries() {
    Lines entries = tests::ModuleRegistrationEntries(kModulePath);
    entries.insert(L"AppID");
    entries.insert(L"CLSID");
    return entries;
}

TEST(ModuleRegistrationScriptsTest, RegisterTheClassAndAppIdAndRemoveThemAgain) {
    const tests::RegistryTestRoot root;
    com::Registrar registrar;
    root.Redirect(registrar);
    registrar.AddReplacement(L"MODULE", kModulePath);
    registrar.AddReplacement(L"APPID", kModuleAppId);
    registrar.AddReplacement(L"OLEMISC", std::to_wstring(kOleMiscStatus));
    HMODULE const scripts = GetModuleHandleW(nullptr);

    // Other servers' entries share the AppID and CLSID keys.
    root.WriteText(L"AppID\\{00000000-0000-0000-0000-000000000001}", L"", L"Other");
    root.WriteText(L"CLSID\\{00000000-0000-0000-0000-000000000002}\\InprocServer32", L"", L"other.dll");
    const Lines before = root.Contents();
    // A stale subkey of an earlier registration of the class goes when the class is registered anew.
    root.CreateKey(L"CLSID\\" + std::wstring(kModuleClassId) + L"\\Stale");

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
    registrar.AddReplacement(L"APPID", kModuleAppId);

    EXPECT_EQ(registrar.RegisterResource(GetModuleHandleW(nullptr), IDR_UICTRL_REGISTRATION),
              com::kUnknownReplacement);
    EXPECT_TRUE(root.Contents().empty());
}

}  // namespace
