/*
 * Feeds small XML layouts to CLayoutDescriptionParser and checks what it leaves behind in the
 * navigation tree, the controller's views and the windows of their controls. The fixture builds a
 * splitter, views and controls with real windows, while the navigation tree is a recorder that
 * only stores what it receives. A test usually goes through Parse or ParseError, which set up a
 * new parser for the call, and then looks up the result by id with View and Text. Whatever carries
 * over from one parse to the next therefore lives in the fixture's controller and navigation
 * recorder or in the global DefaultLabelWidth. Documents nested too deeply to be written as text
 * are assembled by NestedDocument and given to ParseDocument directly.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/contracts/INavigationArea.h"
#include "framework/controls/CFdtComboBoxControl.h"
#include "framework/controls/CFdtControlBase.h"
#include "framework/controls/CFdtTextControl.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CUIController.h"
#include "framework/layout/CLayoutDescriptionParser.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "framework/views/CGenericApplicationView.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/Variant.h"
#include "platform/win/Handles.h"
#include "tests/framework/controls/ControlFixtures.h"
#include "tests/support/FakeViews.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RecordingEditModel;

// A navigation tree without a window: it keeps the entries it is given, with the parent of each.
class RecordingNavigationArea : public INavigationArea {
public:
    struct Inserted {
        NavigationEntry entry;
        HTREEITEM parent;
        std::wstring label;
    };
    // A deque, because InsertEntry hands out pointers into it: emplace_back on a deque leaves
    // references to the existing elements valid, whereas a vector would move them when it grows.
    // Clear ends the life of those pointers.
    std::deque<Inserted> inserted;
    // Counts the calls of Clear, so that a test can tell a tree that was emptied and refilled from
    // one that was left alone.
    int clears = 0;

    void Clear() override {
        ++clears;
        inserted.clear();
    }
    // Records the entry with level 0 and an empty tag, since neither is passed in. The caller
    // completes them through the returned pointer, and the tests then read the completed values
    // from the deque.
    NavigationEntry* InsertEntry(int viewId, const std::wstring& label, HTREEITEM parent,
                                 HTREEITEM insertAfter) override {
        // The recorder has no sibling order of its own beyond the order of calls, so it accepts
        // appending only; another position fails the running test.
        EXPECT_EQ(insertAfter, TVI_LAST);
        // Makes up a handle from the position: the first entry gets 1, the second 2. Starting at 1
        // keeps a handle from being null, which would look like no item. After Clear the numbers
        // start again at 1.
        const auto item = reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(inserted.size() + 1));
        return &inserted.emplace_back(Inserted{NavigationEntry{viewId, item, 0, L""}, parent, label}).entry;
    }
    // From here on the overrides only satisfy the interface: they do nothing or answer with null,
    // zero or false. A test that needs one of them to have an effect must record it first.
    void ExpandAll() override {}
    void CollapseAll() override {}
    void ShowIcons(bool) override {}
    void RefreshViewIcons(int, int) override {}
    bool DeleteLeaf(HTREEITEM) override { return false; }
    void DeleteChildren(HTREEITEM) override {}
    NavigationEntry* FindEntryByTag(const std::wstring&) override { return nullptr; }
    HTREEITEM FindItemByViewId(int) override { return nullptr; }
    NavigationEntry* GetEntry(HTREEITEM) override { return nullptr; }
    bool SelectView(int) override { return false; }
    void RefreshAllIcons() override {}
    int GetMaxStatusLevel() override { return 0; }
    HTREEITEM GetSelectedItem() const override { return nullptr; }
    void SelectItem(HTREEITEM) override {}
    HTREEITEM GetRootItem() const override { return nullptr; }
    HTREEITEM GetParentItem(HTREEITEM) const override { return nullptr; }
    HTREEITEM GetChildItem(HTREEITEM) const override { return nullptr; }
    HTREEITEM GetNextSiblingItem(HTREEITEM) const override { return nullptr; }
    HTREEITEM GetPreviousSiblingItem(HTREEITEM) const override { return nullptr; }
    HWND GetHwnd() const override { return nullptr; }
    int GetViewMode() const override { return 0; }
    void SetViewMode(int) override {}
    void SetMonitoredPrefix(const std::wstring&) override {}
    void SetPinnedTag(const std::wstring&) override {}
    bool UpdateFromLayoutDescription(const std::wstring&) override { return false; }
};

// Members are destroyed in reverse order of declaration, so the host window outlives the splitter
// created inside it, and the controller goes before the splitter and the texts it was given.
class CLayoutDescriptionParserTest : public ::testing::Test {
protected:
    // Runs before each test. If the splitter can't be created, the ASSERT leaves SetUp early and
    // googletest skips the test body but still calls TearDown, so the icons acquired first are
    // released in that case too.
    void SetUp() override {
        AcquireLibraryIcons();
        ASSERT_NE(splitter.Create(host.Hwnd()), nullptr);
        MoveWindow(splitter.Hwnd(), 0, 0, 600, 400, TRUE);
        controller.SetSplitter(&splitter);
        controller.SetEditModel(&model);
        controller.SetTextResource(&texts);
        model.Initialize(&controller, &texts, nullptr, L"", L"");
    }
    void TearDown() override {
        // Detaches the controller while the splitter, the model and the texts still exist, as they
        // are members that are destroyed only after TearDown.
        controller.Detach();
        ReleaseLibraryIcons();
    }

    // An error raised by the parser passes through to the caller; tests that expect one use
    // ParseError. The parser is gone when this returns, so the views checked afterwards can't
    // depend on it.
    void Parse(const std::wstring& xml) {
        CLayoutDescriptionParser parser;
        parser.Init(splitter.Hwnd(), &controller, &navigation, &texts);
        parser.Parse(xml);
    }
    // The message of the error that the parse raises, or "" when it raises none.
    std::string ParseError(const std::wstring& xml) {
        try {
            Parse(xml);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }
    // Wraps view elements in the root and application area they need, without a NavigationArea, so
    // that such a layout leaves the recorded tree untouched.
    static std::wstring Views(const std::wstring& views) {
        return L"<UILayoutDescription><ApplicationArea>" + views +
               L"</ApplicationArea></UILayoutDescription>";
    }
    // Null both when no view has the id and when the registered view is of another type, since
    // dynamic_cast passes null on.
    CGenericApplicationView* View(int viewId) {
        return dynamic_cast<CGenericApplicationView*>(controller.FindView(viewId));
    }
    // Null when the view is absent, when it has no such control, or when the control isn't a text
    // control. Tests use the null result to show that a control does not exist.
    CFdtTextControl* Text(int viewId, int controlId) {
        CGenericApplicationView* view = View(viewId);
        return view != nullptr ? dynamic_cast<CFdtTextControl*>(view->FindControl(controlId)) : nullptr;
    }
    static LONG LabelWidth(CFdtTextControl* control) {
        const RECT label = testing_support::RectInParent(control->GetLabelWindow());
        return label.right - label.left;
    }
    // Returns the upper end of the scroll range, which is inclusive: content 120 pixels high reads
    // as 119. The members not named in the initializer are zero, so a window without that scroll
    // bar reads as 0.
    static int ScrollRange(HWND window, int bar) {
        SCROLLINFO info{sizeof info, SIF_RANGE};
        GetScrollInfo(window, bar, &info);
        return info.nMax;
    }

    HostWindow host;
    CFdtSplitterWindow splitter;
    CTextProvider texts;
    CUIController controller;
    RecordingEditModel model;
    RecordingNavigationArea navigation;
};

TEST_F(CLayoutDescriptionParserTest, NavigationEntriesReplaceTheTreeInDocumentOrder) {
    // Gives the parse something to remove. Had the tree been extended and not replaced, six
    // entries would be found below instead of five.
    navigation.InsertEntry(1, L"old", TVI_ROOT, TVI_LAST);
    // The ids show lenient reading: '12abc' gives 12, while 'abc' and an empty text give 0. The
    // statuses show the mapping to levels: 10 and 15 give kStatusAlert, 5 gives kStatusPreAlert,
    // and 16 or no status gives kStatusNormal.
    Parse(
        L"<UILayoutDescription><NavigationArea>"
        L"<Entry label='Device' assignedApplicationViewId='12abc' tag='dev' alertStatus='10'>"
        L"  <Entry label='Segment 1' assignedApplicationViewId='abc' alertStatus='5'>"
        L"    <Entry label='Deep' alertStatus='15'/></Entry>"
        L"  <Entry label='Segment 2' assignedApplicationViewId='' alertStatus='16'/>"
        L"  <Other label='ignored'/>"
        L"</Entry>"
        L"<Entry label='Resource' assignedApplicationViewId='7'/>"
        L"</NavigationArea></UILayoutDescription>");
    EXPECT_EQ(navigation.clears, 1);
    ASSERT_EQ(navigation.inserted.size(), 5u);
    struct Expected {
        const wchar_t* label;
        int viewId;
        int level;
        const wchar_t* tag;
        int parentIndex;  // -1: a root entry
    };
    // Document order means a parent, then its whole subtree, then its next sibling, so Deep stands
    // before Segment 2. A parentIndex therefore points to an earlier row: 1 for Deep is Segment 1.
    const Expected expected[] = {
        {L"Device", 12, kStatusAlert, L"dev", -1}, {L"Segment 1", 0, kStatusPreAlert, L"", 0},
        {L"Deep", 0, kStatusAlert, L"", 1},        {L"Segment 2", 0, kStatusNormal, L"", 0},
        {L"Resource", 7, kStatusNormal, L"", -1},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& entry = navigation.inserted[i];
        const Expected& e = expected[i];
        EXPECT_EQ(entry.label, e.label);
        EXPECT_EQ(entry.entry.viewId, e.viewId) << e.label;
        EXPECT_EQ(entry.entry.level, e.level) << e.label;
        EXPECT_EQ(entry.entry.tag, e.tag) << e.label;
        // The recorded parent must be the very handle that InsertEntry returned for the parent's
        // entry, which proves that the parser passes handles down from level to level.
        EXPECT_EQ(entry.parent, e.parentIndex < 0 ? TVI_ROOT : navigation.inserted[e.parentIndex].entry.item)
            << e.label;
    }

    // Without entries the tree stays as it is.
    Parse(Views(L""));
    // A NavigationArea that is present but has no entries counts as having none: the five entries
    // from the first parse survive.
    Parse(L"<UILayoutDescription><NavigationArea hide='0'/></UILayoutDescription>");
    EXPECT_EQ(navigation.clears, 1);
    EXPECT_EQ(navigation.inserted.size(), 5u);
}

TEST_F(CLayoutDescriptionParserTest, AnAlertStatusThatIsNoNumberEndsTheParseAfterTheEntriesBeforeIt) {
    // An empty alertStatus is an error, unlike an empty view id, which is read as 0. The entry
    // 'bad' is not in the tree afterwards, so its status is read before it is inserted.
    EXPECT_FALSE(
        ParseError(L"<UILayoutDescription><NavigationArea><Entry label='kept'/>"
                   L"<Entry label='bad' alertStatus=''/><Entry label='never'/></NavigationArea>"
                   L"<ApplicationArea><GenericView viewId='5'/></ApplicationArea></UILayoutDescription>")
            .empty());
    ASSERT_EQ(navigation.inserted.size(), 1u);
    EXPECT_EQ(navigation.inserted[0].label, L"kept");
    // The application area comes after the failing entry in the document and is never reached.
    EXPECT_EQ(View(5), nullptr);
}

TEST_F(CLayoutDescriptionParserTest, OnlyAHideOfExactlyOneHidesTheNavigation) {
    // The last text is the case without the attribute. These values must come before hide='1',
    // because a hidden state stays set in the controller and would make the later checks fail.
    for (const wchar_t* hide : {L" hide='0'", L" hide='true'", L" hide=''", L""}) {
        Parse(std::wstring(L"<UILayoutDescription><NavigationArea") + hide + L"/></UILayoutDescription>");
        EXPECT_FALSE(controller.IsNavigationAreaHidden()) << hide;
    }
    Parse(L"<UILayoutDescription><NavigationArea hide='1'/></UILayoutDescription>");
    EXPECT_TRUE(controller.IsNavigationAreaHidden());
    Parse(L"<UILayoutDescription><NavigationArea hide='0'/></UILayoutDescription>");
    EXPECT_TRUE(controller.IsNavigationAreaHidden());  // nothing here shows it again
}

TEST_F(CLayoutDescriptionParserTest, AGenericViewIsBuiltHiddenUnderTheSplitterAndRegistered) {
    // The id '42x' is read as 42 by its leading digits. The comment node and the Unknown element
    // are passed over without an error, which leaves three controls.
    Parse(Views(
        L"<GenericView viewId='42x' helpContextId='17' layoutManager='SingleColumnLayout'>"
        L"<FdtTextControl controlId='1' label='First'/><!-- a comment --><FdtTextControl controlId='2'/>"
        L"<Unknown controlId='9'/><FdtTextControl controlId='3'><Location x='300' y='300'/></FdtTextControl>"
        L"</GenericView><Other><GenericView viewId='43'/></Other>"));
    CGenericApplicationView* view = View(42);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewId(), 42);
    EXPECT_EQ(GetParent(view->Hwnd()), splitter.Hwnd());
    EXPECT_FALSE(IsWindowVisible(view->Hwnd()));
    EXPECT_EQ(GetWindowContextHelpId(view->Hwnd()), 17u);
    EXPECT_EQ(view->textResource, &texts);
    EXPECT_EQ(View(43), nullptr);  // not directly under the application area
    EXPECT_EQ(view->ControlCount(), 3u);

    // One column of rows 32 pixels high, whatever location they asked for, and their view id.
    for (const int id : {1, 2, 3}) {
        CFdtTextControl* control = Text(42, id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetPosition().x, 8);
        // A row is 32 pixels high with a gap of 8 above it, so the rows start at 8, 48 and 88. The
        // third control asked for 300, 300 and is moved into the column all the same.
        EXPECT_EQ(control->GetPosition().y, 8 + (id - 1) * 40);
    }
    // The ranges are one less than the extent because the upper end is inclusive. Across, 404
    // pixels give 403. Down, the last row ends at 88 + 32 = 120, which gives 119, with no gap
    // added below it.
    EXPECT_EQ(ScrollRange(view->Hwnd(), SB_HORZ), 396 + 8 - 1);
    EXPECT_EQ(ScrollRange(view->Hwnd(), SB_VERT), 3 * 40 - 1);
    EXPECT_EQ(CFdtControlBase::ReadWindowText(Text(42, 1)->GetLabelWindow()), L"First");
}

TEST_F(CLayoutDescriptionParserTest, WithoutAKnownManagerControlsStayWhereTheyAskedAndNothingScrolls) {
    // The manager's name is compared with its case, so the lower-case spelling in view 1 is
    // unknown and leaves the view without a manager. View 2 names none and gets the default one,
    // which keeps the positions but does set the scroll range.
    Parse(
        Views(L"<GenericView viewId='1' layoutManager='singlecolumnlayout'>"
              L"<FdtTextControl controlId='1'><Location x='20' y='600'/></FdtTextControl></GenericView>"
              L"<GenericView viewId='2'>"
              L"<FdtTextControl controlId='1'><Location x='20' y='600'/></FdtTextControl></GenericView>"));
    for (const int viewId : {1, 2}) {
        EXPECT_EQ(Text(viewId, 1)->GetPosition().x, 20);
        EXPECT_EQ(Text(viewId, 1)->GetPosition().y, 600);
    }
    EXPECT_EQ(View(1)->GetLayoutManager(), nullptr);
    EXPECT_EQ(ScrollRange(View(1)->Hwnd(), SB_VERT), 0);
    // The default manager measures: the content reaches the bottom of the row.
    ASSERT_NE(View(2)->GetLayoutManager(), nullptr);
    // The row starts at 600 and is 32 high, so the content ends at 632 and the inclusive range at
    // 631.
    EXPECT_EQ(ScrollRange(View(2)->Hwnd(), SB_VERT), 632 - 1);
}

TEST_F(CLayoutDescriptionParserTest, EveryLibraryControlIsRegisteredAndStackedInItsView) {
    Parse(Views(
        L"<GenericView viewId='1' layoutManager='SingleColumnLayout'>"
        L"<FdtCaptionControl controlId='1' label='Head'/><FdtTextControl controlId='2'/>"
        L"<FdtPackedAsciiControl controlId='3'/><FdtComboBoxControl controlId='4'><Choice tag='a'/>"
        L"</FdtComboBoxControl><FdtBitEnumControl controlId='5'><Bit value='1'/></FdtBitEnumControl>"
        L"<FdtBitEnumeratedControl controlId='6'><BitEnumerator value='3'/></FdtBitEnumeratedControl>"
        L"<FdtImageControl controlId='7' resourceId='" +
        std::to_wstring(IDB_TEST_PICTURE) +
        L"'/>"
        L"<FdtImageControl controlId='8'/>"
        L"<FdtStaticTextControl controlId='9' label='Note'/><FdtButtonControl controlId='10' label='Go'/>"
        L"</GenericView>"));
    CGenericApplicationView* view = View(1);
    ASSERT_NE(view, nullptr);
    // The rows must stay in document order, because the loop below derives the expected position
    // of a control from the bottom of the one before it.
    const std::pair<int, const wchar_t*> expected[] = {
        {1, L"FdtCaptionControl"},  {2, L"FdtTextControl"},       {3, L"FdtPackedAsciiControl"},
        {4, L"FdtComboBoxControl"}, {5, L"FdtBitEnumControl"},    {6, L"FdtBitEnumeratedControl"},
        {7, L"FdtImageControl"},    {9, L"FdtStaticTextControl"}, {10, L"FdtButtonControl"},
    };
    EXPECT_EQ(view->ControlCount(), std::size(expected));  // the image without a bitmap gave nothing
    // Starting from 0 puts the first control at y = 8. Heights differ between control types, so
    // the running bottom is taken from the size each control reports, not from a fixed row height.
    int previousBottom = 0;
    for (const auto& [id, type] : expected) {
        IFdtControl* control = view->FindControl(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(control->GetTypeName(), type);
        // One below the other, in document order.
        auto* item = dynamic_cast<ILayoutItem*>(control);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetPosition().x, 8) << type;
        EXPECT_EQ(item->GetPosition().y, previousBottom + 8) << type;
        previousBottom = item->GetPosition().y + item->GetSize().cy;
    }
}

TEST_F(CLayoutDescriptionParserTest, ALaterViewWithTheSameIdReplacesTheEarlierOne) {
    Parse(Views(L"<GenericView viewId='999999'><FdtTextControl controlId='1'/></GenericView>"));
    // Keeps the bare window handle, as the view behind it is replaced by the next parse and must
    // not be used after that.
    const HWND first = View(999999)->Hwnd();
    Parse(Views(L"<GenericView viewId='999999'><FdtTextControl controlId='2'/></GenericView>"));
    EXPECT_FALSE(IsWindow(first));
    ASSERT_NE(View(999999), nullptr);
    EXPECT_NE(Text(999999, 2), nullptr);
    // The new view holds only its own controls: a repeated id replaces the view as a whole and
    // does not merge the two.
    EXPECT_EQ(Text(999999, 1), nullptr);
}

TEST_F(CLayoutDescriptionParserTest, ASecondControlWithTheSameIdIsRefusedAndTakesItsWindowsAlong) {
    Parse(
        Views(L"<GenericView viewId='1' layoutManager='SingleColumnLayout'>"
              L"<FdtTextControl controlId='5' label='first'/><FdtTextControl controlId='5' label='second'/>"
              L"</GenericView>"));
    EXPECT_EQ(View(1)->ControlCount(), 1u);
    EXPECT_EQ(CFdtControlBase::ReadWindowText(Text(1, 5)->GetLabelWindow()), L"first");
    // One row of four windows is left on the view (its tooltip is a popup, no child): the refused row is
    // gone.
    EXPECT_EQ(testing_support::CountChildWindows(View(1)->Hwnd()), 4);
    // The refused control must not leave a gap in the layout either: one row ends at 8 + 32 = 40,
    // so the range ends at 39.
    EXPECT_EQ(ScrollRange(View(1)->Hwnd(), SB_VERT), 40 - 1);
}

TEST_F(CLayoutDescriptionParserTest, AutoSizedLabelsTakeTheWidestLabelForOneViewOnly) {
    // DefaultLabelWidth is global and changeable, and the later comparisons only mean something if
    // it starts at its default here. A test that left it changed would show up at this line.
    ASSERT_EQ(DefaultLabelWidth, kDefaultLabelWidth);
    // The attribute is spelled autoSizeLables in the layout format, and both '1' and 'true' turn
    // it on. View 3 has no such attribute and must get the default width, even though the views
    // before it changed theirs.
    Parse(
        Views(L"<GenericView viewId='1' autoSizeLables='1'>"
              L"<FdtTextControl controlId='1' label='Short'/>"
              L"<FdtTextControl controlId='2' label='A much longer label'/></GenericView>"
              L"<GenericView viewId='2' autoSizeLables='true'><FdtTextControl controlId='1'/></GenericView>"
              L"<GenericView viewId='3'><FdtTextControl controlId='1' label='Short'/></GenericView>"));
    // Measured as the parser measures: the view window's context, with the font it has by default.
    SIZE widest{};
    {
        // The block gives the device context back as soon as the text is measured. The 19 is the
        // length of the text in characters and must change together with it.
        const win::WindowDC dc(View(1)->Hwnd());
        GetTextExtentPoint32W(dc.Get(), L"A much longer label", 19, &widest);
    }
    EXPECT_GT(widest.cx, 0);
    EXPECT_EQ(LabelWidth(Text(1, 1)), widest.cx);
    // The short label is as wide as the long one, since the widest label of a view sets the width
    // for the view's labels.
    EXPECT_EQ(LabelWidth(Text(1, 2)), widest.cx);
    EXPECT_EQ(LabelWidth(Text(2, 1)), 0);  // no labels to measure
    EXPECT_EQ(LabelWidth(Text(3, 1)), kDefaultLabelWidth);
    EXPECT_EQ(DefaultLabelWidth, kDefaultLabelWidth);
}

TEST_F(CLayoutDescriptionParserTest, AMalformedViewEndsTheParseAndLeavesTheEarlierViewsWorking) {
    struct Case {
        const wchar_t* view;
        const char* error;
    };
    // The bad value sits at a different place in each case: on the view itself, on a second
    // control after a first one was described, in a child element of a control, and on a button
    // after a caption. The second case also turns on label sizing, so the width check below shows
    // that the default is back after an error.
    const Case cases[] = {
        {L"<GenericView viewId='2' autoSizeLables='yes'/>", "Input format is not valid"},
        {L"<GenericView viewId='2' autoSizeLables='1'><FdtTextControl controlId='1' label='x'/>"
         L"<FdtTextControl controlId='2' stringLength=''/></GenericView>",
         "Input is empty"},
        {L"<GenericView viewId='2'><FdtComboBoxControl controlId='1'><OverwriteSize controlWidth=''/>"
         L"</FdtComboBoxControl></GenericView>",
         "Input is empty"},
        {L"<GenericView viewId='2'><FdtCaptionControl controlId='1' label='x'/>"
         L"<FdtButtonControl controlId='2' enabled='yes'/></GenericView>",
         "Input format is not valid"},
    };
    // Counted before a view exists, so that the checks in the loop see only the windows that the
    // views add.
    const int baseline = testing_support::CountChildWindows(splitter.Hwnd());
    // The view's own window plus the four windows of its one text row.
    constexpr int kViewWithOneRow = 5;
    for (const Case& c : cases) {
        // View 1 stands before the bad view and is built, view 3 stands after it and is not. As
        // view 1 is replaced in each round, the window count stays at the same total and does not
        // grow with the rounds.
        EXPECT_EQ(ParseError(Views(std::wstring(L"<GenericView viewId='1' layoutManager='SingleColumnLayout'>"
                                                L"<FdtTextControl controlId='1' tag='t'/></GenericView>") +
                                   c.view + L"<GenericView viewId='3'/>")),
                  c.error)
            << c.view;
        EXPECT_EQ(View(2), nullptr);
        EXPECT_EQ(View(3), nullptr);
        EXPECT_EQ(DefaultLabelWidth, kDefaultLabelWidth);
        // The failed view took its windows along; the view before it replaced its twin of the last round.
        ASSERT_NE(View(1), nullptr);
        EXPECT_EQ(testing_support::CountChildWindows(splitter.Hwnd()), baseline + kViewWithOneRow) << c.view;
        // Shows that the surviving view is still usable: data reaches its control by the tag 't'
        // and appears in the edit window.
        View(1)->ApplyViewData(L"<ViewData><ControlData tag='t' value='still here'/></ViewData>");
        EXPECT_EQ(CFdtControlBase::ReadWindowText(Text(1, 1)->GetEditWindow()), L"still here");
    }
}

TEST_F(CLayoutDescriptionParserTest, NumbersAtTheEdgesOfTheirTypesGiveWindowsOfSizesAWindowCanHave) {
    // Includes values on both sides of integer limits, such as 2147483647 and 2147483648 for a
    // signed 32-bit number, and the extremes of a double with 1e308 and 5e-324.
    const wchar_t* const numbers[] = {L"0",           L"-1",         L"1",          L"32768",
                                      L"65536",       L"16777216",   L"200000000",  L"1073741824",
                                      L"2147483647",  L"2147483648", L"4294967295", L"4294967296",
                                      L"-2147483648", L"1e308",      L"5e-324"};
    // Each slot of each control that takes a number from the layout; {} stands for the number.
    const std::wstring elements[] = {
        L"<FdtTextControl label='L'><OverwriteLabelLines labelLines='{}'/></FdtTextControl>",
        L"<FdtStaticTextControl label='L'><OverwriteLabelLines labelLines='{}'/></FdtStaticTextControl>",
        std::wstring(L"<FdtBitEnumControl label='L'><OverwriteLabelLines labelLines='{}'/>") +
            L"<Bit value='{}' label='b'/></FdtBitEnumControl>",
        L"<FdtTextControl label='L'><OverwriteSize controlWidth='{}' controlHeight='{}'/></FdtTextControl>",
        std::wstring(L"<FdtComboBoxControl label='L'><OverwriteSize controlWidth='{}' controlHeight='{}'/>") +
            L"<OverwriteLabelLines labelLines='{}'/></FdtComboBoxControl>",
        std::wstring(L"<FdtCaptionControl label='L'><OverwriteSize controlWidth='{}' controlHeight='{}'/>") +
            L"</FdtCaptionControl>",
        L"<FdtTextControl label='L' stringLength='{}'><Location x='{}' y='{}'/></FdtTextControl>",
        L"<FdtButtonControl label='L' controlId='{}'><Location x='{}' y='7'/></FdtButtonControl>",
        std::wstring(L"<FdtBitEnumeratedControl label='L'><BitEnumerator value='{}' label='e'/>") +
            L"<Location x='5' y='{}'/></FdtBitEnumeratedControl>",
        L"<FdtImageControl resourceId='" + std::to_wstring(IDB_TEST_PICTURE) +
            L"' width='{}' height='{}'>"
            L"<Location x='{}' y='{}'/></FdtImageControl>",
    };
    for (const std::wstring& element : elements) {
        for (const wchar_t* number : numbers) {
            std::wstring control = element;
            // Puts the same number into every slot of the element. Searching from the start again
            // is enough to end the loop, because the numbers contain no braces and each round
            // removes one pair.
            for (std::size_t at = control.find(L"{}"); at != std::wstring::npos; at = control.find(L"{}")) {
                control.replace(at, 2, number);
            }
            // Adds the finished element to the message of a failure in this round; without it the
            // message would not tell which of the many combinations failed.
            SCOPED_TRACE(testing::PrintToString(control));
            // A strict number outside its type ends the parse with the reader's error; nothing else may.
            const std::string error =
                ParseError(Views(L"<GenericView viewId='9' layoutManager='SingleColumnLayout'>" + control +
                                 L"</GenericView>"));
            if (!error.empty()) {
                EXPECT_TRUE(error == "Value is out of range" || error == "Input format is not valid")
                    << error;
                // A refused number leaves no new view to measure; view 9 may then be absent or
                // still come from an earlier round.
                continue;
            }
            ASSERT_NE(View(9), nullptr);
            // Visits the direct children of the view, which are the windows whose sizes come from
            // the layout's numbers.
            for (HWND child = GetWindow(View(9)->Hwnd(), GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                const RECT rect = testing_support::RectInParent(child);
                EXPECT_LE(rect.right - rect.left, 2 * kMostWindowExtent);
                EXPECT_LE(rect.bottom - rect.top, 2 * kMostWindowExtent);
            }
        }
    }
}

// A document built node by node, which no parser's depth limit stops.
class NestedDocument {
public:
    explicit NestedDocument(const wchar_t* text) : document_(LoadXmlDocument(text)) {}

    IXMLDOMDocument2* Get() const { return document_.Get(); }

    // An element with the attributes, not yet in the document.
    com::Ptr<IXMLDOMElement> Element(
        const wchar_t* name,
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes = {}) {
        com::Ptr<IXMLDOMElement> element;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so can't be
        // used in a function that returns one.
        EXPECT_EQ(document_->createElement(com::Bstr(name).Get(), element.GetAddressOf()), S_OK);
        for (const auto& [attribute, value] : attributes) {
            element->setAttribute(com::Bstr(attribute).Get(), com::Variant(value).Get());
        }
        return element;
    }

    // Puts a chain of levels elements named name under the node that path selects, each in the one before,
    // with leaf (when given) inside the innermost.
    void Nest(const wchar_t* path, const wchar_t* name, long levels,
              const com::Ptr<IXMLDOMElement>& leaf = nullptr) {
        com::Ptr<IXMLDOMNode> parent;
        ASSERT_EQ(document_->selectSingleNode(com::Bstr(path).Get(), parent.GetAddressOf()), S_OK);
        ASSERT_NE(parent, nullptr);
        // Goes one level down per round by making the node just added the next parent. The loop
        // keeps the depth of the test's own call stack constant, however many levels it builds.
        for (long level = 0; level < levels; ++level) {
            com::Ptr<IXMLDOMNode> added;
            ASSERT_EQ(parent->appendChild(Element(name).Get(), added.GetAddressOf()), S_OK);
            parent = std::move(added);
        }
        // With levels at 0 the leaf would go directly under the selected node, as parent has not
        // moved.
        if (leaf) {
            com::Ptr<IXMLDOMNode> added;
            ASSERT_EQ(parent->appendChild(leaf.Get(), added.GetAddressOf()), S_OK);
        }
    }

private:
    com::Ptr<IXMLDOMDocument2> document_;
};

TEST_F(CLayoutDescriptionParserTest, NoNestingOfADocumentReachesTheThreadsStack) {
    // Code that called itself once per level would need 100000 frames at once; on a usual 1 MB
    // stack that leaves about ten bytes for each, so such code would overflow.
    constexpr long kDeep = 100000;
    // One parser handles three documents in this test, including one after a parse that ended with
    // an error, so it must remain usable after a failure.
    CLayoutDescriptionParser parser;
    parser.Init(splitter.Hwnd(), &controller, &navigation, &texts);

    // Entries as deep as a document may be go in whole, each under the one before.
    NestedDocument bounded(L"<UILayoutDescription><NavigationArea/></UILayoutDescription>");
    bounded.Nest(L"//NavigationArea", L"Entry", kMostElementDepth);
    parser.ParseDocument(bounded.Get());
    ASSERT_EQ(navigation.inserted.size(), static_cast<std::size_t>(kMostElementDepth));
    EXPECT_EQ(navigation.inserted.front().parent, TVI_ROOT);
    EXPECT_EQ(navigation.inserted.back().parent,
              navigation.inserted[navigation.inserted.size() - 2].entry.item);

    // Deeper is a bad document: the parse ends there and builds none of the views after it.
    NestedDocument deep(
        L"<UILayoutDescription><NavigationArea/><ApplicationArea><GenericView viewId='4'/></ApplicationArea>"
        L"</UILayoutDescription>");
    deep.Nest(L"//NavigationArea", L"Entry", kDeep);
    EXPECT_THROW(parser.ParseDocument(deep.Get()), com::Error);
    // Only an upper limit is checked. How many entries are inserted before the depth error is left
    // open, as long as they don't exceed the allowed depth.
    EXPECT_LE(navigation.inserted.size(), static_cast<std::size_t>(kMostElementDepth));
    EXPECT_EQ(View(4), nullptr);

    // What a control reads of its element, and its data, are found at any depth.
    NestedDocument layout(
        L"<UILayoutDescription><ApplicationArea><GenericView viewId='5'>"
        L"<FdtComboBoxControl controlId='1' tag='unit'/><FdtTextControl controlId='2' tag='t'/>"
        L"</GenericView></ApplicationArea></UILayoutDescription>");
    // The Choice lies below 100000 Group elements and must still reach the combo box, so the depth
    // limit for navigation entries does not apply to what a control looks up inside its own
    // element.
    layout.Nest(L"//FdtComboBoxControl", L"Group", kDeep, layout.Element(L"Choice", {{L"caption", L"volt"}}));
    parser.ParseDocument(layout.Get());
    ASSERT_NE(View(5), nullptr);
    auto* combo = dynamic_cast<CFdtComboBoxControl*>(View(5)->FindControl(1));
    ASSERT_NE(combo, nullptr);
    // The -1 makes the search cover the whole list from its start. The message returns the index
    // of the match or CB_ERR, which is negative, so 0 or more means that 'volt' is in the list.
    EXPECT_GE(SendMessageW(combo->GetListWindow(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(L"volt")),
              0);
    NestedDocument data(L"<ViewData/>");
    data.Nest(L"//ViewData", L"Group", kDeep,
              data.Element(L"ControlData", {{L"tag", L"t"}, {L"value", L"deep"}}));
    // The same depth on the data side: the ControlData is matched to control 2 by the tag 't' even
    // though it is buried under the groups.
    View(5)->ApplyViewDocument(data.Get());
    EXPECT_EQ(CFdtControlBase::ReadWindowText(Text(5, 2)->GetEditWindow()), L"deep");
}

TEST_F(CLayoutDescriptionParserTest, TextThatIsNoXmlChangesNothing) {
    // Sets up a view that must survive. The layout has no navigation area, so the count of clears
    // is still 0 when the unreadable texts follow.
    Parse(Views(L"<GenericView viewId='1'/>"));
    navigation.InsertEntry(1, L"kept", TVI_ROOT, TVI_LAST);
    // The root and the area are never closed, yet the Entry itself is complete. That it doesn't
    // appear in the tree shows that the text has to load as a whole before anything is applied.
    // Neither this text nor the empty one raises an error.
    Parse(L"<UILayoutDescription><NavigationArea><Entry label='x'/>");
    Parse(L"");
    EXPECT_NE(View(1), nullptr);
    EXPECT_EQ(navigation.clears, 0);
    EXPECT_EQ(navigation.inserted.size(), 1u);
}

}  // namespace
