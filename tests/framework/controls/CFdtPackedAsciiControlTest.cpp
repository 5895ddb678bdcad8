#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "framework/controls/CFdtPackedAsciiControl.h"
#include "tests/framework/controls/ControlHarness.h"

namespace {

TEST(PackedAsciiKeysTest, OnlyBackspaceThePackedSetAndSmallLettersMayBeTyped) {
    struct Case {
        unsigned code;
        bool typable;
    };
    const Case cases[] = {
        {0x08, true},  {0x20, true},  {'0', true},     {'A', true},   {'Z', true},   {'_', true},
        {'@', true},   {'a', true},   {'z', true},     {0x00, false}, {0x07, false}, {'\t', false},
        {'\r', false}, {0x1B, false}, {0x16, false},   {0x03, false}, {0x18, false}, {0x1A, false},
        {'`', false},  {'{', false},  {'|', false},    {'}', false},  {'~', false},  {0x7F, false},
        {0x80, false}, {0xE9, false}, {0x20AC, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFdtPackedAsciiControl::IsTypable(c.code), c.typable) << std::hex << c.code;
    }
}

class CFdtPackedAsciiControlTest : public testing_support::ControlHarness {
protected:
    void SetUp() override {
        ControlHarness::SetUp();
        other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 400, 50, 20, view.Hwnd(), nullptr,
                                nullptr, nullptr);
        control = Add<CFdtPackedAsciiControl>(61, L"tag.name", true);
    }
    HWND Edit() const { return control->GetEditWindow(); }
    void Type(const std::wstring& text) {
        SetFocus(Edit());
        const int end = GetWindowTextLengthW(Edit());
        SendMessageW(Edit(), EM_SETSEL, end, end);
        for (const wchar_t c : text) {
            SendMessageW(Edit(), WM_CHAR, c, 1);
        }
    }
    static void PutOnClipboard(const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    }

    int ChildCount() const {
        int count = 0;
        for (HWND child = GetWindow(view.Hwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            ++count;
        }
        return count;
    }

    CFdtPackedAsciiControl* control = nullptr;
    HWND other = nullptr;
};

TEST_F(CFdtPackedAsciiControlTest, TypedTextBecomesCapitalsAndForeignCharactersAreSwallowed) {
    EXPECT_EQ(control->GetTypeName(), L"FdtPackedAsciiControl");
    EXPECT_TRUE(GetWindowLongPtrW(Edit(), GWL_STYLE) & ES_UPPERCASE);
    Type(L"ab_ c`{|}~\u00e9\t9");
    EXPECT_EQ(TextOf(Edit()), L"AB_ C9");
    Type(L"\b\b");
    EXPECT_EQ(TextOf(Edit()), L"AB_ ");
    EXPECT_TRUE(raised.empty());

    Type(L"\r");  // swallowed as a character; the key's release still commits
    EXPECT_EQ(TextOf(Edit()), L"AB_ ");
    SendMessageW(Edit(), WM_KEYUP, VK_RETURN, 0);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].type, UIEventType::TextDataSet);
    EXPECT_EQ(raised[0].caption, L"AB_ ");
    EXPECT_EQ(raised[0].tag, L"tag.name");
}

// The edit's upper-case style still turns every letter into a capital; only the characters are not filtered.
TEST_F(CFdtPackedAsciiControlTest, TextThatComesAnotherWayIsNotFiltered) {
    Apply(control, L"value='{x}~'");
    EXPECT_EQ(TextOf(Edit()), L"{X}~");
    PutOnClipboard(L"a|b");
    Type(L"\x16");  // the paste shortcut's character
    EXPECT_EQ(TextOf(Edit()), L"{X}~");
    SendMessageW(Edit(), WM_PASTE, 0, 0);  // what the context menu's Paste does
    EXPECT_EQ(TextOf(Edit()), L"{X}~A|B");
    Type(L"z`");
    SetFocus(other);  // leaving commits the text as it stands
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].caption, L"{X}~A|BZ");
}

TEST_F(CFdtPackedAsciiControlTest, AttachedEditsGetTheUpperCaseStyleToo) {
    const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 100, 80, 20, view.Hwnd(),
                                      nullptr, nullptr, nullptr);
    {
        CFdtPackedAsciiControl attached(62, &view, &controller, false);
        attached.AttachToDialogItems(nullptr, nullptr, edit, nullptr);
        EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_UPPERCASE);
        const int before = ChildCount();
        attached.Create();
        EXPECT_EQ(ChildCount(), before);
        EXPECT_EQ(attached.GetEditWindow(), edit);
        SetFocus(edit);
        SendMessageW(edit, WM_CHAR, L'q', 1);
        SendMessageW(edit, WM_CHAR, L'~', 1);
        EXPECT_EQ(TextOf(edit), L"Q");
    }
    EXPECT_TRUE(IsWindow(edit));
}

}  // namespace
