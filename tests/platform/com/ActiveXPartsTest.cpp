#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/ActiveXDialogTemplate.h"
#include "platform/com/ActiveXMnemonics.h"
#include "platform/com/ComError.h"
#include "platform/core/Module.h"
#include "tests/support/TestResources.h"

namespace {

// Writes a dialog template field by field, as the resource compiler lays it out.
class TemplateBytes {
public:
    TemplateBytes& Word(WORD value) { return Put(&value, sizeof value); }
    TemplateBytes& Dword(DWORD value) { return Put(&value, sizeof value); }
    TemplateBytes& Byte(BYTE value) { return Put(&value, sizeof value); }
    TemplateBytes& Text(const std::wstring& text) {
        return Put(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    TemplateBytes& Put(const void* data, std::size_t size) {
        const auto* begin = static_cast<const BYTE*>(data);
        bytes_.insert(bytes_.end(), begin, begin + size);
        return *this;
    }
    std::vector<BYTE> bytes_;
};

// The header of a classic template: style, extended style, item count, x, y, cx, cy.
TemplateBytes Classic(DWORD style, WORD cx, WORD cy) {
    TemplateBytes bytes;
    bytes.Dword(style).Dword(0).Word(0).Word(0).Word(0).Word(cx).Word(cy);
    return bytes;
}

// The header of an extended template: version, signature, help id, extended style, style, items, x, y, cx,
// cy.
TemplateBytes Extended(DWORD style, WORD cx, WORD cy) {
    TemplateBytes bytes;
    bytes.Word(1).Word(0xFFFF).Dword(0).Dword(0).Dword(style).Word(0).Word(0).Word(0).Word(cx).Word(cy);
    return bytes;
}

TEST(ActiveXPartsTest, DialogTemplateHeadersGiveSizeAndFont) {
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        SIZE units;
        bool hasFont;
        int pointSize;
        int weight;
        bool italic;
        std::wstring face;
    };
    const Case cases[] = {
        {"classic without font",
         Classic(WS_CHILD, 100, 50).Word(0).Word(0).Text(L"Title").Bytes(),
         {100, 50},
         false,
         0,
         FW_NORMAL,
         false,
         L""},
        {"classic with menu ordinal, class name and font",
         Classic(WS_CHILD | DS_SETFONT, 602, 354)
             .Word(0xFFFF)
             .Word(5)
             .Text(L"Cls")
             .Word(0)
             .Word(8)
             .Text(L"MS Sans Serif")
             .Bytes(),
         {602, 354},
         true,
         8,
         FW_NORMAL,
         false,
         L"MS Sans Serif"},
        {"extended with weight and italics",
         Extended(WS_CHILD | DS_SETFONT, 160, 90)
             .Word(0)
             .Word(0)
             .Word(0)
             .Word(9)
             .Word(FW_BOLD)
             .Byte(1)
             .Byte(0)
             .Text(L"Arial")
             .Bytes(),
         {160, 90},
         true,
         9,
         FW_BOLD,
         true,
         L"Arial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const com::DialogTemplateInfo info = com::ParseDialogTemplate(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(info.dialogUnits.cx, c.units.cx);
        EXPECT_EQ(info.dialogUnits.cy, c.units.cy);
        EXPECT_EQ(info.hasFont, c.hasFont);
        EXPECT_EQ(info.pointSize, c.pointSize);
        EXPECT_EQ(info.weight, c.weight);
        EXPECT_EQ(info.italic, c.italic);
        EXPECT_EQ(info.faceName, c.face);
    }

    // A template cut inside its font name, or no template at all, is refused.
    std::vector<BYTE> cut = cases[2].bytes;
    cut.resize(cut.size() - 4);
    EXPECT_THROW(com::ParseDialogTemplate(cut.data(), cut.size()), com::Error);
    EXPECT_THROW(com::ParseDialogTemplate(nullptr, 0), com::Error);

    const com::DialogTemplateInfo loaded = com::LoadDialogTemplate(platform::ThisModule(), IDD_ACTIVEX_TEST);
    EXPECT_EQ(loaded.dialogUnits.cx, 160);
    EXPECT_EQ(loaded.faceName, L"MS Sans Serif");
    EXPECT_THROW(com::LoadDialogTemplate(platform::ThisModule(), 0x7FFE), com::Error);
}

TEST(ActiveXPartsTest, MnemonicIsTheCharacterAfterASingleAmpersand) {
    const struct {
        const wchar_t* text;
        wchar_t mnemonic;
    } cases[] = {{L"&Apply", L'A'},       {L"Save &as", L'A'}, {L"R&&D", 0},
                 {L"R&&&D", L'D'},        {L"trailing&", 0},   {L"", 0},
                 {L"&\u00e4", L'\u00c4'}, {L"&1 &2", L'1'}};
    for (const auto& c : cases) {
        EXPECT_EQ(com::MnemonicOf(c.text), c.mnemonic) << "case " << (&c - cases);
    }

    // Two labels with one key make one accelerator entry; a key-down and the character both match.
    const std::vector<com::Mnemonic> mnemonics = {
        {nullptr, L'A', 'A'}, {nullptr, L'A', 'A'}, {nullptr, L'N', 'N'}};
    const std::vector<ACCEL> entries = com::MnemonicAccelerators(mnemonics);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].fVirt, FALT | FVIRTKEY);
    EXPECT_EQ(entries[1].key, 'N');
    EXPECT_EQ(com::MatchMnemonic(mnemonics, MSG{nullptr, WM_SYSKEYDOWN, 'N', 0, 0, {}}), &mnemonics[2]);
    EXPECT_EQ(com::MatchMnemonic(mnemonics, MSG{nullptr, WM_SYSCHAR, L'n', 0, 0, {}}), &mnemonics[2]);
    EXPECT_EQ(com::MatchMnemonic(mnemonics, MSG{nullptr, WM_SYSCHAR, L'z', 0, 0, {}}), nullptr);
    EXPECT_EQ(com::MatchMnemonic(mnemonics, MSG{nullptr, WM_KEYUP, 'N', 0, 0, {}}), nullptr);
}

}  // namespace
