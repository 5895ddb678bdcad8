#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/com/Registrar.h"
#include "tests/platform/com/RegistryTestRoot.h"

namespace {

using com::RegistryRoot;
using Lines = std::set<std::wstring>;

Lines Union(Lines lines, const Lines& more) {
    lines.insert(more.begin(), more.end());
    return lines;
}

class RegistrarTest : public testing::Test {
protected:
    RegistrarTest() { root_.Redirect(registrar_); }

    tests::RegistryTestRoot root_;
    com::Registrar registrar_;
};

TEST_F(RegistrarTest, RegisterThenUnregisterLeavesTheRootsAsTheyWere) {
    root_.WriteText(L"CLSID", L"Neighbour", L"kept");
    root_.CreateKey(L"CLSID\\{neighbour}");
    const Lines before = root_.Contents();
    constexpr wchar_t kScript[] =
        LR"(
        HKCR
        {
            NoRemove CLSID
            {
                Sample = s 'text'
                {
                    val Number = d '0x2A'
                    val Bytes = b '00FF10'
                    val Quoted = s 'it''s'
                    Empty
                    Nested { Deeper = d '7' }
                }
            }
            'Second Key'
        }
        HKEY_CURRENT_USER { 'User Key' = s 'u' }
        HKLM { Machine { val Flag = d 1 } }
        HKU { Users }
    )";

    const Lines registered =
        Union(before, {L"CLSID\\Sample", L"CLSID\\Sample|@=s:text", L"CLSID\\Sample|Number=d:42",
                       L"CLSID\\Sample|Bytes=b:00FF10", L"CLSID\\Sample|Quoted=s:it's",
                       L"CLSID\\Sample\\Empty", L"CLSID\\Sample\\Nested", L"CLSID\\Sample\\Nested\\Deeper",
                       L"CLSID\\Sample\\Nested\\Deeper|@=d:7", L"Second Key"});
    ASSERT_EQ(registrar_.Register(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), registered);
    EXPECT_EQ(root_.Contents(RegistryRoot::CurrentUser), (Lines{L"User Key", L"User Key|@=s:u"}));
    EXPECT_EQ(root_.Contents(RegistryRoot::LocalMachine), (Lines{L"Machine", L"Machine|Flag=d:1"}));
    EXPECT_EQ(root_.Contents(RegistryRoot::Users), (Lines{L"Users"}));

    // Registering again over what is there changes nothing.
    ASSERT_EQ(registrar_.Register(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), registered);

    ASSERT_EQ(registrar_.Unregister(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), before);
    for (const RegistryRoot other :
         {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine, RegistryRoot::Users}) {
        EXPECT_TRUE(root_.Contents(other).empty());
    }
}

TEST_F(RegistrarTest, FaultyScriptsChangeNothing) {
    registrar_.AddReplacement(L"WORD", L"twelve");
    registrar_.AddReplacement(L"EMPTY", L"");
    // The key Good comes first in each script, so a registrar that wrote as it read would leave it behind.
    const std::pair<const wchar_t*, HRESULT> cases[] = {
        {L"HKCR { Good = s 'x' } HKCR { Broken = s 'x' ", com::kScriptSyntaxError},
        {L"HKCR { Good = s 'x' Bad = s '%NOBODY%' }", com::kUnknownReplacement},
        {L"HKCR { Good = s 'x' Bad = d '%WORD%' }", com::kScriptSyntaxError},
        {L"HKCR { Good = s 'x' Bad = b '%WORD%' }", com::kScriptSyntaxError},
        {L"HKCR { Good = s 'x' ForceRemove '%EMPTY%' }", com::kScriptSyntaxError},
    };
    for (const auto& [script, code] : cases) {
        SCOPED_TRACE(testing::Message() << "script: " << script);
        EXPECT_EQ(registrar_.Register(script), code);
        EXPECT_TRUE(root_.Contents().empty());

        ASSERT_EQ(registrar_.Register(L"HKCR { Good = s 'x' }"), S_OK);
        EXPECT_EQ(registrar_.Unregister(script), code);
        EXPECT_EQ(root_.Contents(), (Lines{L"Good", L"Good|@=s:x"}));
        ASSERT_EQ(registrar_.Unregister(L"HKCR { Good = s 'x' }"), S_OK);
    }
}

TEST_F(RegistrarTest, ForceRemoveReplacesTheWholeSubtreeAndRemovesItAgain) {
    root_.WriteText(L"Parent", L"Neighbour", L"n");
    root_.WriteText(L"Parent\\Class", L"Old", L"x");
    root_.WriteText(L"Parent\\Class\\Stale\\Deep", L"", L"old");
    constexpr wchar_t kScript[] = L"HKCR { NoRemove Parent { ForceRemove Class = s 'new' { Fresh } } }";

    ASSERT_EQ(registrar_.Register(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), (Lines{L"Parent", L"Parent|Neighbour=s:n", L"Parent\\Class",
                                       L"Parent\\Class|@=s:new", L"Parent\\Class\\Fresh"}));

    // What others add below a ForceRemove key goes with it.
    root_.WriteText(L"Parent\\Class\\Fresh\\Theirs", L"Value", L"t");
    ASSERT_EQ(registrar_.Unregister(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), (Lines{L"Parent", L"Parent|Neighbour=s:n"}));
}

TEST_F(RegistrarTest, NoRemoveKeepsTheKeyButTakesWhatRegistrationPutInIt) {
    ASSERT_EQ(registrar_.Register(
                  L"HKCR { NoRemove Shared = s 'ours' { val Mine = s 'm' NoRemove Inner { Child } } }"),
              S_OK);
    ASSERT_EQ(root_.Contents(), (Lines{L"Shared", L"Shared|@=s:ours", L"Shared|Mine=s:m", L"Shared\\Inner",
                                       L"Shared\\Inner\\Child"}));

    ASSERT_EQ(registrar_.Unregister(
                  L"HKCR { NoRemove Shared = s 'ours' { val Mine = s 'm' NoRemove Inner { Child } } }"),
              S_OK);
    EXPECT_EQ(root_.Contents(), (Lines{L"Shared", L"Shared\\Inner"}));
}

TEST_F(RegistrarTest, DeleteRemovesTheKeyOnRegisterOnly) {
    root_.WriteText(L"Obsolete\\Deep", L"Value", L"x");
    constexpr wchar_t kScript[] = L"HKCR { Delete Obsolete  Delete NeverThere  Kept }";

    ASSERT_EQ(registrar_.Register(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), (Lines{L"Kept"}));

    root_.CreateKey(L"NeverThere");
    ASSERT_EQ(registrar_.Unregister(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), (Lines{L"NeverThere"}));
}

TEST_F(RegistrarTest, WhatOthersAddedSurvivesUnregistration) {
    constexpr wchar_t kScript[] = L"HKCR { Ours = s 'x' { val Mine = s 'm' Sub = s 's' Gone } }";
    ASSERT_EQ(registrar_.Register(kScript), S_OK);
    root_.WriteText(L"Ours", L"Theirs", L"t");
    root_.CreateKey(L"Ours\\Sub\\TheirKey");

    ASSERT_EQ(registrar_.Unregister(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), (Lines{L"Ours", L"Ours|Theirs=s:t", L"Ours\\Sub", L"Ours\\Sub\\TheirKey"}));
}

TEST_F(RegistrarTest, UnregisteringWhatIsMissingSucceeds) {
    constexpr wchar_t kScript[] =
        L"HKCR { NoRemove A { B = s 'x' { val V = s 'y' } ForceRemove C  Delete D } } HKU { E }";
    ASSERT_EQ(registrar_.Unregister(kScript), S_OK);
    EXPECT_TRUE(root_.Contents().empty());

    ASSERT_EQ(registrar_.Register(kScript), S_OK);
    root_.DeleteValue(L"A\\B", L"V");
    ASSERT_EQ(RegDeleteTreeW(root_.Get(), L"A\\C"), ERROR_SUCCESS);
    ASSERT_EQ(registrar_.Unregister(kScript), S_OK);
    EXPECT_EQ(root_.Contents(), (Lines{L"A"}));
    EXPECT_TRUE(root_.Contents(RegistryRoot::Users).empty());
}

TEST_F(RegistrarTest, ReplacementValuesRegisterExactlyAsGiven) {
    constexpr wchar_t kModule[] = LR"(C:\it's 100%\{x} = s 'y' %MODULE%.dll)";
    registrar_.AddReplacement(L"MODULE", L"C:\\old.dll");
    registrar_.AddReplacement(L"MODULE", kModule);
    registrar_.AddReplacement(L"NAME", L"{it's} 50%");
    constexpr wchar_t kScript[] =
        L"HKCR { Server = s '%MODULE%' { val Bitmap = s '%MODULE%, 102' val Literal = s '100%%' '%NAME%' } }";

    ASSERT_EQ(registrar_.Register(kScript), S_OK);
    const std::wstring module = kModule;
    EXPECT_EQ(root_.Contents(),
              (Lines{L"Server", L"Server|@=s:" + module, L"Server|Bitmap=s:" + module + L", 102",
                     L"Server|Literal=s:100%", L"Server\\{it's} 50%"}));

    ASSERT_EQ(registrar_.Unregister(kScript), S_OK);
    EXPECT_TRUE(root_.Contents().empty());
}

// Without redirection the registrar writes to the predefined roots; the process's view of HKCR is moved to
// the test root here, so that the real one stays untouched.
TEST_F(RegistrarTest, WritesToThePredefinedRootsUnlessRedirected) {
    struct OverrideScope {
        explicit OverrideScope(HKEY target) {
            EXPECT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, target), ERROR_SUCCESS);
        }
        ~OverrideScope() { RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr); }
    };
    const com::Registrar plain;
    {
        const OverrideScope scope(root_.Get());
        ASSERT_EQ(plain.Register(L"HKCR { RegistrarProbe = s 'x' }"), S_OK);
    }
    EXPECT_EQ(root_.Contents(), (Lines{L"RegistrarProbe", L"RegistrarProbe|@=s:x"}));
    {
        const OverrideScope scope(root_.Get());
        ASSERT_EQ(plain.Unregister(L"HKCR { RegistrarProbe = s 'x' }"), S_OK);
    }
    EXPECT_TRUE(root_.Contents().empty());
}

TEST_F(RegistrarTest, MissingResourceFailsAndWritesNothing) {
    constexpr UINT kNoSuchScript = 9999;
    EXPECT_TRUE(FAILED(registrar_.RegisterResource(GetModuleHandleW(nullptr), kNoSuchScript)));
    EXPECT_TRUE(FAILED(registrar_.UnregisterResource(GetModuleHandleW(nullptr), kNoSuchScript)));
    EXPECT_TRUE(root_.Contents().empty());
}

}  // namespace
