/*
 * Runs the hosted control against business objects that give failing, decorated or overlong
 * answers, and checks the resulting windows. Each test puts its answers into the business object
 * before opening the control, then reads captions, tree items and button states from the frame.
 * Where the question is how text was drawn, InkExtent renders a window into a bitmap and measures
 * the dark pixels, and LineHeight supplies the height to compare with. One test instead presses
 * disabled buttons and expects no call at all.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resource.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/end_to_end/HostedControl.h"
#include "tests/support/WindowFixtures.h"

// Business objects as they are written in the field: texts they cannot give, documents with more in them
// than the control reads, and a frame pressed where it is disabled.
namespace end_to_end {
namespace {

using BusinessObjectAnswersTest = ControlFixture;

TEST_F(BusinessObjectAnswersTest, TextsThatCannotBeHadShowTheirDefaultsOrTheirMarkedKeys) {
    business_->Fail(L"Services.GetText");
    business_->Fail(L"Services2.GetText");
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    EXPECT_EQ(PaneText(frame.status, kConnectionPane), L"Disconnected");
    EXPECT_EQ(PaneText(frame.status, kDataSourcePane), L"Data set");
    // The marked keys are longer than their buttons: each shows as much of its key as fits.
    std::vector<std::wstring> captions;
    // Walks the direct children of the action area through their sibling chain, so each button is
    // visited once and nested windows are not.
    for (HWND button = GetWindow(frame.action, GW_CHILD); button != nullptr;
         button = GetWindow(button, GW_HWNDNEXT)) {
        captions.push_back(WindowText(button));
    }
    ASSERT_EQ(captions.size(), 8u);
    for (const std::wstring& caption : captions) {
        EXPECT_TRUE(caption.starts_with(L"##ACTION") && caption.ends_with(L"..."))
            << testing::PrintToString(caption);
    }
    // Shows that the texts were really asked for; otherwise the defaults above could appear
    // without any failed look-up.
    EXPECT_FALSE(business_->CallsTo(L"Services.GetText").empty());
}

TEST_F(BusinessObjectAnswersTest, ADecoratedNavigationOpensAsThePlainOne) {
    // A declaration, comments, double quotes, attributes reordered across lines and tabs, attributes and
    // elements of someone else's, with CDATA that looks like markup.
    const std::wstring extra = L"<UnknownExtra a=\"1\"><![CDATA[<not markup> & stuff]]></UnknownExtra>";
    business_->answers.navigation =
        L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- the module -->\r\n"
        L"<UILayoutDescription vendor=\"x\">" +
        extra + L"<NavigationArea\tsort=\"none\">" + extra +
        L"<!-- segments below -->\r\n"
        L"  <Entry alertStatus=\"0\"\r\n\tassignedApplicationViewId=\"1006\" extra=\"e\"\r\n"
        L"\tlabel=\"R512K\" tag=\"720896\">" +
        extra +
        L"    <Entry label=\"Segment 1\" tag=\"65536\" alertStatus=\"0\" assignedApplicationViewId=\"1006\""
        L" x=\"1\">" +
        extra +
        L"<Entry tag=\"65537\" label=\"Device 1\" alertStatus=\"0\""
        L" assignedApplicationViewId=\"1006\"/></Entry>\r\n"
        L"  </Entry>\r\n</NavigationArea></UILayoutDescription>";
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HWND tree = control.Frame().tree;
    ASSERT_NE(FindTreeItem(tree, L"Device 1"), nullptr);
    // Three items are the module, its segment and its device. The foreign element stands at
    // several levels, so if one were taken for an entry the count would rise, or an item without a
    // label would be found below.
    EXPECT_EQ(TreeView_GetCount(tree), 3u);
    EXPECT_EQ(FindTreeItem(tree, L""), nullptr);
}

TEST_F(BusinessObjectAnswersTest, ADisabledFrameButtonDoesNothingHoweverItIsPressed) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    // While the method is running the frame's buttons are disabled, which the loop asserts for
    // each of them before pressing it.
    StartMethod(control);
    ASSERT_EQ(
        control.UpdateUI(kMethodView, LayoutDocument({{1, L"<FdtButtonControl label='Go on' tag='on'/>"}})),
        S_OK);
    const FrameWindows frame = control.Frame();
    business_->ClearCalls();
    for (const wchar_t* caption : {L"Cancel", L"OK", L"Apply", L"Help"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(caption)));
        const HWND button = FindButton(frame.action, caption);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(IsWindowEnabled(button));
        SendMessageW(button, BM_CLICK, 0, 0);
        // Sends the frame the click notification directly, as if it came from the button. This
        // goes round the button's own disabled state, so the frame has to check for itself whether
        // the command is allowed.
        SendMessageW(frame.action, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
    // The message after the macro is evaluated on failure alone, when the list has at least one
    // call, so front() is never reached on an empty list.
    EXPECT_TRUE(business_->Calls().empty()) << business_->Calls().front();
}

TEST_F(BusinessObjectAnswersTest, GoToButtonsAreEnabledOnlyWhereTheyLeadSomewhere) {
    // Tags: block times 65536 plus device; block 10 is the transducer block, with the self test below it.
    business_->answers.navigation = NavigationDocument(
        {{L"R512K",
          L"720896",
          1006,
          {{L"Segment 1", L"65536", 1006, {{L"Device 1", L"65537", 1006, {}}}},
           {L"Segment 3", L"196608", 1006, {}},
           {L"Transducer block", L"655360", 1006, {{L"Self test", L"655361", 1006, {}}}}}}});
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    const struct {
        const wchar_t* item;
        bool toDevice;
        bool toSegment;
    } cases[] = {
        {L"Segment 1", true, false},         {L"Device 1", false, true},
        {L"Segment 3", false, false},  // no device to go to
        {L"Self test", false, false},  // under no segment
        {L"Transducer block", false, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(item.item)));
        ASSERT_TRUE(SelectTreeItem(frame.tree, item.item));
        EXPECT_EQ(IsWindowEnabled(FindButton(frame.action, L"Go to device")) != FALSE, item.toDevice);
        EXPECT_EQ(IsWindowEnabled(FindButton(frame.action, L"Go to segment")) != FALSE, item.toSegment);
    }
}

// The smallest rectangle around what the item's text inks in its client area, drawn on white (a light
// background drawn by the item does not count); empty when it inks nothing.
RECT InkExtent(HWND item) {
    RECT client{};
    GetClientRect(item, &client);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen, not dc: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colours measured below.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // A new bitmap has undefined contents; unless it is filled first, leftovers could count as
    // ink.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageW(item, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first dark pixel sets all four sides. A lone pixel at (3, 5) gives {3, 5, 4, 6}, with right
    // and bottom just past it. Without any ink, right stays 0 and the function returns an empty
    // rectangle.
    RECT ink{client.right, client.bottom, 0, 0};
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            // Ink of any colour: the titles are green or red, and anti-aliasing greys the edges.
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 160) {
                ink = {std::min(ink.left, static_cast<LONG>(x)), std::min(ink.top, static_cast<LONG>(y)),
                       std::max(ink.right, static_cast<LONG>(x + 1)),
                       std::max(ink.bottom, static_cast<LONG>(y + 1))};
            }
        }
    }
    // The bitmap must be out of the DC before it is deleted, as GDI does not delete a bitmap that
    // is still selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink.right > ink.left ? ink : RECT{};
}

int LineHeight(HWND item) {
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(item);
    // A DC from GetDC does not have the control's font selected, so the font is asked for and put
    // in; otherwise the height would be that of the default font. The font remains the control's
    // and is not deleted here.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(item, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(item, dc);
    return metrics.tmHeight;
}

TEST_F(BusinessObjectAnswersTest, AHomeTextTooLongForItsItemStaysOnOneWholeLine) {
    business_->answers.viewData =
        HomeViewData({{L"1", L"Segment of the boiler house feed", L"SEG-1 boiler house feed pumps",
                       L"Feed water pumps of boiler house two", L"0"}});
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HWND home = control.Frame().home;
    for (const int id :
         {IDC_HOME_SEGMENT1_LABEL, IDC_HOME_SEGMENT1_BLOCK_TAG, IDC_HOME_SEGMENT1_SEGMENT_TAG}) {
        SCOPED_TRACE(id);
        const HWND item = GetDlgItem(home, id);
        ASSERT_NE(item, nullptr);
        const RECT ink = InkExtent(item);
        // An empty rectangle would pass the comparison below, so the text must first be shown to
        // have been drawn at all.
        ASSERT_GT(ink.bottom, 0);
        // Text broken onto a second line would leave ink below the height of one line: with a line
        // of 16 pixels, a bottom edge of 20 fails.
        EXPECT_LE(ink.bottom, LineHeight(item)) << "ink below the first line";
    }
}

TEST_F(BusinessObjectAnswersTest, APageTitleTooLongForItsItemStaysOnOneWholeLine) {
    const std::wstring title = L"Diagnosis of the segment feeding the boiler house pumps";
    business_->answers.texts[L"SEGMENT_DIAGNOSISPAGE_TITLE"] = title;
    business_->answers.navigation =
        NavigationDocument({{L"R512K", L"720896", 1006, {{L"Segment 1", L"65536", 1003, {}}}}});
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"Segment 1"));
    HWND shown = nullptr;
    // Looks for the title by its text among the visible windows and repeats until it turns up.
    // Hidden windows are left out, because a page not on show may carry the same text.
    ASSERT_TRUE(Eventually([&] {
        for (const HWND window : testing_support::DescendantWindows(frame.splitter)) {
            if (IsWindowVisible(window) && WindowText(window) == title) {
                shown = window;
            }
        }
        return shown != nullptr;
    }));
    const RECT ink = InkExtent(shown);
    ASSERT_GT(ink.bottom, 0);
    EXPECT_LE(ink.bottom, LineHeight(shown)) << "ink below the first line";
}

TEST_F(BusinessObjectAnswersTest, AnIdentificationLineTooLongForThePanelEndsInAnEllipsis) {
    // A short word and one longer than the line: cut after whole words, the line would show the short one.
    business_->answers.texts[L"QVX_VENDOR"] = L"Quillor " + std::wstring(120, L'W');
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HWND line = GetDlgItem(control.Frame().identification, IDC_IDENT_LINE1);
    ASSERT_NE(line, nullptr);
    RECT client{};
    GetClientRect(line, &client);
    const RECT ink = InkExtent(line);
    EXPECT_GT(ink.right, client.right * 3 / 4) << "the text goes on to its ellipsis at the end of the line";
    EXPECT_LE(ink.bottom, LineHeight(line));
}

}  // namespace
}  // namespace end_to_end
