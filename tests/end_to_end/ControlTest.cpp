/*
 * Hosts the real control in a test container and checks what a host or a user can observe: its
 * interfaces, windows, texts and icons, and the calls it makes to the business object. Tests of
 * activation stop after Embed, when the frame areas exist but no view does; those that need
 * application data go on through Open. Tests with a table of cases either open a new control for
 * each row or send several updates to one control. Icons are mostly compared by their pixels,
 * because the control and the test load separate handles.
 */
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DtmUiInterfaces.h"
#include "ModuleIconIds.h"
#include "platform/com/Variant.h"
#include "platform/win/Handles.h"
#include "resource.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"

namespace end_to_end {

namespace {

constexpr long kMiscStatus = 131473;
// Size in pixels at which the status icons are expected, except the failure icon, which is
// expected at the system's icon size.
constexpr int kSmallIcon = 16;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ControlTest : public ControlFixture {};

// Which pointer the object hands out for iid (the reference taken is given back at once).
void* InterfacePointer(IUnknown* object, REFIID iid) {
    void* pointer = nullptr;
    // The pointer serves for comparing identities, not for calls: after the Release nothing here
    // keeps it valid except the caller's own hold on the object. A refused interface gives null.
    if (SUCCEEDED(object->QueryInterface(iid, &pointer))) {
        static_cast<IUnknown*>(pointer)->Release();
    }
    return pointer;
}

// Loads the icon from the module under test, not from the test program, so the expected picture is
// the one the control has at hand. The icon is destroyed on return; the pixels are a copy.
std::vector<std::uint32_t> ModuleIconPixels(int id, int size) {
    const win::UniqueIcon icon(static_cast<HICON>(
        LoadImageW(DiagnosisModule::Get().Handle(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
    return IconPixels(icon.Get());
}

// The handle still belongs to the dialog's side, so callers must not destroy it.
HICON ItemIcon(HWND dialog, int item) {
    return reinterpret_cast<HICON>(SendDlgItemMessageW(dialog, item, STM_GETICON, 0, 0));
}

TEST_F(ControlTest, AnswersIDispatchWithIUpdateUIAndTakesALateBoundUpdate) {
    HostedControl control;
    IUnknown* const unknown = control.Unknown();
    // Equal pointers mean that a script asking for IDispatch lands on the interface that has
    // UpdateUI. The control's own interface must be a different one, or late binding would reach
    // the wrong methods.
    EXPECT_EQ(InterfacePointer(unknown, IID_IDispatch), InterfacePointer(unknown, __uuidof(IUpdateUI)));
    EXPECT_NE(InterfacePointer(unknown, IID_IDispatch), InterfacePointer(unknown, ControlInterfaceId()));
    Open(control);

    com::Ptr<IDispatch> dispatch;
    ASSERT_EQ(unknown->QueryInterface(IID_PPV_ARGS(&dispatch)), S_OK);
    // GetIDsOfNames takes pointers to writable text, so the name has to be an array and not a
    // literal.
    wchar_t name[] = L"UpdateUI";
    LPOLESTR names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, 1);

    // Automation passes the arguments last first.
    const com::Variant data(std::wstring_view(L"7"));
    const com::Variant kind(kDataChanged);
    // These are flat copies of the two variants, which still own the contents; data and kind must
    // therefore outlive the Invoke call.
    VARIANT arguments[] = {data.Get(), kind.Get()};
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    // Drops the calls made while opening, so the check below sees what this one update caused.
    business_->ClearCalls();
    EXPECT_EQ(dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                               nullptr, nullptr),
              S_OK);
    EXPECT_EQ(business_->CallsTo(L"Data.GetUpdateData"),
              std::vector<std::wstring>{L"Data.GetUpdateData(2, 7)"});
}

TEST_F(ControlTest, ClaimsRichErrorsOnlyForItsOwnInterfaceAndReportsItsMiscStatus) {
    HostedControl control;
    const auto errors = com::Query<ISupportErrorInfo>(control.Unknown());
    ASSERT_NE(errors, nullptr);
    // S_FALSE is a success code too, so the answers are compared exactly; a SUCCEEDED test would
    // not tell the two apart.
    const struct {
        const char* name;
        IID iid;
        HRESULT expected;
    } cases[] = {
        {"IUICtrl", ControlInterfaceId(), S_OK},
        {"IDtmActiveXControl", __uuidof(IDtmActiveXControl), S_FALSE},
        {"IUpdateUI", __uuidof(IUpdateUI), S_FALSE},
        {"IDispatch", IID_IDispatch, S_FALSE},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(errors->InterfaceSupportsErrorInfo(item.iid), item.expected) << item.name;
    }
    DWORD status = 0;
    ASSERT_EQ(com::Query<IOleObject>(control.Unknown())->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    EXPECT_EQ(status, static_cast<DWORD>(kMiscStatus));
}

TEST_F(ControlTest, InPlaceActivationMakesTheFrameAreasAndNothingOfTheApplication) {
    HostedControl control;
    // Creating the object makes no window; that happens on activation in Embed.
    EXPECT_EQ(control.Window(), nullptr);
    ASSERT_EQ(control.Embed(), S_OK);

    const FrameWindows frame = control.Frame();
    ASSERT_TRUE(frame.Complete());
    EXPECT_TRUE(IsChild(control.Container().Host(), frame.control));
    // The splitter's styles are compared as a whole, so an added style fails as well as a missing
    // one. The tool bar and the action pane are tested for a single bit, which leaves their other
    // styles free.
    EXPECT_EQ(GetWindowLongPtrW(frame.splitter, GWL_STYLE),
              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    EXPECT_EQ(GetWindowLongPtrW(frame.splitter, GWL_EXSTYLE), WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetParent(frame.navigationHost), frame.splitter);
    // WS_EX_CONTROLPARENT lets the Tab key reach the controls inside these panes.
    EXPECT_NE(GetWindowLongPtrW(frame.toolbar, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
    EXPECT_NE(GetWindowLongPtrW(frame.action, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
    EXPECT_EQ(GetWindow(frame.action, GW_CHILD), nullptr) << "no buttons before Init";
    EXPECT_EQ(frame.home, nullptr) << "no view before Init";

    // The areas cover the control's window, so its background is never erased.
    const win::WindowDC dc(frame.control);
    // A nonzero answer tells Windows that the background is dealt with, so it is not painted under
    // the areas, which would flicker.
    EXPECT_EQ(SendMessageW(frame.control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0), 1);
}

// Receives the address of the caller's vector through the last parameter.
BOOL CALLBACK CollectPropertyName(HWND, LPWSTR name, HANDLE, ULONG_PTR names) {
    // A property may be named by an atom, in which case name holds a small number and not a
    // pointer; reading it as text would crash.
    if (!IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<std::wstring>*>(names)->emplace_back(name);
    }
    // TRUE asks for the next property; FALSE would end the enumeration early.
    return TRUE;
}

TEST_F(ControlTest, NamesItsWindowClassesAndWindowPropertiesAfterTheModule) {
    HostedControl control;
    ASSERT_EQ(control.Embed(), S_OK);
    const FrameWindows frame = control.Frame();
    ASSERT_TRUE(frame.Complete());
    for (const HWND window : {frame.splitter, frame.tree}) {
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // prefix test. The rest of the name is left open.
        EXPECT_EQ(ClassName(window).rfind(L"R512K.", 0), 0u) << ClassName(window);
    }
    // The control's window carries the anchor that keeps the control alive while it handles a message.
    std::vector<std::wstring> properties;
    // The enumeration finishes before the call returns, so handing it the address of a local
    // vector is fine.
    EnumPropsExW(frame.control, &CollectPropertyName, reinterpret_cast<LPARAM>(&properties));
    EXPECT_TRUE(std::any_of(properties.begin(), properties.end(), [](const std::wstring& name) {
        return name.rfind(L"R512K.Anchor.", 0) == 0;
    })) << properties.size();
}

TEST_F(ControlTest, StacksTheAreasTopToBottomAndGivesTheSplitterWhatIsLeft) {
    // This width makes the navigation pane's share fractional: 805 * 0.3 = 241.5. The expected 241
    // thus shows that the share is cut off and not rounded up.
    constexpr int kWidth = 805;
    constexpr int kHeight = 600;
    HostedControl control(kWidth, kHeight);
    Open(control);
    const FrameWindows frame = control.Frame();
    struct Stack {
        RECT identification, toolbar, splitter, action, status;
    };
    // Measures anew on each call, because the areas move with every Resize while their window
    // handles stay the same.
    const auto stack = [&] {
        return Stack{PlaceInParent(frame.identification), PlaceInParent(frame.toolbar),
                     PlaceInParent(frame.splitter), PlaceInParent(frame.action), PlaceInParent(frame.status)};
    };
    const Stack full = stack();
    // The fixed heights are measured, not written down; the checks that follow require them to be
    // positive, since with zero heights the later comparisons would prove little.
    const int identification = Height(full.identification);
    const int toolbar = Height(full.toolbar);
    const int action = Height(full.action);
    const int status = Height(full.status);
    ASSERT_GT(identification, 0);
    ASSERT_GT(toolbar, 0);
    ASSERT_GT(action, 0);
    ASSERT_GT(status, 0);
    for (const RECT& area : {full.identification, full.toolbar, full.splitter, full.action, full.status}) {
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.right, kWidth);
    }
    EXPECT_EQ(full.identification.top, 0);
    EXPECT_EQ(full.toolbar.top, identification);
    EXPECT_EQ(full.splitter.top, identification + toolbar);
    // The splitter gets the remainder. With heights of 40, 30, 40 and 20, for example, it would
    // have 600 - 130 = 470 pixels.
    EXPECT_EQ(Height(full.splitter), kHeight - identification - toolbar - action - status);
    EXPECT_EQ(full.action.top, full.splitter.bottom);
    EXPECT_EQ(full.status.bottom, kHeight);
    // The navigation pane takes 0.3 of the width: 241 of 805 pixels.
    EXPECT_EQ(PlaceInParent(frame.navigationHost).right, 241);

    // A taller window: every area keeps its height, the splitter grows.
    control.Container().Resize(kWidth, kHeight + 100);
    const Stack taller = stack();
    EXPECT_EQ(Height(taller.identification), identification);
    EXPECT_EQ(Height(taller.toolbar), toolbar);
    EXPECT_EQ(Height(taller.action), action);
    EXPECT_EQ(Height(taller.status), status);
    EXPECT_EQ(Height(taller.splitter), Height(full.splitter) + 100);

    // Too little room: the status bar first, then the tool bar, then the action pane.
    control.Container().Resize(kWidth, status + toolbar + action / 2);
    const Stack low = stack();
    EXPECT_EQ(Height(low.status), status);
    EXPECT_EQ(Height(low.toolbar), toolbar);
    EXPECT_EQ(Height(low.action), action / 2);
    EXPECT_EQ(Height(low.identification), 0);
    EXPECT_EQ(Height(low.splitter), 0);

    // Lower than the status bar: it has the window to itself.
    control.Container().Resize(kWidth, status / 2);
    const Stack tiny = stack();
    for (const RECT& area : {tiny.identification, tiny.toolbar, tiny.splitter, tiny.action}) {
        EXPECT_EQ(Height(area), 0);
    }
    // The bar stays aligned with the bottom edge and may stick out above the window: one of height
    // 20 in a window of height 10 would reach from -10 to 10.
    EXPECT_EQ(tiny.status.bottom, status / 2);
    EXPECT_LE(tiny.status.top, 0);
}

TEST_F(ControlTest, ShowsTheDtmInformationAndLetsOnlyARegisteredNonObserverEdit) {
    // Editing needs both an accepted registration and a user level other than observer, so each of
    // the two refusals has its own row. A missing user level does not block editing. The state
    // Aborted has no connection text, and a refused registration shows in the data source pane as
    // locked.
    const struct {
        const char* name;
        DtmInfo info;
        bool acceptRegistration;
        const wchar_t* connection;
        const wchar_t* dataSource;
        const wchar_t* dataSetTip;
        bool editable;
    } cases[] = {
        {"online",
         {L"DTM_NAME", L"Online", L"validModified", L"Maintenance"},
         true,
         L"Module online",
         L"Device",
         L"ValidModified",
         true},
        {"observer",
         {L"DTM_NAME", L"Disconnected", L"default", L"observer"},
         true,
         L"Disconnected",
         L"Data set",
         L"Default",
         false},
        {"no user level",
         {L"DTM_NAME", L"Aborted", L"allDataLoaded", L""},
         true,
         L"",
         L"Data set",
         L"AllDataLoaded",
         true},
        {"registration refused",
         {L"DTM_NAME", L"Disconnected", L"invalidModified", L"Maintenance"},
         false,
         L"Disconnected",
         L"Data set locked",
         L"InvalidModified",
         false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Each case starts from default answers and must set its own before Open. The control is
        // declared inside the loop, so it is gone before the next case replaces the object.
        business_ = MakeBusinessObject();
        business_->answers.dtmInfo = DtmInfoDocument(item.info);
        business_->answers.acceptRegistration = item.acceptRegistration;
        // The business object's texts win over the built-in ones.
        business_->answers.texts[L"UI_TEXT_0"] = L"Module online";
        HostedControl control;
        Open(control);
        const FrameWindows frame = control.Frame();

        // Line 1 names the vendor in place of the DTM; line 2 carries the version.
        EXPECT_EQ(ItemText(frame.identification, IDC_IDENT_LINE1), L"QVX Instruments");
        EXPECT_EQ(ItemText(frame.identification, IDC_IDENT_LINE2), L"R512K diagnostic module, version 2.3.0");
        EXPECT_EQ(PaneText(frame.status, kConnectionPane), item.connection);
        EXPECT_EQ(PaneText(frame.status, kDataSourcePane), item.dataSource);
        // The tip is the state's name with its first letter made a capital: validModified becomes
        // ValidModified.
        EXPECT_EQ(PaneTip(frame.status, kDataSetStatePane), item.dataSetTip);
        for (const wchar_t* button : {L"Apply", L"OK"}) {
            EXPECT_EQ(IsWindowEnabled(FindButton(frame.action, button)) != FALSE, item.editable)
                << testing::PrintToString(button);
        }
        // Cancel has to work in read-only cases too, so it is checked apart from the editable
        // flag.
        EXPECT_TRUE(IsWindowEnabled(FindButton(frame.action, L"Cancel")));
    }
}

TEST_F(ControlTest, FillsOnlyTheFirstStringPlaceholderOfTheDescriptionWithTheVersion) {
    // The description is treated as plain text, not as a format string. In the second row "%d%% %n
    // %s %x" with version 1.0 turns into "%d%% %n 1.0 %x": the other placeholders stay, and %% is
    // not shortened. In the last row the version itself contains %s, which is put in as it is and
    // not filled again.
    const struct {
        const wchar_t* description;
        const wchar_t* version;
        const wchar_t* line;
    } cases[] = {
        {L"%s %s %d %n", L"2.3.0", L"2.3.0 %s %d %n"},
        {L"%d%% %n %s %x", L"1.0", L"%d%% %n 1.0 %x"},
        {L"Version %d", L"1.0", L"Version %d"},
        {L"Version %s", L"%s%n", L"Version %s%n"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::PrintToString(item.description));
        business_ = MakeBusinessObject();
        business_->answers.texts[L"DTM_DESCRIPTION"] = item.description;
        business_->answers.properties[L"DTMVersionNum"] = item.version;
        HostedControl control;
        Open(control);
        EXPECT_EQ(ItemText(control.Frame().identification, IDC_IDENT_LINE2), item.line);
    }
}

TEST_F(ControlTest, FillsTheHomeViewFromTheViewDataOfBlock11) {
    business_->answers.texts[L"HOMEVIEW_TITLE_BLOCK"] = L"Block";
    // The rows are out of order on purpose, because a row finds its place by block index and not
    // by position. Block 5 comes twice and the later row wins, so SEG-5 replaces EARLY-5. Block 9
    // has no place in the view and must not stop the rows after it.
    business_->answers.viewData = HomeViewData({
        {L"0", L"Module", L"R512K-01", L"", L"0"},
        {L"10", L"System", L"TB-01", L"", L"8"},
        {L"1", L"Segment 1", L"SEG-1", L"S1", L"17"},
        {L"2", L"Segment 2", L"SEG-2", L"S2", L"0"},
        {L"3", L"Segment 3", L"SEG-3", L"S3", L"16"},
        {L"4", L"Segment 4", L"SEG-4", L"S4", L"8"},
        {L"5", L"Early 5", L"EARLY-5", L"E5", L"0"},
        {L"5", L"Segment 5", L"SEG-5", L"S5", L"4"},
        {L"9", L"Nine", L"NINE", L"N9", L"0"},
        {L"6", L"Segment 6", L"SEG-6", L"S6", L"2"},
        {L"8", L"Segment 8", L"SEG-8", L"S8", L"0"},
    });
    HostedControl control;
    Open(control);
    const HWND home = control.Frame().home;
    // Comparing the whole list also proves that opening the control fetches the view data exactly
    // once.
    EXPECT_EQ(business_->CallsTo(L"Data.GetViewData"),
              std::vector<std::wstring>{
                  L"Data.GetViewData(2, <ViewDescription blockIndex='11' deviceIndex='0' dataMode='0' "
                  L"paramID='0'/>)"});
    EXPECT_EQ(ItemText(home, IDC_HOME_TITLE), L"Module overview");
    EXPECT_EQ(ItemText(home, IDC_HOME_HEADER_BLOCK), L"Block");

    const int systemIcon = GetSystemMetrics(SM_CXICON);
    // A 0 in segmentTag or status means that the line has no such item, and its check is skipped.
    // The alert status picks the icon: 0 is normal, 2 and 8 are alert, 4 and 17 are pre-alert and
    // 16 is failure.
    const struct {
        int label, blockTag, segmentTag, status;
        const wchar_t *labelText, *blockTagText, *segmentTagText;
        int icon, iconSize;
    } rows[] = {
        {IDC_HOME_DEVICE_LABEL, IDC_HOME_DEVICE_BLOCK_TAG, 0, 0, L"Module", L"R512K-01", L"", 0, 0},
        {IDC_HOME_SYSTEM_LABEL, IDC_HOME_SYSTEM_BLOCK_TAG, 0, IDC_HOME_SYSTEM_STATUS, L"System", L"TB-01",
         L"", IDI_MODULE_ALERT, kSmallIcon},
        {IDC_HOME_SEGMENT1_LABEL, IDC_HOME_SEGMENT1_BLOCK_TAG, IDC_HOME_SEGMENT1_SEGMENT_TAG,
         IDC_HOME_SEGMENT1_STATUS, L"Segment 1", L"SEG-1", L"S1", IDI_MODULE_PRE_ALERT, kSmallIcon},
        {IDC_HOME_SEGMENT2_LABEL, IDC_HOME_SEGMENT2_BLOCK_TAG, IDC_HOME_SEGMENT2_SEGMENT_TAG,
         IDC_HOME_SEGMENT2_STATUS, L"Segment 2", L"SEG-2", L"S2", IDI_MODULE_NORMAL, kSmallIcon},
        {IDC_HOME_SEGMENT3_LABEL, IDC_HOME_SEGMENT3_BLOCK_TAG, IDC_HOME_SEGMENT3_SEGMENT_TAG,
         IDC_HOME_SEGMENT3_STATUS, L"Segment 3", L"SEG-3", L"S3", IDI_MODULE_FAILURE, systemIcon},
        {IDC_HOME_SEGMENT5_LABEL, IDC_HOME_SEGMENT5_BLOCK_TAG, IDC_HOME_SEGMENT5_SEGMENT_TAG,
         IDC_HOME_SEGMENT5_STATUS, L"Segment 5", L"SEG-5", L"S5", IDI_MODULE_PRE_ALERT, kSmallIcon},
        {IDC_HOME_SEGMENT6_LABEL, IDC_HOME_SEGMENT6_BLOCK_TAG, IDC_HOME_SEGMENT6_SEGMENT_TAG,
         IDC_HOME_SEGMENT6_STATUS, L"Segment 6", L"SEG-6", L"S6", IDI_MODULE_ALERT, kSmallIcon},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.labelText));
        EXPECT_EQ(ItemText(home, row.label), row.labelText);
        EXPECT_EQ(ItemText(home, row.blockTag), row.blockTagText);
        if (row.segmentTag != 0) {
            EXPECT_EQ(ItemText(home, row.segmentTag), row.segmentTagText);
        }
        if (row.status != 0) {
            EXPECT_EQ(IconPixels(ItemIcon(home, row.status)), ModuleIconPixels(row.icon, row.iconSize));
        }
    }
    // Walks the direct children of the view, since a row for block 9 could turn up in an item the
    // table does not list.
    for (HWND item = GetWindow(home, GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
        EXPECT_NE(WindowText(item), L"Nine") << "block 9 has no row";
    }

    // A state update that leaves the device offline refreshes the view: an unknown alert status keeps the
    // icon, missing attributes empty their items, and a number that does not read ends the update.
    const HICON segment4Icon = ItemIcon(home, IDC_HOME_SEGMENT4_STATUS);
    // The rows are applied in order up to the one that fails: blocks 4 and 6 are updated, abc
    // stops the reading, and block 8 keeps its old text although its row is well formed.
    business_->answers.viewData = HomeViewData({
        {L"4", L"Segment 4", L"SEG-4", L"S4", L"32"},
        {L"6", L"", L"", L"", L"0"},
        {L"abc", L"Segment 7", L"SEG-7", L"S7", L"0"},
        {L"8", L"Changed 8", L"CHANGED-8", L"C8", L"8"},
    });
    ASSERT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument({})), S_OK);
    // The calls were not cleared after Open, so this counts the first fetch plus the refresh.
    EXPECT_EQ(business_->CallsTo(L"Data.GetViewData").size(), 2u);
    EXPECT_EQ(ItemIcon(home, IDC_HOME_SEGMENT4_STATUS), segment4Icon);
    // Block 4 had status 8 at first, so the alert icon must still be there after the unknown 32.
    EXPECT_EQ(IconPixels(segment4Icon), ModuleIconPixels(IDI_MODULE_ALERT, kSmallIcon));
    for (const int item :
         {IDC_HOME_SEGMENT6_LABEL, IDC_HOME_SEGMENT6_BLOCK_TAG, IDC_HOME_SEGMENT6_SEGMENT_TAG}) {
        EXPECT_EQ(ItemText(home, item), L"") << item;
    }
    EXPECT_EQ(IconPixels(ItemIcon(home, IDC_HOME_SEGMENT6_STATUS)),
              ModuleIconPixels(IDI_MODULE_NORMAL, kSmallIcon));
    EXPECT_NE(ItemText(home, IDC_HOME_SEGMENT7_LABEL), L"Segment 7");
    EXPECT_EQ(ItemText(home, IDC_HOME_SEGMENT8_LABEL), L"Segment 8");
}

TEST_F(ControlTest, TurnsTheUpdateDataIntoTextAndAnswersEFailForWhatHasNone) {
    HostedControl control;
    Open(control);
    // Builds a variant that holds a value of type null, which is not the same as an empty one.
    // VT_NULL owns no memory, so setting the type is enough.
    const auto nullVariant = [] {
        com::Variant data;
        data.Out()->vt = VT_NULL;
        return data;
    };
    // The number 42 and the text 17 reach the business object in the same textual form. For the
    // rows that fail, fetched is empty: the update has to be refused before any data is asked for.
    const struct {
        const char* name;
        long kind;
        com::Variant data;
        HRESULT code;
        std::vector<std::wstring> fetched;
    } cases[] = {
        {"number", kDataChanged, com::Variant(42L), S_OK, {L"Data.GetUpdateData(2, 42)"}},
        {"text", kDataChanged, com::Variant(std::wstring_view(L"17")), S_OK, {L"Data.GetUpdateData(2, 17)"}},
        {"null", kDataChanged, nullVariant(), E_FAIL, {}},
        {"state that is no XML", kStateChanged, com::Variant(std::wstring_view(L"<DTMInfo")), E_FAIL, {}},
    };
    // One control takes all the rows, so a failed update must leave it able to handle the next.
    // Clearing the calls first keeps each row's list its own.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_->ClearCalls();
        EXPECT_EQ(control.UpdateUI(item.kind, item.data.Get()), item.code);
        EXPECT_EQ(business_->CallsTo(L"Data.GetUpdateData"), item.fetched);
    }

    const FrameWindows frame = control.Frame();
    // The broken state document above must not have touched the status bar.
    EXPECT_EQ(PaneText(frame.status, kConnectionPane), L"Disconnected");
    EXPECT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument({.state = L"Online"})), S_OK);
    // No UI_TEXT_0 is supplied here, so the built-in text shows; the test of the DTM information
    // replaces it with "Module online".
    EXPECT_EQ(PaneText(frame.status, kConnectionPane), L"Connected");
    EXPECT_EQ(PaneText(frame.status, kDataSourcePane), L"Device");
}

}  // namespace

}  // namespace end_to_end
