#include <windows.h>

#include <gtest/gtest.h>

#include "framework/controls/CFdtBitEnumeratedControl.h"
#include "framework/controls/CFdtCaptionControl.h"
#include "framework/controls/CFdtStaticTextControl.h"
#include "framework/controls/CFdtTextControl.h"
#include "platform/win/Handles.h"
#include "tests/framework/controls/ControlHarness.h"

namespace {

using testing_support::RectInParent;

class CFdtCaptionControlTest : public testing_support::ControlHarness {
protected:
    // The width of text in the window's font.
    static int TextWidth(HWND window, const std::wstring& text) {
        const win::WindowDC dc(window);
        const win::SelectObjectScope font(dc.Get(),
                                          reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // Rows of the window's client area that hold a pixel of the colour.
    static int RowsWithColour(HWND window, COLORREF colour) {
        RECT client{};
        GetClientRect(window, &client);
        const win::WindowDC screen(window);
        const HDC dc = CreateCompatibleDC(screen.Get());
        const win::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
        const HGDIOBJ previous = SelectObject(dc, bitmap.Get());
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        int rows = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                if (GetPixel(dc, x, y) == colour) {
                    ++rows;
                    break;
                }
            }
        }
        SelectObject(dc, previous);
        DeleteDC(dc);
        return rows;
    }
};

TEST_F(CFdtCaptionControlTest, TheRuleRunsFromTheEndOfTheBoldTextToTheRightEdge) {
    auto* caption = Add<CFdtCaptionControl>(41, L"heading");
    caption->SetLabel(L"Diagnosis");
    EXPECT_EQ(caption->GetSize().cx, 400);
    EXPECT_EQ(caption->GetSize().cy, 20);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(caption->Hwnd(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_TRUE(GetWindowLongPtrW(caption->Hwnd(), GWL_STYLE) & SS_ENDELLIPSIS);

    const RECT rule = RectInParent(caption->GetSeparatorWindow());
    EXPECT_EQ(rule.left, TextWidth(caption->Hwnd(), L"Diagnosis "));
    EXPECT_EQ(rule.right, 400);
    EXPECT_EQ(rule.bottom - rule.top, 20);
    // Etched: one shadow row and one highlight row, nothing else drawn.
    EXPECT_EQ(RowsWithColour(caption->GetSeparatorWindow(), GetSysColor(COLOR_BTNSHADOW)), 1);
    EXPECT_EQ(RowsWithColour(caption->GetSeparatorWindow(), GetSysColor(COLOR_BTNHIGHLIGHT)), 1);

    // Text from control data moves the rule to its end, so a longer text is not cut under it.
    Apply(caption, L"label='Device diagnosis'");
    EXPECT_EQ(TextOf(caption->Hwnd()), L"Device diagnosis");
    EXPECT_EQ(RectInParent(caption->GetSeparatorWindow()).left,
              TextWidth(caption->Hwnd(), L"Device diagnosis "));
    Apply(caption, L"label='Ok'");
    EXPECT_EQ(RectInParent(caption->GetSeparatorWindow()).left, TextWidth(caption->Hwnd(), L"Ok "));
    Apply(caption, L"label='Device diagnosis'");
    caption->SetLocation(10, 30);
    EXPECT_EQ(caption->GetPosition().x, 10);
    EXPECT_EQ(caption->GetPosition().y, 30);
    EXPECT_EQ(RectInParent(caption->GetSeparatorWindow()).left,
              TextWidth(caption->Hwnd(), L"Device diagnosis "));
    Apply(caption, L"");
    EXPECT_EQ(TextOf(caption->Hwnd()), L"Device diagnosis");
}

TEST_F(CFdtCaptionControlTest, AnEmptyCaptionIsAllRuleAndATooLongOneLeavesNone) {
    auto* caption = Add<CFdtCaptionControl>(41, L"heading");
    caption->SetLabel(L"");
    EXPECT_EQ(RectInParent(caption->GetSeparatorWindow()).left, 0);
    EXPECT_EQ(RectInParent(caption->GetSeparatorWindow()).right, 400);

    caption->SetLabel(std::wstring(200, L'W'));
    const RECT rule = RectInParent(caption->GetSeparatorWindow());
    EXPECT_EQ(rule.left, 400);
    EXPECT_EQ(rule.right, 400);
}

TEST_F(CFdtCaptionControlTest, StaticTextWrapsWithinItsSizeAndKeepsItsTextWithoutLabel) {
    auto* text = Add<CFdtStaticTextControl>(42, L"note");
    text->SetControlWidth(300);
    EXPECT_EQ(text->GetSize().cx, 400) << "the size counts at Create";
    EXPECT_EQ(text->GetSize().cy, 200);
    text->SetLabel(L"Diagnosis data are read from the module every second while the segment is online.");
    EXPECT_EQ(GetWindowLongPtrW(text->Hwnd(), GWL_STYLE) & (SS_TYPEMASK | SS_ENDELLIPSIS), SS_LEFT);
    Apply(text, L"");
    EXPECT_EQ(TextOf(text->Hwnd()),
              L"Diagnosis data are read from the module every second while the segment is online.");
    Apply(text, L"label='Offline'");
    EXPECT_EQ(TextOf(text->Hwnd()), L"Offline");
    text->SetLocation(5, 300);
    EXPECT_EQ(RectInParent(text->Hwnd()).left, 5);
    EXPECT_EQ(RectInParent(text->Hwnd()).top, 300);
    EXPECT_EQ(text->GetStatus(), kStatusNormal);
}

TEST_F(CFdtCaptionControlTest, TextsFromDocumentsShowAnAmpersandAsItStands) {
    constexpr wchar_t kText[] = L"Operator J. O'Neil & co";
    auto* caption = Add<CFdtCaptionControl>(41, L"heading");
    auto* note = Add<CFdtStaticTextControl>(42, L"note");
    auto* field = Add<CFdtTextControl>(43, L"field", true);
    auto* bits = AddWith<CFdtBitEnumeratedControl>(
        44, L"bits",
        [&](CFdtBitEnumeratedControl& c) {
            c.SetEnumerators({{kText, L"", 1}});
        },
        true);
    for (IFdtControl* control : std::initializer_list<IFdtControl*>{caption, note, field, bits}) {
        control->SetLabel(kText);
    }
    field->SetUnit(kText);
    for (const HWND window : {caption->Hwnd(), note->Hwnd(), field->GetLabelWindow(), field->GetUnitWindow(),
                              bits->GetLabelWindow()}) {
        EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & SS_NOPREFIX, 0);
        EXPECT_EQ(TextOf(window), kText);
    }
    // A check box has no such style: its caption doubles the ampersand, which it then shows once.
    EXPECT_EQ(TextOf(bits->GetBoxWindow(0)), L"Operator J. O'Neil && co");
    // The rule starts after the whole text, ampersand included.
    EXPECT_EQ(RectInParent(caption->GetSeparatorWindow()).left,
              TextWidth(caption->Hwnd(), std::wstring(kText) + L" "));
}

}  // namespace
