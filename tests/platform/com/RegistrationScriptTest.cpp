#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/ComError.h"
#include "platform/com/RegistrationScript.h"

namespace {

using com::RegistrationScript;

std::wstring Render(const com::ScriptValue& value) {
    constexpr wchar_t kTypes[] = {L's', L'd', L'b'};
    return std::wstring(1, kTypes[static_cast<int>(value.type)]) + L":" + value.text;
}

// A key as one line: rule, name, default value, then its values and subkeys in braces.
std::wstring Render(const com::ScriptKey& key) {
    constexpr const wchar_t* kRules[] = {L"", L"NoRemove ", L"ForceRemove ", L"Delete "};
    std::wstring text = kRules[static_cast<int>(key.rule)] + key.name;
    if (key.defaultValue) {
        text += L"=" + Render(*key.defaultValue);
    }
    std::wstring children;
    for (const com::NamedScriptValue& value : key.values) {
        children += (children.empty() ? L"" : L";") + (L"val " + value.name) + L"=" + Render(value.value);
    }
    for (const com::ScriptKey& subkey : key.subkeys) {
        children += (children.empty() ? L"" : L";") + Render(subkey);
    }
    return key.values.empty() && key.subkeys.empty() ? text : text + L"{" + children + L"}";
}

std::wstring Render(const RegistrationScript& script) {
    constexpr const wchar_t* kRoots[] = {L"HKCR", L"HKCU", L"HKLM", L"HKU"};
    std::wstring text;
    for (const com::ScriptRootKey& root : script.Roots()) {
        text += kRoots[static_cast<int>(root.root)] + std::wstring(L"{");
        for (std::size_t i = 0; i < root.keys.size(); ++i) {
            text += (i == 0 ? L"" : L";") + Render(root.keys[i]);
        }
        text += L"}";
    }
    return text;
}

HRESULT ParseError(std::wstring_view text) {
    try {
        RegistrationScript::Parse(text);
        return S_OK;
    } catch (const com::Error& error) {
        return error.Code();
    }
}

struct GoodScript {
    const wchar_t* script;
    const wchar_t* tree;
};

TEST(RegistrationScriptTest, ParsesKeysValuesAndRules) {
    const GoodScript cases[] = {
        {L"", L""},
        {L"HKCR\n{\n    NoRemove CLSID\n    {\n        ForceRemove {48C285A2-3F31-4536-A87E-565148A6DC79} = "
         L"s "
         L"'UICtrl Class'\n        {\n            InprocServer32 = s '%MODULE%'\n            {\n"
         L"                val ThreadingModel = s 'Apartment'\n            }\n        }\n    }\n}\n",
         L"HKCR{NoRemove CLSID{ForceRemove {48C285A2-3F31-4536-A87E-565148A6DC79}=s:UICtrl Class{"
         L"InprocServer32=s:%MODULE%{val ThreadingModel=s:Apartment}}}}"},
        // Long root names; keywords in any case; several roots.
        {L"HKEY_CLASSES_ROOT { a } HKEY_CURRENT_USER { b } HKEY_LOCAL_MACHINE { c } HKEY_USERS { d } hkcu { "
         L"e }",
         L"HKCR{a}HKCU{b}HKLM{c}HKU{d}HKCU{e}"},
        {L"HKLM { noremove A { forceremove B  DELETE C  VAL X = S 'y' } }",
         L"HKLM{NoRemove A{val X=s:y;ForceRemove B;Delete C}}"},
        // Quoted names: spaces, doubled quotes, keywords and braces taken as text.
        {L"HKCR { 'It''s a key' = s 'say ''hi''' { val 'My Value' = s '''' 'val' 'NoRemove' '{' } }",
         L"HKCR{It's a key=s:say 'hi'{val My Value=s:';val;NoRemove;{}}"},
        // Each value type; bare value texts; an empty default value name.
        {L"HKCR { K { val S = s '' val D = d '0x1A' val N = d 42 val B = b '00ff10' val E = b '' val '' = s "
         L"x } }",
         L"HKCR{K{val S=s:;val D=d:0x1A;val N=d:42;val B=b:00ff10;val E=b:;val =s:x}}"},
        // Replacements stay as written, also in names and in number texts.
        {L"HKCR { '%APPID%' = d '%NUMBER%' { val '%NAME%' = s '100%% %MODULE%' } }",
         L"HKCR{%APPID%=d:%NUMBER%{val %NAME%=s:100%% %MODULE%}}"},
        // Braces against names, a brace-led word as one name, text across lines.
        {L"HKCR{ Key{ Sub}} HKCR { {x}} HKCR { L = s 'one\ntwo' }",
         L"HKCR{Key{Sub}}HKCR{{x}}HKCR{L=s:one\ntwo}"},
    };
    for (const GoodScript& good : cases) {
        SCOPED_TRACE(testing::Message() << "script: " << good.script);
        EXPECT_EQ(Render(RegistrationScript::Parse(good.script)), good.tree);
    }
}

TEST(RegistrationScriptTest, RejectsWhatDoesNotFollowTheFormat) {
    const wchar_t* cases[] = {
        L"HKXX { A }",                       // unknown root
        L"HKCR A",                           // root without braces
        L"HKCR { A { B }",                   // brace not closed
        L"HKCR { A } }",                     // stray brace
        L"HKCR { A = s 'open }",             // quote not closed
        L"HKCR { val A = s 'x' }",           // value directly in a root
        L"HKCR { A { val B } }",             // value without text
        L"HKCR { A = 'x' }",                 // value without type
        L"HKCR { A = m 'x' }",               // unknown type
        L"HKCR { A = }",                     // nothing after the equals sign
        L"HKCR { A = s }",                   // type without text
        L"HKCR { '' }",                      // empty key name
        L"HKCR { NoRemove { A } }",          // rule without name
        L"HKCR { NoRemove ForceRemove A }",  // two rules
        L"HKCR { Delete A = s 'x' }",        // content for a key that is removed
        L"HKCR { Delete A { } }",            //
        L"HKCR { A = s '100%' }",            // lone percent sign
        L"HKCR { '%NAME' }",                 //
        L"HKCR { A = d 'twelve' }",          // number texts are checked when they hold no replacement
        L"HKCR { A = d '-1' }",              //
        L"HKCR { A = d '4294967296' }",      //
        L"HKCR { A = b 'ABC' }",             // odd number of hexadecimal digits
        L"HKCR { A = b 'GG' }",              //
        L"= HKCR { A }",                     // junk before a root
    };
    for (const wchar_t* script : cases) {
        SCOPED_TRACE(testing::Message() << "script: " << script);
        EXPECT_EQ(ParseError(script), com::kScriptSyntaxError);
    }
}

TEST(RegistrationScriptTest, RejectsKeysNestedDeeperThanTheRegistryAllows) {
    constexpr int kDepth = 600;
    std::wstring script = L"HKCR";
    for (int i = 0; i < kDepth; ++i) {
        script += L" { K";
    }
    script += L" } ";
    for (int i = 0; i < kDepth; ++i) {
        script += L"} ";
    }
    EXPECT_EQ(ParseError(script), com::kScriptSyntaxError);
}

TEST(RegistrationScriptTest, ReadsNumberAndByteTexts) {
    EXPECT_EQ(com::ParseScriptNumber(L"0"), 0u);
    EXPECT_EQ(com::ParseScriptNumber(L"131473"), 131473u);
    EXPECT_EQ(com::ParseScriptNumber(L"4294967295"), 0xFFFFFFFFu);
    EXPECT_EQ(com::ParseScriptNumber(L"0x20191"), 0x20191u);
    EXPECT_EQ(com::ParseScriptNumber(L"0XffffFFFF"), 0xFFFFFFFFu);
    for (const wchar_t* bad :
         {L"", L"0x", L"-1", L"+1", L" 1", L"1 ", L"12a", L"0x100000000", L"99999999999999999999"}) {
        SCOPED_TRACE(testing::Message() << "number: '" << bad << "'");
        EXPECT_THROW(com::ParseScriptNumber(bad), com::Error);
    }
    EXPECT_EQ(com::ParseScriptBytes(L"00fF7a"), (std::vector<BYTE>{0x00, 0xFF, 0x7A}));
    EXPECT_TRUE(com::ParseScriptBytes(L"").empty());
    for (const wchar_t* bad : {L"0", L"0g", L"0x00", L"00 11"}) {
        SCOPED_TRACE(testing::Message() << "bytes: '" << bad << "'");
        EXPECT_THROW(com::ParseScriptBytes(bad), com::Error);
    }
}

TEST(RegistrationScriptTest, ExpandsReplacementsWithoutReadingTheirValues) {
    const com::Replacements replacements{{L"A", L"x"}, {L"B", L"y"}, {L"PATH", L"C:\\it's 100%\\{A}%A%.dll"}};
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L""},
        {L"plain", L"plain"},
        {L"%A%", L"x"},
        {L"%A%%B%", L"xy"},
        {L"50%% of %A%", L"50% of x"},
        {L"%%A%%", L"%A%"},
        {L"%PATH%", L"C:\\it's 100%\\{A}%A%.dll"},
    };
    for (const auto& [text, expanded] : cases) {
        SCOPED_TRACE(testing::Message() << "text: " << text);
        EXPECT_EQ(com::ExpandReplacements(text, replacements), expanded);
    }
    const auto codeOf = [&](std::wstring_view text) {
        try {
            com::ExpandReplacements(text, replacements);
            return S_OK;
        } catch (const com::Error& error) {
            return error.Code();
        }
    };
    EXPECT_EQ(codeOf(L"%a%"), com::kUnknownReplacement);  // names match exactly
    EXPECT_EQ(codeOf(L"%MISSING%"), com::kUnknownReplacement);
    EXPECT_EQ(codeOf(L"100%"), com::kScriptSyntaxError);
}

}  // namespace
