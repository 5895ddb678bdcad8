/*
 * Fills diagnosis, parameter and resource pages with view data through a PageHarness and checks
 * where their controls land and how they react. Row positions are not written as fixed
 * coordinates: the tests measure the page's own header items, such as the label column, and derive
 * the expected rows from their edges and height. Rows are looked up by control ids, which start at
 * 10001 and follow the order of the elements in the document. Other tests change the alert status,
 * the self-test data or the edit permission and look at icons, colours, visibility and window
 * styles.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "ModuleIconIds.h"
#include "diagnosis/controls/CQVXBitEnumeratedControl.h"
#include "diagnosis/controls/CQVXButtonControl.h"
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXEnumControl.h"
#include "diagnosis/controls/CQVXLabelControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/controls/CQVXTextControl.h"
#include "diagnosis/controls/CQVXValueControl2.h"
#include "diagnosis/pages/CDeviceSTBDiagnosisPage.h"
#include "diagnosis/pages/CDeviceSTBParamPage.h"
#include "diagnosis/pages/CResourcePage.h"
#include "diagnosis/pages/CSegmentDiagnosisPage.h"
#include "diagnosis/pages/CSegmentParamPage.h"
#include "diagnosis/views/ViewIds.h"
#include "platform/core/Module.h"
#include "platform/win/Handles.h"
#include "tests/diagnosis/PageHarness.h"
#include "tests/diagnosis/PageLayoutCheck.h"
#include "tests/diagnosis/ViewDataDocuments.h"
#include "tests/support/WindowImage.h"

namespace {

using namespace device_testing;

RECT RectOf(HWND window) {
    return testing_support::RectInParent(window);
}

// Rendered at the same size as in PixelsOfModuleIcon, so the two vectors can be compared. An icon
// is thus recognised by its picture, whatever its handle.
std::vector<DWORD> PixelsOf(HICON icon) {
    return testing_support::IconPixels(icon, CCommonPageCore::kLargeIconSize);
}

std::vector<DWORD> PixelsOfModuleIcon(int id) {
    return testing_support::ModuleIconPixels(id, CCommonPageCore::kLargeIconSize);
}

// The text colour a static of the page is drawn in.
COLORREF TextColourOf(HWND page, HWND item) {
    // Asks the page directly instead of waiting for a paint: the handler sets its colour in the
    // memory DC, where it is read back. If the handler sets none, the result is the DC's default,
    // black.
    const HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(page, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(item));
    const COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
}

// nMax itself belongs to the range, hence the + 1: an nMax of 299 means 300 pixels of content.
int ContentHeight(HWND window) {
    SCROLLINFO info{sizeof info, SIF_RANGE};
    GetScrollInfo(window, SB_VERT, &info);
    return info.nMax + 1;
}
int ContentWidth(HWND window) {
    SCROLLINFO info{sizeof info, SIF_RANGE};
    GetScrollInfo(window, SB_HORZ, &info);
    return info.nMax + 1;
}

class CommonPagesTest : public ::testing::Test {
protected:
    // Gives null when the id is missing or belongs to a control of another type. The failed EXPECT
    // does not end the test, so a caller has to assert the pointer before using it.
    template <class Control>
    Control* Row(CApplicationViewCore& page, int id) {
        auto* control = dynamic_cast<Control*>(page.FindControl(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    PageHarness harness;
};

// Follows four rows down the segment page. Each expected position builds on the space taken by the
// rows above it, so a change in one row's height shifts the expectations for the later ones.
TEST_F(CommonPagesTest, RowsStartBelowTheLabelColumnAndEachTakesItsShare) {
    auto page = harness.MakePage<CSegmentParamPage>(1);
    ASSERT_TRUE(harness.Fill(*page, kPageSegmentParam, SegmentParameterData(1)));
    const RECT label = RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_LABEL_COLUMN));
    const int h = label.bottom - label.top;
    const int first = label.bottom + 40;
    auto* voltage = Row<CQVXParamControl>(*page, 10001);
    auto* address = Row<CQVXParamControl>(*page, 10002);
    auto* current = Row<CQVXParamControl>(*page, 10003);
    auto* transmissions = Row<CQVXParamControl>(*page, 10004);
    ASSERT_TRUE(voltage && address && current && transmissions);
    EXPECT_EQ(RectOf(voltage->GetEditWindow()).top, first);
    EXPECT_EQ(RectOf(voltage->GetPreLowField()->GetEditWindow()).top, first);
    EXPECT_EQ(RectOf(voltage->GetPreHighField()->GetEditWindow()).top, first + h + 1);  // the high side below
    EXPECT_EQ(RectOf(voltage->GetHighField()->GetEditWindow()).left,
              RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_ALERT_LIMIT_COLUMN)).left);
    // Voltage takes two lines, one of h + 1 for the low side and one of h + 2 for the high side.
    // With h = 13 the second row starts 29 below the first.
    const int second = first + (h + 1) + (h + 2);
    EXPECT_EQ(RectOf(address->GetEditWindow()).top, second);
    EXPECT_EQ(RectOf(current->GetEditWindow()).top, second + h + 1);
    // Without reset below the button sits on its row, in the reset column, unless the row's alert icon and
    // text are there: then it takes the line below them, and the next row follows it.
    const int resetColumn = RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_RESET_COLUMN)).left;
    const RECT currentReset = RectOf(current->GetResetButton());
    // The row itself starts at second + h + 1 and its button one line lower, so the next row can
    // only begin at second + 3 * (h + 1).
    EXPECT_EQ(currentReset.top, second + 2 * (h + 1));
    EXPECT_EQ(currentReset.left, resetColumn);
    RECT common{};
    for (const HWND alert : {current->GetAlertIconWindow(CQVXParamRowControl::kFirst),
                             current->GetAlertTextWindow(CQVXParamRowControl::kFirst)}) {
        const RECT shown = RectOf(alert);
        // IntersectRect returns zero when the rectangles share no area, so this holds when the
        // button covers neither alert window.
        EXPECT_FALSE(IntersectRect(&common, &currentReset, &shown));
    }
    EXPECT_EQ(RectOf(transmissions->GetEditWindow()).top, second + 3 * (h + 1));
    const RECT reset = RectOf(transmissions->GetResetButton());
    EXPECT_EQ(reset.top, second + 3 * (h + 1));
    EXPECT_EQ(reset.left, resetColumn);
    // The last row takes one more line, and a margin of 15 follows. With h = 13 the content ends 4
    // * 14 + 15 = 71 below second.
    EXPECT_EQ(ContentHeight(page->Hwnd()), second + 4 * (h + 1) + 15);
    EXPECT_EQ(ContentWidth(page->Hwnd()),
              RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_HOLD_POSITION)).right + 15);
}

TEST_F(CommonPagesTest, ResetBelowGivesEachParameterARowForItsButton) {
    auto page = harness.MakePage<CDeviceSTBParamPage>(1, 1);
    ASSERT_TRUE(harness.Fill(*page, kPageDeviceParam,
                             LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXParamControl' tag='a' alertMode='0' isaddress='0' istag='1' reset='1' columnTitle='0' alertStatus='0'/>
<ControlData controlType='QVXParamControl' tag='b' alertMode='0' isaddress='0' istag='1' reset='1' columnTitle='0' alertStatus='0'/>
<ControlData controlType='QVXParamControl' tag='c' alertMode='0' isaddress='0' istag='1' reset='1' columnTitle='0' alertStatus='0'/>
</ViewData>)"));
    const RECT value = RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_VALUE_COLUMN));
    const int h = value.bottom - value.top;
    // Zero stands for no row yet, since the first row has no predecessor to measure its distance
    // from.
    int previous = 0;
    for (int id = 10001; id <= 10003; ++id) {
        auto* row = Row<CQVXParamControl>(*page, id);
        ASSERT_NE(row, nullptr);
        const RECT edit = RectOf(row->GetEditWindow());
        const RECT reset = RectOf(row->GetResetButton());
        // With h = 13 the button starts 15 below its edit field and the next edit field 29 below
        // this one, which leaves a line of 14, or h + 1, for the button.
        EXPECT_EQ(reset.top, edit.top + h + 2) << id;
        EXPECT_EQ(reset.left, value.left) << id;
        EXPECT_EQ(reset.right - reset.left, value.right - value.left) << id;
        if (previous != 0) {
            EXPECT_EQ(edit.top - previous, 2 * h + 3) << id;  // equal spacing
        }
        previous = edit.top;
    }
    EXPECT_EQ(GetDlgItem(page->Hwnd(), IDC_PAGE_MONITOR_SEGMENT), nullptr);
}

TEST_F(CommonPagesTest, TheLargeIconAndTheTitleColourFollowTheAlertStatus) {
    auto page = harness.MakePage<CDeviceSTBDiagnosisPage>(1, 1);
    const HWND icon = GetDlgItem(page->Hwnd(), IDC_PAGE_STATUS_ICON);
    const HWND title = GetDlgItem(page->Hwnd(), IDC_PAGE_TITLE);
    EXPECT_EQ(IconOf(icon), nullptr);  // nothing before the first refresh
    struct Case {
        int alertStatus;
        int icon;
        COLORREF title;
    };
    // A status is read as bits with a ranking: 0x12 holds the 0x10 that alone gives the failure
    // icon and also 0x02, and the alert icon wins. Of these cases only 0 gives the title the clear
    // colour.
    const Case cases[] = {
        {0x0E, IDI_MODULE_ALERT, GetSysColor(COLOR_WINDOWTEXT)},
        {0x05, IDI_MODULE_PRE_ALERT, GetSysColor(COLOR_WINDOWTEXT)},
        {0x10, IDI_MODULE_FAILURE, GetSysColor(COLOR_WINDOWTEXT)},
        {0x12, IDI_MODULE_ALERT, GetSysColor(COLOR_WINDOWTEXT)},
        {0, IDI_MODULE_NORMAL, CCommonPageCore::kClearTitleColour},
    };
    // Starts with the clear colour, which the title has before the first refresh. The first case
    // changes it, the next three keep the window text colour and the last changes it back, so a
    // repaint is expected in the first and the last case.
    COLORREF shown = CCommonPageCore::kClearTitleColour;
    for (const Case& c : cases) {
        // Removes what earlier calls left, so an update region found below comes from this
        // refresh.
        ValidateRect(title, nullptr);
        page->SetAlertStatus(c.alertStatus);
        page->RefreshStatus(0);
        EXPECT_EQ(PixelsOf(IconOf(icon)), PixelsOfModuleIcon(c.icon)) << c.alertStatus;
        EXPECT_EQ(TextColourOf(page->Hwnd(), title), c.title) << c.alertStatus;
        // The title is painted again exactly when its colour changes.
        EXPECT_EQ(GetUpdateRect(title, nullptr, FALSE) != FALSE, c.title != shown) << c.alertStatus;
        shown = c.title;
    }
    // The segment parameter page shows the normal icon from the start.
    auto segment = harness.MakePage<CSegmentParamPage>(1);
    EXPECT_EQ(PixelsOf(IconOf(GetDlgItem(segment->Hwnd(), IDC_PAGE_STATUS_ICON))),
              PixelsOfModuleIcon(IDI_MODULE_NORMAL));
}

TEST_F(CommonPagesTest, TheMonitorSettingsOfTheFirstViewDataCount) {
    struct Case {
        const wchar_t* attributes;
        bool shown;
        bool checked;
    };
    // A number other than 0 shows the box, as the 2 does; a missing or unreadable one counts as 0.
    // The check mark is set independently, even while the box stays hidden.
    const Case cases[] = {
        {L"", false, false},
        {L"showmonitoronly='0' monitoronlychecked='1'", false, true},
        {L"showmonitoronly='2'", true, false},
        {L"showmonitoronly='abc' monitoronlychecked='1'", false, true},
    };
    for (const Case& c : cases) {
        // Each case needs a new page, because a page takes these settings once and ignores them in
        // later documents.
        auto page = harness.MakePage<CSegmentParamPage>(1);
        const HWND box = GetDlgItem(page->Hwnd(), IDC_PAGE_MONITOR_SEGMENT);
        EXPECT_FALSE(IsWindowVisible(box));
        EXPECT_TRUE(page->InitFromViewData(std::wstring(L"<ViewData ") + c.attributes + L"/>"));
        EXPECT_EQ(IsWindowVisible(box) != FALSE, c.shown) << c.attributes;
        EXPECT_EQ(IsDlgButtonChecked(page->Hwnd(), IDC_PAGE_MONITOR_SEGMENT) == BST_CHECKED, c.checked)
            << c.attributes;
        // Only the first document counts.
        EXPECT_TRUE(page->InitFromViewData(L"<ViewData showmonitoronly='1' monitoronlychecked='0'/>"));
        EXPECT_EQ(IsWindowVisible(box) != FALSE, c.shown) << c.attributes;
        EXPECT_EQ(page->IsMonitorOnlyChecked(), c.checked) << c.attributes;
    }
    auto page = harness.MakePage<CSegmentParamPage>(1);
    // A document without ViewData is refused and does not count as the first one, so the next
    // document can still turn the box on.
    EXPECT_FALSE(page->InitFromViewData(L"<Other showmonitoronly='1'/>"));
    EXPECT_TRUE(page->InitFromViewData(L"<ViewData showmonitoronly='1'/>"));
    EXPECT_TRUE(page->ShowsMonitorOnlyBox());
}

TEST_F(CommonPagesTest, FailedSelfTestsReplaceTheLargeIconAndAreListedInRed) {
    auto page = harness.MakePage<CDeviceSTBDiagnosisPage>(kBlockTransducer, 0);
    const std::wstring three =
        L"<FailedTest result='RAM check'/><FailedTest result='Supply'/><FailedTest result='Watchdog'/>";
    harness.Fill(*page, kPageTransducerBlockDiagnosis, DeviceDiagnosisData(kBlockTransducer, 0, three));
    const HWND text = page->GetFailedTestTextWindow();
    const HWND statusIcon = GetDlgItem(page->Hwnd(), IDC_PAGE_STATUS_ICON);
    EXPECT_EQ(TextOf(text), L"RAM check\r\nSupply\r\nWatchdog");
    const RECT hold = RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_HOLD_POSITION));
    // One line for each failed test, as high as the hold position item: three tests and a height
    // of 13 give 39.
    EXPECT_EQ(RectOf(text).bottom - RectOf(text).top, 3 * (hold.bottom - hold.top));
    EXPECT_TRUE(IsWindowVisible(text));
    EXPECT_TRUE(IsWindowVisible(page->GetFailureIconWindow()));
    EXPECT_TRUE(IsWindowVisible(page->GetFailedTestIconWindow()));
    EXPECT_FALSE(IsWindowVisible(statusIcon));
    // The failure icon takes the exact place of the status icon, which is why the two must not be
    // visible together.
    EXPECT_EQ(RectOf(page->GetFailureIconWindow()).left, RectOf(statusIcon).left);
    EXPECT_EQ(RectOf(page->GetFailureIconWindow()).top, RectOf(statusIcon).top);
    EXPECT_EQ(TextColourOf(page->Hwnd(), text), RGB(0xFF, 0, 0));
    EXPECT_GT(RectOf(text).top, RectOf(Row<CQVXTextControl>(*page, 10002)->Hwnd()).bottom);

    // A document that does not read leaves the list; one without failures hides it.
    page->ApplyViewData(
        L"<ViewData alertStatus='0'><SelfTestData alertStatus='1'><FailedTest/>"
        L"</SelfTestData></ViewData>");
    // The FailedTest in that document has no result attribute. The document is therefore rejected
    // as a whole, and the earlier list stays up.
    EXPECT_EQ(TextOf(text), L"RAM check\r\nSupply\r\nWatchdog");
    page->ApplyViewData(L"<ViewData alertStatus='0'><SelfTestData alertStatus='2'>" + three +
                        L"</SelfTestData></ViewData>");
    // The same three tests stand in this document, but its SelfTestData has alertStatus 2, so they
    // are not listed: the status decides, not the presence of the elements.
    EXPECT_EQ(page->GetFailedTests(), L"");
    EXPECT_FALSE(IsWindowVisible(text));
    EXPECT_TRUE(IsWindowVisible(statusIcon));

    // Other blocks have no self-test windows and ignore the self-test data.
    auto device = harness.MakePage<CDeviceSTBDiagnosisPage>(1, 1);
    harness.Fill(*device, kPageDeviceDiagnosis, DeviceDiagnosisData(kBlockTransducer, 0, three));
    EXPECT_EQ(device->GetFailedTestTextWindow(), nullptr);
    EXPECT_EQ(device->GetFailedTests(), L"");
}

TEST_F(CommonPagesTest, TheEditPermissionReachesParameterRowsAndButtons) {
    auto page = harness.MakePage<CDeviceSTBParamPage>(1, 1);
    ASSERT_TRUE(harness.Fill(*page, kPageDeviceParam,
                             LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXParamControl' tag='a' alertMode='2' isaddress='0' istag='1' reset='1' columnTitle='0' alertStatus='0'/>
<ControlData controlType='QVXParamControl' tag='b' alertMode='0' isaddress='0' istag='0' reset='0' columnTitle='0' alertStatus='0'/>
<ControlData controlType='QVXButtonControl' tag='c' label='Go'/>
</ViewData>)"));
    // A row with istag 1 and limit fields, a row with istag 0 and a plain button: the three
    // respond differently to the same state, so each is checked on its own.
    auto* tagValue = Row<CQVXParamControl>(*page, 10001);
    auto* fixedValue = Row<CQVXParamControl>(*page, 10002);
    auto* button = Row<CQVXButtonControl>(*page, 10003);
    ASSERT_TRUE(tagValue && fixedValue && button);
    const auto readOnly = [](HWND edit) { return (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0; };
    struct Case {
        bool online;
        bool editable;
    };
    // Either condition is switched off once while the other holds, which tells the controls that
    // need one of them from those that need both.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        harness.model.SetOnlineState(c.online ? L"Online" : L"Aborted");
        harness.model.canEdit = c.editable;
        page->Activate();
        // Writing into a field depends on the permission alone and remains possible offline,
        // whereas the reset and the command button also need the online state. The row with istag
        // 0 stays read-only throughout.
        EXPECT_EQ(readOnly(tagValue->GetEditWindow()), !c.editable);
        EXPECT_EQ(readOnly(tagValue->GetLowField()->GetEditWindow()), !c.editable);
        EXPECT_TRUE(readOnly(fixedValue->GetEditWindow()));
        EXPECT_EQ(IsWindowEnabled(tagValue->GetResetButton()) != FALSE, c.online && c.editable);
        EXPECT_EQ(IsWindowEnabled(button->Hwnd()) != FALSE, c.online && c.editable);
    }
}

TEST_F(CommonPagesTest, TheResourcePageKeepsALimitFieldInItsParametersRow) {
    auto page = harness.MakePage<CResourcePage>();
    ASSERT_TRUE(harness.Fill(*page, kPageResourceParam, ResourceData(12)));
    auto* wear = Row<CQVXParamControl>(*page, 10003);
    ASSERT_NE(wear, nullptr);
    const RECT edit = RectOf(wear->GetEditWindow());
    // On the segment page the high side goes one line lower; here the high limit shares its
    // parameter's line and sits in the alert limit column.
    EXPECT_EQ(RectOf(wear->GetHighField()->GetEditWindow()).top, edit.top);
    EXPECT_EQ(RectOf(wear->GetHighField()->GetEditWindow()).left,
              RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_ALERT_LIMIT_COLUMN)).left);
    const RECT reset = RectOf(wear->GetResetButton());
    EXPECT_EQ(reset.right - reset.left, 0);  // no reset column on this page
    // The button takes a row of its own instead of covering the title.
    auto* restart = Row<CQVXButtonControl>(*page, 10006);
    ASSERT_NE(restart, nullptr);
    EXPECT_GT(RectOf(restart->Hwnd()).top, RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_LABEL_COLUMN)).bottom);
}

TEST_F(CommonPagesTest, AResourceParameterWithAColumnTitleMakesRoomForItself) {
    std::wstring data = ResourceData(12);
    const std::wstring plain = L"columnTitle='0' label='Relay cycles'";
    // Checked first because replace throws std::out_of_range when find returns npos; this way a
    // changed document gives a plain test failure.
    ASSERT_NE(data.find(plain), std::wstring::npos);
    data.replace(data.find(plain), plain.size(), L"columnTitle='1' label='Relay cycles'");
    auto page = harness.MakePage<CResourcePage>();
    ASSERT_TRUE(harness.Fill(*page, kPageResourceParam, data));
    // An empty result means that the longer row with its title still fits between its neighbours;
    // otherwise the problems found are printed with the failure.
    const auto problems = LayoutProblems(page->Hwnd());
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST_F(CommonPagesTest, TheResourcePageStartsItsRowsRightUnderTheLabelColumn) {
    auto page = harness.MakePage<CResourcePage>();
    ASSERT_TRUE(harness.Fill(*page, kPageResourceParam, ResourceData(12)));
    const RECT label = RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_LABEL_COLUMN));
    const RECT bitColumn = RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_BIT_ENUM_COLUMN));
    const int y = label.bottom;
    // One line of the page: the height of the label column plus one pixel of space.
    const int n = label.bottom - label.top + 1;
    auto* bits = Row<CQVXBitEnumeratedControl>(*page, 10007);
    ASSERT_NE(bits, nullptr);
    // The table below uses boxes 0 and 1, so the test has to stop here if there are not exactly
    // two.
    ASSERT_EQ(bits->GetBoxCount(), 2u);
    // Listed from top to bottom. The second box adds the height of the bit column, not another n:
    // with n = 14 and a bit column 13 high the boxes stand at y + 98 and y + 111, and the
    // enumeration follows at y + 125.
    const struct {
        HWND window;
        int top;
    } rows[] = {
        {Row<CQVXLabelControl>(*page, 10001)->Hwnd(), y},
        {Row<CQVXValueControl2>(*page, 10002)->GetEditWindow(), y + n},
        {Row<CQVXParamControl>(*page, 10003)->GetEditWindow(), y + 2 * n},  // no row for a column title
        {Row<CQVXDiagnosisParamControl>(*page, 10004)->GetEditWindow(), y + 3 * n},
        {Row<CQVXTextControl>(*page, 10005)->Hwnd(), y + 5 * n},  // the first text a row lower
        {Row<CQVXButtonControl>(*page, 10006)->Hwnd(), y + 6 * n},
        {bits->GetBoxWindow(0), y + 7 * n},
        {bits->GetBoxWindow(1), y + 7 * n + (bitColumn.bottom - bitColumn.top)},
        {Row<CQVXEnumControl>(*page, 10008)->GetListWindow(), y + 8 * n + (bitColumn.bottom - bitColumn.top)},
    };
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        EXPECT_EQ(RectOf(rows[index].window).top, rows[index].top) << index;
    }
    // The boxes of a bit enumeration take the page's own bit column.
    EXPECT_EQ(RectOf(bits->GetBoxWindow(0)).left, bitColumn.left);
    // With the same numbers the content ends at y + 126 + 13 + 15 = y + 154, one line after the
    // start of the enumeration plus the bottom margin.
    EXPECT_EQ(ContentHeight(page->Hwnd()), y + 9 * n + (bitColumn.bottom - bitColumn.top) + 15);
}

}  // namespace

TEST_F(CommonPagesTest, ALineBelowTheRowsSaysHowManyOfThemAreShown) {
    struct Case {
        const wchar_t* businessText;  // null: the business object knows no text for the key
        const wchar_t* shown;
    };
    // The case without a text has to run first, because a text put into harness.bo stays there for
    // the next pass. In the second text {shown} and {rows} are replaced by the two numbers passed
    // to ShowRowsLeftOut.
    const Case cases[] = {
        {nullptr,
         L"Only the first 3 of 30 rows are shown: Windows gives a program no more windows for the others."},
        {L"Nur {shown} von {rows} Zeilen", L"Nur 3 von 30 Zeilen"},
    };
    for (const Case& c : cases) {
        if (c.businessText != nullptr) {
            harness.bo->texts[L"PAGE_ROWS_LEFT_OUT"] = c.businessText;
        }
        auto page = harness.MakePage<CSegmentDiagnosisPage>(1);
        ASSERT_TRUE(harness.Fill(*page, kPageSegmentDiagnosis, SegmentDiagnosisData(1)));
        // Measured before the line is there. It includes the bottom margin of 15, so rowsEnd - 15
        // below is where the rows themselves end.
        const int rowsEnd = ContentHeight(page->Hwnd());
        page->ShowRowsLeftOut(3, 30);
        // Positions and scroll range are read only after this call, which lays the page out with
        // the new line in it.
        page->ArrangeControls();
        const HWND line = page->GetRowsLeftOutWindow();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(TextOf(line), c.shown);
        // Below every row, in the label column, whole, and inside the scroll range.
        const RECT place = RectOf(line);
        for (HWND child = GetWindow(page->Hwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // Children with an id other than 0, such as the column items found through GetDlgItem,
            // are skipped; so are the line itself and hidden windows, which cover nothing.
            if (child != line && IsWindowVisible(child) && GetDlgCtrlID(child) == 0) {
                EXPECT_LE(RectOf(child).bottom, place.top);
            }
        }
        EXPECT_EQ(place.left, RectOf(GetDlgItem(page->Hwnd(), IDC_PAGE_LABEL_COLUMN)).left);
        EXPECT_GT(place.top, rowsEnd - 15);
        EXPECT_EQ(ContentHeight(page->Hwnd()), place.bottom + 15);
        // At least, not exactly: other items may reach further right than the line, whereas in
        // height the line is the last item and sets the end.
        EXPECT_GE(ContentWidth(page->Hwnd()), place.right + 15);
        EXPECT_TRUE(LayoutProblems(page->Hwnd()).empty());
        // An empty folder name means that no image is written. The file name is appended as it is,
        // so the folder has to end with a separator.
        if (const std::wstring folder = testing_support::ImageFolder(); !folder.empty()) {
            testing_support::SaveWindowImage(page->Hwnd(), folder + L"rows-left-out.png");
        }
    }
}
