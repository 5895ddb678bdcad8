/*
 * Runs the controls of a diagnosis page in real windows. The fixture fills a CResourcePage from
 * kRows; the tests then apply single ControlData elements to a row, imitate the user with focus
 * changes and window messages, and read back texts, icons, tooltips, statuses and the events that
 * reached the harness's model. Tests of drawing look at pixels instead: they take the dark columns
 * a window shows and hold them against its edges or against the same text drawn with plenty of
 * room. HexDisplay outlives a single test, so the fixture resets it afterwards.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "diagnosis/controls/CQVXBitEnumeratedControl.h"
#include "diagnosis/controls/CQVXButtonControl.h"
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXEnumControl.h"
#include "diagnosis/controls/CQVXLabelControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/controls/CQVXTextControl.h"
#include "diagnosis/controls/CQVXValueControl2.h"
#include "diagnosis/model/HexDisplay.h"
#include "diagnosis/pages/CDeviceSTBDiagnosisPage.h"
#include "diagnosis/pages/CDeviceSTBParamPage.h"
#include "diagnosis/pages/CResourcePage.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/support/LibraryIconCache.h"
#include "platform/win/Handles.h"
#include "tests/diagnosis/PageHarness.h"
#include "tests/support/WindowFixtures.h"

namespace {

using namespace device_testing;

// The rows of this file's pages: their data as the business object sends them.
constexpr wchar_t kRows[] =
    LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXValueControl' tag='serial' label='Serial number' value='R1' parameterID='1202'/>
<ControlData controlType='QVXDiagnosisParamControl' tag='voltage' alertMode='15' isaddress='0' istag='0'
  columnTitle='0' label='Bus voltage' value='24' alertStatus='0' parameterID='101'
  tooltipKeyForPreLowAlert='TIP_PRELOW' tooltipKeyForLowAlert='TIP_LOW' tooltipKeyForPreHighAlert='TIP_PREHIGH'
  tooltipKeyForHighAlert='TIP_HIGH'/>
<ControlData controlType='QVXParamControl' tag='address' alertMode='0' isaddress='1' istag='1' reset='0'
  columnTitle='0' label='Bus address' value='26' alertStatus='0' parameterID='102'/>
<ControlData controlType='QVXTextControl' tag='state' label='State' alertStatus='0'
  tooltipKeyForPreLowAlert='TIP_PRELOW' tooltipKeyForLowAlert='TIP_LOW' tooltipKeyForPreHighAlert='TIP_PREHIGH'
  tooltipKeyForHighAlert='TIP_HIGH'/>
<ControlData controlType='QVXButtonControl' tag='restart' label='Restart' parameterID='104'/>
<ControlData controlType='QVXEnumControl' tag='mode' label='Mode' value='auto' parameterID='260'>
  <ChoiceCollection><Choice caption='Automatic' tag='auto'/><Choice caption='Manual' tag='manual'/></ChoiceCollection>
</ControlData>
<ControlData controlType='QVXBitEnumeratedControl' tag='alarms' label='Alarms' value='6' parameterID='107'>
  <BitEnumerator value='2' label='High level'/>
  <BitEnumerator value='6' label='High or jitter' tooltip='Both bits'/>
</ControlData>
<ControlData controlType='QVXLableControl' tag='heading' label='Power supply'/>
</ViewData>)";

// The ids follow the order of the elements in kRows: the first gets 10001, the eighth 10008. A row
// put in between shifts the ids of those after it.
enum RowId : int {
    kSerial = 10001,
    kVoltage = 10002,
    kAddress = 10003,
    kState = 10004,
    kRestart = 10005,
    kMode = 10006,
    kAlarms = 10007,
    kHeading = 10008,
};

// The columns from the leftmost to the rightmost dark pixel of a rectangle of dc; empty when none is dark.
std::pair<int, int> DarkColumns(HDC dc, const RECT& rect) {
    // The start values are crossed, so "nothing dark" comes out as first greater than second. For
    // columns 0 to 399 they are 400 and -1; a first dark pixel at 57 turns both into 57 through
    // min and max.
    std::pair<int, int> columns{rect.right, rect.left - 1};
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            // Only the red part is looked at, which is enough for dark text on a light ground. The
            // pale pixels of smoothed letter edges do not count. GetPixel gives CLR_INVALID
            // outside the clipping region.
            if (colour != CLR_INVALID && GetRValue(colour) < 128) {
                columns = {std::min(columns.first, x), std::max(columns.second, x)};
            }
        }
    }
    return columns;
}

// What the window shows of its client area, copied from its top-level window's surface with a margin of
// the same width on each side, and the dark columns in it, relative to the client's left edge.
std::pair<int, int> ShownDarkColumns(HWND window, int margin) {
    const HWND top = GetAncestor(window, GA_ROOT);
    // RDW_UPDATENOW paints before the call returns. Without it the copy below could still hold the
    // picture of an earlier label, font or width.
    RedrawWindow(top, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{};
    // Turns the window's own corner (0, 0) into coordinates of the top-level window, from which
    // the copy is taken.
    MapWindowPoints(window, top, &origin, 1);
    // The margin makes ink visible that lies outside the window: it shows as a left column below 0
    // or a right column at or past client.right.
    const int width = client.right + 2 * margin;
    const win::WindowDC screen(top);
    const win::UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
    const win::UniqueBitmap picture(CreateCompatibleBitmap(screen.Get(), width, client.bottom));
    const win::SelectObjectScope selected(memory.Get(), picture.Get());
    BitBlt(memory.Get(), 0, 0, width, client.bottom, screen.Get(), origin.x - margin, origin.y, SRCCOPY);
    const auto [left, right] = DarkColumns(memory.Get(), RECT{0, 0, width, client.bottom});
    // Back to the client's own columns: with a margin of 20, picture column 20 is client column 0,
    // and column 17 becomes -3. The crossed values for "nothing dark" stay crossed.
    return {left - margin, right - margin};
}

// The width of the dark columns of text drawn with font where it has all the room it needs.
int InkWidth(HFONT font, const std::wstring& text) {
    const win::WindowDC screen(nullptr);
    const win::UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
    const win::UniqueBitmap picture(CreateCompatibleBitmap(screen.Get(), 400, 40));
    // Declared after the bitmap and the DC, so it is destroyed before them: GDI does not delete a
    // bitmap that is still selected into a DC.
    const win::SelectObjectScope selected(memory.Get(), picture.Get());
    RECT room{0, 0, 400, 40};
    // The content of a new bitmap is not defined, so it needs a white ground before dark pixels
    // can be counted.
    FillRect(memory.Get(), &room, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const win::SelectObjectScope chosen(memory.Get(), font);
    // Starting at column 50 leaves space for a letter that reaches left of its starting point; at
    // column 0 that part would be lost from the width.
    room.left = 50;
    DrawTextW(memory.Get(), text.c_str(), static_cast<int>(text.size()), &room,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const auto [left, right] = DarkColumns(memory.Get(), RECT{0, 0, 400, 40});
    // Both columns belong to the ink, hence the 1: columns 50 to 59 are ten wide.
    return right - left + 1;
}

// Gives each test a new page filled from kRows, so no text, status or focus carries over. Events
// are kept in two places: the harness's model records them for LastEvent, and the handler set in
// SetUp copies the details of bit and list events into the fixture's own vectors.
class DeviceControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = harness.MakePage<CResourcePage>();
        // A fatal failure in SetUp keeps the test's body from running, so the tests can rely on a
        // filled page.
        ASSERT_TRUE(harness.Fill(*page, kPageResourceParam, kRows));
        // A place for the focus to go. Moving it here takes it out of the field under test, which
        // ends the typing there.
        other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 700, 50, 20,
                                page->Hwnd(), nullptr, nullptr, nullptr);
        // A test that sets its own onEvent replaces this handler, and bitEvents and comboEvents
        // then stay empty.
        harness.model.onEvent = [&](CUIEventBase* event) {
            if (event->GetType() == UIEventType::BitEnumSet) {
                // The event's type decides the cast. The values are copied, so they can be read
                // after the event is gone.
                auto* set = static_cast<CBitEnumSetEvent*>(event);
                bitEvents.push_back({set->GetTag(), set->GetValue(), set->IsValid()});
            } else if (event->GetType() == UIEventType::ComboBoxSet) {
                auto* set = static_cast<CComboBoxSetEvent*>(event);
                comboEvents.push_back({set->GetTag(), set->GetChoice().Tag(), set->GetSelectedIndex()});
            }
        };
    }
    // The flag is global: a test that leaves it set would make later tests see hexadecimal
    // addresses.
    void TearDown() override { HexDisplay = false; }

    template <class Control>
    Control* Row(int id) {
        // The result is null for a control of another class as well as for a null from
        // FindControl. The check below only records the failure and goes on, so a test that uses
        // the pointer needs an ASSERT of its own.
        auto* control = dynamic_cast<Control*>(page->FindControl(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // Applies one ControlData element, as the page does for the control's tag.
    void Apply(IFdtControl* control, const std::wstring& attributes, const std::wstring& children = L"") {
        // The attributes go into the element as they are, so special characters must be written as
        // XML entities, for example &amp;amp; for an ampersand.
        const auto node = Element(L"<ControlData " + attributes + L">" + children + L"</ControlData>");
        // This ASSERT leaves only Apply, not the test that called it.
        ASSERT_NE(node, nullptr);
        // An exception from the control passes through to the caller; some tests expect one for
        // data without an alert status.
        control->ApplyControlData(node.Get());
    }
    std::wstring Tip(HWND window) { return TooltipOf(page->GetToolTipWindow(), window); }
    // A hidden column header of the page, as the pages align their rows under.
    HWND ColumnHeader(int x, int y, int width) {
        // Created without WS_VISIBLE, so it paints nothing that could be taken for a label's ink.
        // Only its place and width matter.
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD, x, y, width, 20, page->Hwnd(), nullptr, nullptr,
                               nullptr);
    }
    const testing_support::RecordingEditModel::Event* LastEvent(UIEventType type) {
        // Searches from the newest event back. The result points into the model's own list, so it
        // should be read before another event is raised.
        for (auto it = harness.model.events.rbegin(); it != harness.model.events.rend(); ++it) {
            if (it->type == type) {
                return &*it;
            }
        }
        return nullptr;
    }

    struct BitEvent {
        std::wstring tag;
        int value;
        bool valid;
    };
    struct ComboEvent {
        std::wstring tag;
        std::wstring choice;
        int index;
    };

    // Members are destroyed in reverse order: the page goes while the harness it was made from
    // still exists.
    PageHarness harness;
    platform::Owned<CResourcePage> page;
    HWND other = nullptr;
    std::vector<BitEvent> bitEvents;
    std::vector<ComboEvent> comboEvents;
};

TEST_F(DeviceControlsTest, EveryTextOfThePageShowsAnAmpersandAsItStands) {
    // The parser turns the entities into an apostrophe and an ampersand, so the label holds a real
    // "&" for the final check.
    Apply(Row<CQVXTextControl>(kState), L"tag='state' label='J. O&apos;Neil &amp; co' alertStatus='0'");
    std::vector<HWND> statics;
    for (HWND child = GetWindow(page->Hwnd(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32]{};
        // RealGetWindowClassW names the system class underneath, so a window whose own class is
        // built on Static is found too.
        RealGetWindowClassW(child, name, 32);
        // The type of a static is a number in the low bits of its style, not a set of flags, so it
        // is masked out and compared as a whole. Icons and bitmaps show no text and are passed
        // over.
        const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK;
        if (_wcsicmp(name, L"Static") == 0 && type != SS_ICON && type != SS_BITMAP) {
            statics.push_back(child);
        }
    }
    // Without a minimum the loop below could pass by checking nothing.
    ASSERT_GT(statics.size(), 10u);
    for (const HWND window : statics) {
        // Without SS_NOPREFIX a static swallows a single "&" and underlines the character after
        // it.
        EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & SS_NOPREFIX, 0) << TextOf(window);
    }
    EXPECT_EQ(TextOf(Row<CQVXTextControl>(kState)->Hwnd()), L"J. O'Neil & co");
}

TEST_F(DeviceControlsTest, ALabelEndsWhereItsRowsIconBegins) {
    // Columns so close that the icon left of the value would sit inside the label column.
    const auto column = [&](int x, int width) { return ColumnHeader(x, 400, width); };
    // The label column covers 10 to 70 and the value column begins at 70, which leaves no gap for
    // the icon.
    const HWND labelColumn = column(10, 60);
    const HWND valueColumn = column(70, 120);
    auto* serial = Row<CQVXValueControl2>(kSerial);
    auto* mode = Row<CQVXEnumControl>(kMode);
    ASSERT_TRUE(serial != nullptr && mode != nullptr);
    serial->SetLabel(L"Last event");
    mode->SetLabel(L"Last event");
    serial->AlignToColumns(labelColumn, valueColumn, 400);
    mode->AlignToColumns(labelColumn, valueColumn, 430);
    const std::pair<HWND, HWND> rows[] = {{serial->GetLabelWindow(), serial->GetStatusIconWindow()},
                                          {mode->GetLabelWindow(), mode->GetStatusIconWindow()}};
    for (const auto& [label, icon] : rows) {
        const RECT labelRect = testing_support::RectInParent(label);
        const RECT iconRect = testing_support::RectInParent(icon);
        RECT common{};
        // The right edge of a RECT is exclusive: a label that ends at 50 and an icon that begins
        // at 50 do not intersect.
        EXPECT_FALSE(IntersectRect(&common, &labelRect, &iconRect))
            << labelRect.left << ".." << labelRect.right << " and icon " << iconRect.left;
        // An empty rectangle intersects nothing, so a label squeezed to no width would pass the
        // check above.
        EXPECT_GT(labelRect.right, labelRect.left);
    }
}

TEST_F(DeviceControlsTest, ARightAlignedTextShowsItsLastLetterWholeAtItsColumnsEdge) {
    const auto column = [&](int x, int width) { return ColumnHeader(x, 740, width); };
    auto* state = Row<CQVXTextControl>(kState);
    auto* heading = Row<CQVXLabelControl>(kHeading);
    ASSERT_TRUE(state != nullptr && heading != nullptr);
    // The two controls take different arguments for AlignToColumns; the closures give the loop one
    // way to call both. Each call creates new hidden headers, which belong to the page's window
    // and go with it.
    const std::pair<IFdtControl*, std::function<void()>> labels[] = {
        {state, [&] { state->AlignToColumns(column(350, 209), column(560, 120), 740); }},
        {heading, [&] { heading->AlignToColumns(column(350, 209), 740); }},
    };
    // What a text needed in one font must not be kept for another.
    const win::UniqueFont wider(CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                            0, 0, 0, L"Liberation Serif"));
    for (const auto& [control, align] : labels) {
        // IFdtControl and win::Window are separate bases of the control, so the way from one to
        // the other is a dynamic_cast, which looks at the whole object.
        const HWND window = dynamic_cast<win::Window*>(control)->Hwnd();
        const auto ownFont = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        for (const std::wstring label : {L"Answers on the bus", L"FT-101: Feed water flow", L"Last event",
                                         L"Feed water flow: answers on the bus"}) {
            control->SetLabel(label);
            // The label is set once for both fonts. A width measured for the first font and kept
            // would show up in the second round as a cut or misplaced text.
            for (const HFONT font : {ownFont, wider.Get()}) {
                SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
                // Aligning comes after WM_SETFONT, so the control can measure the text in the font
                // it will be drawn with.
                align();
                RECT client{};
                GetClientRect(window, &client);
                const auto [left, right] = ShownDarkColumns(window, 20);
                // The right column belongs to the ink, so the last one allowed is client.right -
                // 1. With the next check, a client 209 wide accepts an end from 202 to 208.
                EXPECT_LT(right, client.right)
                    << control->GetTypeName() << ": past the right edge: " << label;
                EXPECT_GT(right, client.right - 8)
                    << control->GetTypeName() << ": not at the right: " << label;
                // As many columns as the freely drawn text has means that no letter is cut at
                // either end.
                EXPECT_EQ(right - left + 1, InkWidth(font, label))
                    << control->GetTypeName() << ": only in part: " << label;
            }
        }
        // The second font is deleted when this test ends, but the window lives until the page
        // goes. It must not be left with the handle of a deleted font.
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(ownFont), FALSE);
    }
}

// The label is set once and only the column changes, so aligning alone has to shorten the text
// anew for each width. The pixels show the shortening, and the window's text must not.
TEST_F(DeviceControlsTest, ARightAlignedTextTooLongForItsColumnShowsItsStartAndEndsInAnEllipsis) {
    const auto column = [&](int x, int width) { return ColumnHeader(x, 740, width); };
    auto* state = Row<CQVXTextControl>(kState);
    auto* heading = Row<CQVXLabelControl>(kHeading);
    ASSERT_TRUE(state != nullptr && heading != nullptr);
    const std::wstring label = L"Feed water flow at the inlet of the second boiler: answers on the bus";
    const std::pair<IFdtControl*, std::function<void(int)>> labels[] = {
        {state, [&](int width) { state->AlignToColumns(column(350, width), column(560, 120), 740); }},
        {heading, [&](int width) { heading->AlignToColumns(column(350, width), 740); }},
    };
    for (const auto& [control, align] : labels) {
        const HWND window = dynamic_cast<win::Window*>(control)->Hwnd();
        const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        control->SetLabel(label);
        // Narrower and wider again: each width shows what fits it.
        for (const int width : {120, 200, 120}) {
            align(width);
            const auto [left, right] = ShownDarkColumns(window, 20);
            // A right-aligned text that overflows loses its beginning on the left, and its ink
            // then runs up to or over column 0.
            EXPECT_GT(left, 0) << control->GetTypeName() << ": its start is cut at " << width;
            EXPECT_LT(right, width) << control->GetTypeName() << ": past the right edge at " << width;
            // The shortened text still ends at the right: at a width of 120 its last dark column
            // is between 113 and 119.
            EXPECT_GT(right, width - 8) << control->GetTypeName() << ": not at the right at " << width;
            // Less ink than the whole text needs proves that something was left out, since a text
            // drawn in full would be wider.
            EXPECT_LT(right - left + 1, InkWidth(font, label));
        }
        // The window keeps the whole text; only its picture is shortened.
        EXPECT_EQ(TextOf(window), label);
    }
}

TEST_F(DeviceControlsTest, AValueRowsLabelTooLongForItsColumnKeepsItsStartAndEndsInAnEllipsis) {
    const auto column = [&](int x, int width) { return ColumnHeader(x, 740, width); };
    auto* serial = Row<CQVXValueControl2>(kSerial);
    auto* mode = Row<CQVXEnumControl>(kMode);
    auto* alarms = Row<CQVXBitEnumeratedControl>(kAlarms);
    ASSERT_TRUE(serial != nullptr && mode != nullptr && alarms != nullptr);
    const std::wstring label = L"Feed water flow at the inlet of the second boiler: answers on the bus";
    const HWND labelColumn = column(350, 120);
    const HWND valueColumn = column(500, 120);
    const std::pair<IFdtControl*, HWND> rows[] = {{serial, serial->GetLabelWindow()},
                                                  {mode, mode->GetLabelWindow()},
                                                  {alarms, alarms->GetLabelWindow()}};
    serial->AlignToColumns(labelColumn, valueColumn, 680);
    mode->AlignToColumns(labelColumn, valueColumn, 710);
    int y = 740;
    alarms->AlignToColumns(labelColumn, valueColumn, y);
    for (const auto& [control, window] : rows) {
        // Here the rows are aligned before the label arrives, so a label set later has to respect
        // the column as well.
        control->SetLabel(label);
        // A hidden label would leave its neighbours or the page's ground in the picture.
        ShowWindow(window, SW_SHOW);
        RECT client{};
        GetClientRect(window, &client);
        const auto [left, right] = ShownDarkColumns(window, 0);  // its icon is its neighbour
        EXPECT_GT(left, 0) << control->GetTypeName() << ": its start is cut";
        EXPECT_LT(right, client.right) << control->GetTypeName() << ": past the right edge";
        EXPECT_EQ(TextOf(window), label);
    }
}

// Draws a long text in windows tall enough for a second line and examines the ink in two bands,
// the first line's height and all that lies under it. A text that wraps would put ink into the
// lower band.
TEST_F(DeviceControlsTest, AnAlertTextOrUnitTooLongForItsPlaceShowsOneWholeLineEndingInAnEllipsis) {
    auto* voltage = Row<CQVXDiagnosisParamControl>(kVoltage);
    auto* serial = Row<CQVXValueControl2>(kSerial);
    ASSERT_TRUE(voltage != nullptr && serial != nullptr);
    const std::wstring longText =
        L"Below the lowest value the supply may have before the segment is switched off";
    // Status 2 is the low alert alone, which puts lowAlertText into the first of the two text
    // places.
    Apply(voltage, L"tag='voltage' alertStatus='2' lowAlertText='" + longText + L"'");
    Apply(serial, L"tag='serial' value='5' unit='" + longText + L"'");
    const HWND windows[] = {voltage->GetAlertTextWindow(CQVXParamRowControl::kFirst),
                            serial->GetUnitWindow()};
    for (const HWND window : windows) {
        ASSERT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(TextOf(window), longText);
        RECT client{};
        GetClientRect(window, &client);
        const HWND top = GetAncestor(window, GA_ROOT);
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        POINT origin{};
        MapWindowPoints(window, top, &origin, 1);
        const win::WindowDC screen(top);
        // The ink is one line: nothing below the first line's height, no row of it cut at the bottom edge.
        TEXTMETRICW metrics{};
        {
            const win::WindowDC own(window);
            // A DC from the system starts with the system font. The window's own font must be
            // selected, or the metrics describe another line height.
            const win::SelectObjectScope font(
                own.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
            GetTextMetricsW(own.Get(), &metrics);
        }
        // If the window were no taller than one line, the lower band would be empty for any text
        // and prove nothing.
        ASSERT_GT(client.bottom, metrics.tmHeight) << "room for a second line, which must stay empty";
        // With a line height of 16 in a window 30 high, this band is rows 0 to 15 and the next one
        // rows 16 to 29.
        const auto [inkLeft, inkRight] = DarkColumns(
            screen.Get(), RECT{origin.x, origin.y, origin.x + client.right, origin.y + metrics.tmHeight});
        EXPECT_LE(inkLeft, inkRight) << "the first line shows";
        const auto [belowLeft, belowRight] = DarkColumns(
            screen.Get(),
            RECT{origin.x, origin.y + metrics.tmHeight, origin.x + client.right, origin.y + client.bottom});
        // The crossed result of DarkColumns, left greater than right, is what an empty band gives.
        EXPECT_GT(belowLeft, belowRight) << "ink below the first line, from " << belowLeft;
    }
}

TEST_F(DeviceControlsTest, ValueFieldKeepsTheTypingAgainstArrivingDataAndSendsItUnderTheParameterId) {
    auto* serial = Row<CQVXValueControl2>(kSerial);
    ASSERT_NE(serial, nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(serial->GetLabelWindow(), GWL_STYLE) & SS_RIGHT);
    // Typing leaves the focus in the field, and that is what holds back the data applied next.
    Type(serial->GetEditWindow(), L"R7");
    Apply(serial, L"tag='serial' value='R2'");  // the user is in the field
    EXPECT_EQ(TextOf(serial->GetEditWindow()), L"R7");
    SendMessageW(serial->GetEditWindow(), WM_KEYUP, VK_RETURN, 0);
    const auto* sent = LastEvent(UIEventType::TextDataSet);
    ASSERT_NE(sent, nullptr);
    // The event carries the parameterID from kRows, not the tag 'serial' under which the row's
    // data arrive.
    EXPECT_EQ(sent->tag, L"1202");
    EXPECT_EQ(sent->value, L"R7");
    // With the focus elsewhere the same data that were held back before are now taken.
    SetFocus(other);
    Apply(serial, L"tag='serial' value='R2'");
    EXPECT_EQ(TextOf(serial->GetEditWindow()), L"R2");
}

// The cyclic refresh brings data while the refused text is still in the field: the field keeps the text, so
// it keeps the refusal too, until data replace the text or carry a verdict of their own.
TEST_F(DeviceControlsTest, ARefusedValueStaysMarkedWhileItsTextStaysInTheField) {
    auto* serial = Row<CQVXValueControl2>(kSerial);
    ASSERT_NE(serial, nullptr);
    // Takes the place of the fixture's handler and plays a model that refuses each text sent to
    // it: the error text put into the event is what the control shows as the reason.
    harness.model.onEvent = [](CUIEventBase* event) {
        if (event->GetType() == UIEventType::TextDataSet) {
            event->SetErrorText(L"Out of the measuring range");
        }
    };
    Type(serial->GetEditWindow(), L"R99");
    SendMessageW(serial->GetEditWindow(), WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(serial->GetStatus(), kStatusInvalid);
    // These data say only that the value is modified. That must not cover the refusal, because the
    // text they bring is not the one in the field.
    Apply(serial, L"tag='serial' value='R1' modified='1'");
    EXPECT_EQ(TextOf(serial->GetEditWindow()), L"R99");
    EXPECT_EQ(serial->GetStatus(), kStatusInvalid);
    EXPECT_EQ(IconOf(serial->GetStatusIconWindow()), GetLibraryIcon(LibraryIcon::Invalid));
    EXPECT_EQ(Tip(serial->GetStatusIconWindow()), L"Out of the measuring range");
    // Once the field shows the device's value again, the data's verdict counts.
    SetFocus(other);
    Apply(serial, L"tag='serial' value='R1' modified='1'");
    EXPECT_EQ(TextOf(serial->GetEditWindow()), L"R1");
    // The modified mark was held back as long as the refusal stood and shows now that the field
    // has the data's value.
    EXPECT_EQ(serial->GetStatus(), kStatusModified);
}

TEST_F(DeviceControlsTest, ValueStatusPutsValidityBeforeAvailability) {
    auto* serial = Row<CQVXValueControl2>(kSerial);
    ASSERT_NE(serial, nullptr);
    const std::wstring refuses = L"<Validator type='numericRange' min='0' max='10'/>";
    struct Case {
        const wchar_t* attributes;
        bool validated;
        int status;
        LibraryIcon icon;
        const wchar_t* tip;
    };
    // The cases run in this order on one control and build on each other: 'Changed here' is still
    // shown when the next data name no icontooltip, and an empty one brings back the standard
    // text. The ranking they show is invalid, not available, refreshing, modified, normal.
    const Case cases[] = {
        {L"value='50' available='0'", true, kStatusInvalid, LibraryIcon::Invalid,
         L"Numeric value must be within 0 and 10"},
        {L"value='5' available='0' semanticError='Refused'", true, kStatusInvalid, LibraryIcon::Invalid,
         L"Refused"},
        {L"value='5' available='0' refreshing='1'", true, kStatusNotAvailable, LibraryIcon::NotAvailable,
         L"Value is not available!"},
        {L"value='5' refreshing='1' modified='1'", false, kStatusRefreshing, LibraryIcon::Refreshing,
         L"This value is read from device periodically!"},
        {L"value='5' modified='1' icontooltip='Changed here'", false, kStatusModified, LibraryIcon::Modified,
         L"Changed here"},
        {L"value='5' modified='1'", false, kStatusModified, LibraryIcon::Modified, L"Changed here"},
        {L"value='5' modified='1' icontooltip=''", false, kStatusModified, LibraryIcon::Modified,
         L"This value is modified!"},
        {L"value='5'", false, kStatusNormal, LibraryIcon::Normal, L"<none>"},
    };
    for (const Case& c : cases) {
        // With the validator's range of 0 to 10, the value 50 is invalid even though the same data
        // call it not available.
        Apply(serial, std::wstring(L"tag='serial' ") + c.attributes, c.validated ? refuses : L"");
        EXPECT_EQ(serial->GetStatus(), c.status) << c.attributes;
        EXPECT_EQ(IconOf(serial->GetStatusIconWindow()), GetLibraryIcon(c.icon)) << c.attributes;
        EXPECT_EQ(Tip(serial->GetStatusIconWindow()), c.tip) << c.attributes;
    }
    // Enabled or not, a value's edit stays as it is; a malformed attribute ends the data there.
    Apply(serial, L"tag='serial' value='6' enabled='0'");
    EXPECT_FALSE(GetWindowLongPtrW(serial->GetEditWindow(), GWL_STYLE) & ES_READONLY);
    // The value comes before the malformed attribute takes effect, so 7 is shown, while the
    // modified mark is never reached.
    Apply(serial, L"tag='serial' value='7' visible='maybe' modified='1'");
    EXPECT_EQ(TextOf(serial->GetEditWindow()), L"7");
    EXPECT_EQ(serial->GetStatus(), kStatusNormal);  // the status step did not run
}

// The status is a sum of bits: 1 is PreLow, 2 Low, 4 PreHigh and 8 High. Each step applies a
// status that differs from the one before, because an unchanged status leaves icons and texts
// alone. Changing the order of the steps can therefore change what they show.
TEST_F(DeviceControlsTest, AlertIconsAndTextsFollowTheSidesOfADifferentAlertStatus) {
    auto* voltage = Row<CQVXDiagnosisParamControl>(kVoltage);
    ASSERT_NE(voltage, nullptr);
    const HWND icon1 = voltage->GetAlertIconWindow(CQVXParamRowControl::kFirst);
    const HWND icon2 = voltage->GetAlertIconWindow(CQVXParamRowControl::kSecond);
    const HWND text1 = voltage->GetAlertTextWindow(CQVXParamRowControl::kFirst);
    const HWND text2 = voltage->GetAlertTextWindow(CQVXParamRowControl::kSecond);
    const std::wstring row =
        L"tag='voltage' lowAlertText='Too low' highAlertText='Too high' "
        L"tooltipKeyForPreLowAlert='TIP_PRELOW' "
        L"tooltipKeyForLowAlert='TIP_LOW' tooltipKeyForPreHighAlert='TIP_PREHIGH' "
        L"tooltipKeyForHighAlert='TIP_HIGH' ";

    // 10 is 2 + 8: both sides have an alert, the low one in the first place and the high one in
    // the second.
    Apply(voltage, row + L"alertStatus='10'");  // Low and High
    EXPECT_EQ(voltage->GetStatus(), kStatusAlert);
    // The library has no icon to compare with here, so the handle seen now serves as the measure
    // for the later steps.
    const HICON alert = IconOf(icon1);
    EXPECT_NE(alert, GetLibraryIcon(LibraryIcon::Normal));
    EXPECT_EQ(IconOf(icon2), alert);
    EXPECT_EQ(Tip(icon1), L"Below the alert limit");
    EXPECT_EQ(Tip(icon2), L"Above the alert limit");
    EXPECT_EQ(TextOf(text1), L"Too low");
    EXPECT_EQ(TextOf(text2), L"Too high");

    Apply(voltage, row + L"alertStatus='8'");  // High alone takes the first place
    EXPECT_EQ(IconOf(icon1), alert);
    EXPECT_EQ(Tip(icon1), L"Above the alert limit");
    EXPECT_EQ(IconOf(icon2), GetLibraryIcon(LibraryIcon::Normal));
    EXPECT_EQ(Tip(icon2), L"<none>");
    EXPECT_EQ(TextOf(text1), L"Too high");
    EXPECT_EQ(TextOf(text2), L"");

    // 3 is 1 + 2, pre-alert and alert on the low side together. One icon stands for the side, and
    // it is the alert's.
    Apply(voltage, row + L"alertStatus='3'");  // the alert bit wins within a side
    EXPECT_EQ(IconOf(icon1), alert);
    EXPECT_EQ(Tip(icon1), L"Below the alert limit");

    // 5 is 1 + 4, a pre-alert on each side without an alert, so the row's status drops to
    // pre-alert.
    Apply(voltage, row + L"alertStatus='5'");  // PreLow and PreHigh
    EXPECT_EQ(voltage->GetStatus(), kStatusPreAlert);
    const HICON preAlert = IconOf(icon1);
    EXPECT_NE(preAlert, alert);
    EXPECT_NE(preAlert, GetLibraryIcon(LibraryIcon::Normal));
    EXPECT_EQ(Tip(icon2), L"Above the pre-alert limit");

    // The same status again changes neither icons nor texts, whatever texts come with it.
    Apply(voltage, L"tag='voltage' alertStatus='5' lowAlertText='Other' highAlertText='Other'");
    EXPECT_EQ(TextOf(text1), L"Too low");
    EXPECT_EQ(Tip(icon2), L"Above the pre-alert limit");

    // A row that names no keys shows its alert icons without tips.
    Apply(voltage, L"tag='voltage' alertStatus='10'");
    EXPECT_EQ(IconOf(icon1), alert);
    EXPECT_EQ(Tip(icon1), L"<none>");
    EXPECT_EQ(Tip(icon2), L"<none>");

    // A row without an alert status stops before its value.
    EXPECT_ANY_THROW(Apply(voltage, L"tag='voltage' value='99'"));
    EXPECT_NE(TextOf(voltage->GetEditWindow()), L"99");
}

TEST_F(DeviceControlsTest, AnAddressShowsInHexadecimalAndLeavesTypingAlone) {
    auto* address = Row<CQVXParamControl>(kAddress);
    ASSERT_NE(address, nullptr);
    const std::wstring row = L"tag='address' alertStatus='0' value='26'";
    // The flag is set before the data are applied, because the field and its unit are written when
    // data arrive.
    HexDisplay = true;
    Apply(address, row);
    // 26 is 1 * 16 + 10, hence 0x1a.
    EXPECT_EQ(TextOf(address->GetEditWindow()), L"0x1a");
    EXPECT_EQ(TextOf(address->GetUnitWindow()), L"hex");
    HexDisplay = false;
    Apply(address, row);
    EXPECT_EQ(TextOf(address->GetEditWindow()), L"26");
    EXPECT_EQ(TextOf(address->GetUnitWindow()), L"dec");

    // Refreshes while the user types a hexadecimal address keep what is typed, as in every value field.
    HexDisplay = true;
    // "0x2" stands for an address half typed. Writing 27 as 0x1b over it would take the user's
    // input away.
    Type(address->GetEditWindow(), L"0x2");
    Apply(address, L"tag='address' alertStatus='0' value='27'");
    EXPECT_EQ(TextOf(address->GetEditWindow()), L"0x2");
    EXPECT_EQ(TextOf(address->GetUnitWindow()), L"hex");
    // Leaving the field sends its text, here without the Return key.
    SetFocus(other);
    ASSERT_NE(LastEvent(UIEventType::TextDataSet), nullptr);
    // The text goes out as typed, with its prefix and not turned into a decimal number.
    EXPECT_EQ(LastEvent(UIEventType::TextDataSet)->value, L"0x2");
    Apply(address, L"tag='address' alertStatus='0' value='0'");
    // Zero is shown without the prefix, although hexadecimal display is still on.
    EXPECT_EQ(TextOf(address->GetEditWindow()), L"0");
}

TEST_F(DeviceControlsTest, TextIconShowsTheAlertStateWithTheKeyOfItsSide) {
    auto* state = Row<CQVXTextControl>(kState);
    ASSERT_NE(state, nullptr);
    const HWND icon = state->GetIconWindow();
    const std::wstring keys =
        L"tag='state' tooltipKeyForPreLowAlert='TIP_PRELOW' tooltipKeyForLowAlert='TIP_LOW' "
        L"tooltipKeyForPreHighAlert='TIP_PREHIGH' tooltipKeyForHighAlert='TIP_HIGH' ";
    struct Case {
        const wchar_t* attributes;
        int status;
        const wchar_t* tip;  // null: the normal icon without a tip
    };
    // 6 is Low (2) and PreHigh (4): the alert outranks the pre-alert of the other side, so the low
    // key gives the tip. skipAlarmIcon='0' keeps the icon, while an empty value takes icon and tip
    // away and leaves the status at alert.
    const Case cases[] = {
        {L"alertStatus='6'", kStatusAlert, L"Below the alert limit"},
        {L"alertStatus='8'", kStatusAlert, L"Above the alert limit"},
        {L"alertStatus='4'", kStatusPreAlert, L"Above the pre-alert limit"},
        {L"alertStatus='1'", kStatusPreAlert, L"Below the pre-alert limit"},
        {L"alertStatus='2' skipAlarmIcon='0'", kStatusAlert, L"Below the alert limit"},
        {L"alertStatus='2' skipAlarmIcon=''", kStatusAlert, nullptr},
        {L"alertStatus='0'", kStatusNormal, nullptr},
    };
    for (const Case& c : cases) {
        Apply(state, keys + c.attributes);
        EXPECT_EQ(state->GetStatus(), c.status) << c.attributes;
        // The icons for alert and pre-alert are checked only as being different from the normal
        // one; the status tells the two apart.
        if (c.tip == nullptr) {
            EXPECT_EQ(IconOf(icon), GetLibraryIcon(LibraryIcon::Normal)) << c.attributes;
            EXPECT_EQ(Tip(icon), L"<none>") << c.attributes;
        } else {
            EXPECT_NE(IconOf(icon), GetLibraryIcon(LibraryIcon::Normal)) << c.attributes;
            EXPECT_EQ(Tip(icon), c.tip) << c.attributes;
        }
    }
    // The keys came with the data before this and are not remembered, so the icon changes but has
    // no tip.
    Apply(state, L"tag='state' alertStatus='8'");
    EXPECT_NE(IconOf(icon), GetLibraryIcon(LibraryIcon::Normal));
    EXPECT_EQ(Tip(icon), L"<none>") << "a row that names no key shows no tip";
    // Brings back an alert icon first, so that the next step has something to leave unchanged.
    Apply(state, keys + L"alertStatus='2'");
    const HICON shown = IconOf(icon);
    Apply(state, keys + L"alertStatus='16'");  // the failure bit alone leaves the icon
    // Status and icon part ways here: the status becomes normal while the icon of the last alert
    // stays.
    EXPECT_EQ(state->GetStatus(), kStatusNormal);
    EXPECT_EQ(IconOf(icon), shown);

    // The word 'false' does not hide the control; the '0' in the next data does, and it hides the
    // icon along with the text.
    Apply(state, keys + L"alertStatus='0' visible='false'");
    EXPECT_TRUE(IsWindowVisible(state->Hwnd()));
    Apply(state, keys + L"alertStatus='0' visible='0' label='Hidden'");
    EXPECT_FALSE(IsWindowVisible(state->Hwnd()));
    EXPECT_FALSE(IsWindowVisible(icon));
    // The exception comes after the label has been taken over. The window is hidden by now, but
    // its text can still be read.
    EXPECT_ANY_THROW(Apply(state, L"tag='state' label='No status'"));
    EXPECT_EQ(TextOf(state->Hwnd()), L"No status");  // what came before the status stays
}

TEST_F(DeviceControlsTest, ButtonRaisesItsActionWhenTheDataTheDeviceAndTheUserAllowIt) {
    auto* restart = Row<CQVXButtonControl>(kRestart);
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(TextOf(restart->Hwnd()), L"Restart");
    restart->ApplyEditState(true, true);
    EXPECT_TRUE(IsWindowEnabled(restart->Hwnd()));
    // One refusal is enough to disable the button, even when the other argument allows it.
    restart->ApplyEditState(false, true);
    EXPECT_FALSE(IsWindowEnabled(restart->Hwnd()));
    // The data's own enabled='0' outranks an edit state that allows everything.
    Apply(restart, L"tag='restart' parameterID='104' enabled='0'");
    restart->ApplyEditState(true, true);
    EXPECT_FALSE(IsWindowEnabled(restart->Hwnd()));

    Apply(restart, L"tag='restart' parameterID='104'");
    // This is the message a click sends to the parent. Its control id is 0, so the page has to
    // find the button by the window handle.
    SendMessageW(page->Hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(restart->Hwnd()));
    ASSERT_NE(LastEvent(UIEventType::Action), nullptr);
    EXPECT_EQ(LastEvent(UIEventType::Action)->id, 104);
    EXPECT_EQ(LastEvent(UIEventType::Action)->tag, L"restart");
    Apply(restart, L"parameterID='105'");  // no tag: an empty one, not the earlier
    SendMessageW(page->Hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(restart->Hwnd()));
    EXPECT_EQ(LastEvent(UIEventType::Action)->id, 105);
    EXPECT_EQ(LastEvent(UIEventType::Action)->tag, L"");

    // A label shows what the factory gave it, whatever its data say.
    auto* heading = Row<CQVXLabelControl>(kHeading);
    ASSERT_NE(heading, nullptr);
    // Unlike the other rows, a heading ignores both the new label and visible='0'.
    Apply(heading, L"tag='heading' label='Other' visible='0'");
    EXPECT_EQ(TextOf(heading->Hwnd()), L"Power supply");
    EXPECT_TRUE(IsWindowVisible(heading->Hwnd()));
}

// A button has its window text itself shortened, unlike the labels, whose windows keep the whole
// text. The control must therefore remember the full label to restore it when the button grows.
TEST_F(DeviceControlsTest, AButtonLabelLongerThanItsButtonEndsInAnEllipsisUntilTheButtonIsWideEnough) {
    auto* restart = Row<CQVXButtonControl>(kRestart);
    ASSERT_NE(restart, nullptr);
    const std::wstring label = L"Restart the power conditioner of this segment";
    const auto column = [&](int width) {
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 400, width, 24, page->Hwnd(), nullptr,
                               nullptr, nullptr);
    };
    // The button is narrow before the label arrives, so applying the data has to do the
    // shortening.
    restart->AlignToColumns(nullptr, column(90), 400);
    Apply(restart, L"tag='restart' parameterID='104' label='" + label + L"'");
    const std::wstring cut = TextOf(restart->Hwnd());
    // Without its three dots the text must be a beginning of the label: "Restart the..." would
    // pass as "Restart the". The test for the dots comes first, so the subtraction of 3 cannot go
    // below zero.
    EXPECT_TRUE(cut.ends_with(L"...") && label.starts_with(cut.substr(0, cut.size() - 3)))
        << testing::PrintToString(cut);
    // No new data come with the wider column; aligning alone brings back the full label.
    restart->AlignToColumns(nullptr, column(600), 400);
    EXPECT_EQ(TextOf(restart->Hwnd()), label);
}

TEST_F(DeviceControlsTest, EnumerationSendsTheChosenEntryUnderTheParameterId) {
    auto* mode = Row<CQVXEnumControl>(kMode);
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(IsWindowVisible(mode->GetListWindow()));
    // The value 'auto' is the tag of the first choice, so entry 0 is selected.
    EXPECT_EQ(SendMessageW(mode->GetListWindow(), CB_GETCURSEL, 0, 0), 0);
    // CB_SETCURSEL changes the selection without telling the parent. The notification a user's
    // choice would cause has to be sent by hand.
    SendMessageW(mode->GetListWindow(), CB_SETCURSEL, 1, 0);
    SendMessageW(page->Hwnd(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(mode->GetListWindow()));
    ASSERT_EQ(comboEvents.size(), 1u);
    // The event's tag is the row's parameterID, while the choice is named by its own tag and not
    // by its caption.
    EXPECT_EQ(comboEvents[0].tag, L"260");
    EXPECT_EQ(comboEvents[0].choice, L"manual");
    EXPECT_EQ(comboEvents[0].index, 1);

    const std::wstring choices =
        L"<ChoiceCollection><Choice caption='Automatic' tag='auto'/><Choice caption='Manual' tag='manual'/>"
        L"</ChoiceCollection>";
    Apply(mode, L"tag='mode' value='auto' modified='1' icontooltip='Set here'", choices);
    EXPECT_EQ(Tip(mode->GetStatusIconWindow()), L"Set here");
    // Data without an icontooltip keep the earlier one, and the empty attribute below clears it,
    // as in the value rows.
    Apply(mode, L"tag='mode' value='auto' modified='1'", choices);
    EXPECT_EQ(Tip(mode->GetStatusIconWindow()), L"Set here");
    Apply(mode, L"tag='mode' value='auto' modified='1' icontooltip=''", choices);
    EXPECT_EQ(Tip(mode->GetStatusIconWindow()), L"This value is modified!");
    Apply(mode, L"tag='mode' value='auto' visible='0'", choices);
    EXPECT_FALSE(IsWindowVisible(mode->GetListWindow()));
}

TEST_F(DeviceControlsTest, BitBoxesFollowTheValueAndTheValidatorJudgesTheUnsignedNumberSent) {
    auto* alarms = Row<CQVXBitEnumeratedControl>(kAlarms);
    ASSERT_NE(alarms, nullptr);
    ASSERT_EQ(alarms->GetBoxCount(), 2u);
    const HWND low = alarms->GetBoxWindow(0);
    const HWND both = alarms->GetBoxWindow(1);
    // The value 6 has bits 2 and 4. The first box stands for mask 2, the second for mask 6, and a
    // box is checked when all bits of its mask are set.
    EXPECT_EQ(SendMessageW(low, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(both, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Tip(both), L"Both bits");
    EXPECT_EQ(Tip(low), L"<none>");

    // BM_SETCHECK raises no click, so the notification follows separately and the control reads
    // the new state of the box.
    SendMessageW(low, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(page->Hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(low));
    ASSERT_EQ(bitEvents.size(), 1u);
    EXPECT_EQ(bitEvents[0].tag, L"107");
    // Clearing mask 2 from 6 leaves 4.
    EXPECT_EQ(bitEvents[0].value, 4);
    EXPECT_EQ(SendMessageW(both, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // its mask lost a bit too

    // Not available keeps showing the value.
    Apply(alarms, L"tag='alarms' available='0' value='6'");
    EXPECT_EQ(alarms->GetStatus(), kStatusNotAvailable);
    EXPECT_EQ(SendMessageW(both, BM_GETCHECK, 0, 0), BST_CHECKED);

    // Above 2^31 the value is still the positive number the device gets, and the validator says so.
    Apply(alarms, L"tag='alarms' value='2147483648'",
          L"<Validator type='numericRange' min='0' max='3000000000'/>");
    // 2147483648 has neither bit of the two masks, so checking the first box adds 2.
    SendMessageW(low, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(page->Hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(low));
    ASSERT_EQ(bitEvents.size(), 2u);
    // The event holds an int, in which this number reads as -2147483646. The cast gives back
    // 2147483650.
    EXPECT_EQ(static_cast<unsigned>(bitEvents[1].value), 2147483650u);
    // Read as a signed number it would fall below the validator's minimum of 0; as an unsigned one
    // it lies within 3000000000.
    EXPECT_TRUE(bitEvents[1].valid);
    // The earlier available='0' is gone as well: data that do not name it make the row available
    // again.
    EXPECT_EQ(alarms->GetStatus(), kStatusNormal);
}

}  // namespace
