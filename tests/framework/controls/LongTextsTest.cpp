/*
 * Checks how windows shorten a label that does not fit: whole lines or words from its start, then
 * "...". The tests read the window's text back, strip the ellipsis, compare the rest with the
 * label and measure the shown text again with GDI in the same font. They also widen a button and a
 * check box and expect the full label to come back, which works only if the control keeps the
 * label and not just the shortened text.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/controls/CFdtBitEnumControl.h"
#include "framework/controls/CFdtButtonControl.h"
#include "framework/controls/CFdtComboBoxControl.h"
#include "framework/controls/CFdtStaticTextControl.h"
#include "framework/controls/CFdtTextControl.h"
#include "platform/win/FittedText.h"
#include "platform/win/Handles.h"
#include "tests/framework/controls/ControlHarness.h"

namespace {

// Words enough for several lines of any of the views' windows.
constexpr wchar_t kLongLabel[] =
    L"Maximum permitted current of the power conditioner before the segment is switched off and the "
    L"trunk is checked for a short circuit between its wires";

// The text with its line breaks read as blanks.
std::wstring Flattened(const std::wstring& text) {
    // A break "\r\n" becomes one blank, so "a\r\nb" reads "a b" and can be compared with a label
    // that has blanks where the window breaks its lines.
    std::wstring flat;
    for (const wchar_t c : text) {
        if (c == L'\r') {
            continue;
        }
        flat += c == L'\n' ? L' ' : c;
    }
    return flat;
}

class LongTextsTest : public testing_support::ControlHarness {
protected:
    // How tall the window's text is when wrapped at the given width, in the window's font.
    static int WrappedHeight(HWND window, const std::wstring& text, int width) {
        const win::WindowDC dc(window);
        const win::SelectObjectScope font(dc.Get(),
                                          reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
        // DT_CALCRECT draws nothing: it keeps the width to wrap at and moves the bottom edge down
        // to fit the text. With the top at 0, bottom is the height. DT_NOPREFIX makes an ampersand
        // count as an ordinary character.
        RECT room{0, 0, width, 0};
        DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &room,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return room.bottom;
    }

    struct Kind {
        const char* name;
        std::function<HWND()> make;  // the window that shows the long label
        int inset;                   // kept clear on each side of the text
    };
};

TEST_F(LongTextsTest, AWrappingWindowShowsWholeLinesAndEndsInAnEllipsisWhereTheLabelIsLonger) {
    // The controls share one view, hence the different ids. Each make runs inside the loop, so a
    // failure in it carries the name of its kind.
    const std::vector<Kind> kinds{
        {"method button",
         [this] {
             auto* button = Add<CFdtButtonControl>(1, L"button");
             button->SetLabel(kLongLabel);
             return button->Hwnd();
         },
         win::kButtonTextInset},
        {"text field label",
         [this] {
             auto* field = Add<CFdtTextControl>(2, L"field", true);
             // Here the label arrives with the data, while the list field and the button get
             // theirs through SetLabel; both ways must shorten it.
             Apply(field, std::wstring(L"label='") + kLongLabel + L"' value='1'");
             return field->GetLabelWindow();
         },
         0},
        {"list field label",
         [this] {
             auto* list = Add<CFdtComboBoxControl>(3, L"list", true);
             list->SetLabel(kLongLabel);
             return list->GetLabelWindow();
         },
         0},
        {"bit field label",
         [this] {
             auto* bits = AddWith<CFdtBitEnumControl>(
                 4, L"bits", [](auto& c) { c.SetBits({CBitEntry(L"Low", 0)}); }, true);
             Apply(bits, std::wstring(L"label='") + kLongLabel + L"' value='1'");
             return bits->GetLabelWindow();
         },
         0},
        {"static text cut at its height",
         [this] {
             auto* note = AddWith<CFdtStaticTextControl>(5, L"note", [](auto& c) { c.SetControlHeight(40); });
             note->SetLabel(std::wstring(kLongLabel) + L" " + kLongLabel);
             return note->Hwnd();
         },
         0},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const HWND window = kind.make();
        ASSERT_TRUE(IsWindow(window));
        RECT client{};
        GetClientRect(window, &client);
        const std::wstring shown = TextOf(window);
        ASSERT_TRUE(shown.ends_with(L"...")) << testing::PrintToString(shown);
        // The assertion above guarantees at least three characters, so the subtraction cannot wrap
        // below zero.
        const std::wstring start = Flattened(shown.substr(0, shown.size() - 3));
        // An empty start would pass the prefix check below without proving anything.
        EXPECT_FALSE(start.empty());
        // The doubled text serves all kinds: what is left of a single label is a prefix of the
        // doubled one as well.
        EXPECT_TRUE(Flattened(std::wstring(kLongLabel) + L" " + kLongLabel).starts_with(start))
            << testing::PrintToString(shown);
        // Wrapped as the window wraps it, the text takes no more than the window's height: no line is
        // cut through its middle at the bottom edge.
        const int width = client.right - 2 * kind.inset;
        EXPECT_LE(WrappedHeight(window, shown, width), client.bottom - 2 * kind.inset)
            << testing::PrintToString(shown);
    }
}

TEST_F(LongTextsTest, ALabelThatFitsIsShownAsGivenAndAButtonRefitsWhenItsSizeChanges) {
    auto* field = Add<CFdtTextControl>(1, L"field", true);
    Apply(field, L"label='Maximum current' value='1'");
    EXPECT_EQ(TextOf(field->GetLabelWindow()), L"Maximum current");

    auto* button = Add<CFdtButtonControl>(2, L"button");
    button->SetLabel(kLongLabel);
    EXPECT_TRUE(TextOf(button->Hwnd()).ends_with(L"..."));
    SetWindowPos(button->Hwnd(), nullptr, 0, 0, 800, 80, SWP_NOMOVE | SWP_NOZORDER);
    // The exact comparison also shows that no line break from the narrower fit is left in the
    // text.
    EXPECT_EQ(TextOf(button->Hwnd()), kLongLabel);
}

TEST_F(LongTextsTest, ACheckBoxLabelLongerThanItsBoxEndsInAnEllipsisUntilTheBoxIsWideEnough) {
    const std::wstring label = L"Sensor & wiring fault: the loop current is below its lowest permitted value";
    auto* bits = AddWith<CFdtBitEnumControl>(
        1, L"bits", [&](auto& c) { c.SetBits({CBitEntry(label, 0)}); }, true);
    const HWND box = bits->GetBoxWindow(0);
    ASSERT_TRUE(IsWindow(box));
    // Undoes the doubling of ampersands. After one is erased the search goes on behind the one
    // that stays, so "&&&&" gives "&&" and not "&".
    const auto caption = [&] {
        std::wstring shown = TextOf(box);
        for (std::size_t at = shown.find(L"&&"); at != std::wstring::npos; at = shown.find(L"&&", at + 1)) {
            shown.erase(at, 1);
        }
        return shown;
    };
    const std::wstring cut = caption();
    ASSERT_TRUE(cut.ends_with(L"...")) << testing::PrintToString(cut);
    EXPECT_TRUE(label.starts_with(cut.substr(0, cut.size() - 3))) << testing::PrintToString(cut);
    RECT client{};
    GetClientRect(box, &client);
    const win::WindowDC dc(box);
    const win::SelectObjectScope font(dc.Get(),
                                      reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SIZE size{};
    // The undoubled text is measured because a check box draws "&&" as a single character; the raw
    // window text would come out too wide.
    GetTextExtentPoint32W(dc.Get(), cut.c_str(), static_cast<int>(cut.size()), &size);
    EXPECT_LE(size.cx + GetSystemMetrics(SM_CXMENUCHECK), client.right);

    // 800 is the new width; the height stays, so the width alone decides that the label now fits.
    SetWindowPos(box, nullptr, 0, 0, 800, client.bottom, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(caption(), label);
    EXPECT_EQ(TextOf(box).find(L"Sensor && wiring"), 0u) << "the ampersand shows as it stands";
}

}  // namespace
