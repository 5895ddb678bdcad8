// The business-object guide (docs/business-object.md) is built into this program: every XML example it
// shows is sent to the control as it stands there, and the control must do what the guide says of it.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "resource.h"
#include "tests/demo/XmlTestDocument.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

using testing_support::XmlTestDocument;

// Reads the guide from the program's own resources, cuts out its fenced XML blocks and files each
// under a kind made from its root, first child and control type. The fixture builds that map anew
// for each test, and Example looks blocks up in it. The tests hand the blocks to the control,
// either directly or as answers of the business object, and then check windows, return codes and
// recorded calls. Answers are set before the step that makes the control ask for them. One test
// walks the whole guide, so that a block of an unlisted kind fails.
std::wstring GuideText() {
    const HMODULE program = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(program, L"GUIDE", RT_RCDATA);
    // Each step passes a null on to the next, so a program without the resource ends with an empty
    // text here instead of a crash. The test of the whole guide then fails on its empty list of
    // examples.
    const HGLOBAL loaded = found != nullptr ? LoadResource(program, found) : nullptr;
    const auto* bytes = static_cast<const char*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (bytes == nullptr) {
        return {};
    }
    // Resource data carries no terminating zero, so both conversions need the length in bytes.
    const int size = static_cast<int>(SizeofResource(program, found));
    // The first call has no buffer and only counts the wide characters. As the byte length is
    // given explicitly, no terminator is counted and the string is exactly as long as its text.
    std::wstring text(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, size, text.data(), static_cast<int>(text.size()));
    return text;
}

// The fenced XML blocks of the guide, in order, each without the indentation of its fence.
std::vector<std::wstring> XmlExamples(const std::wstring& guide) {
    std::vector<std::wstring> examples;
    std::wstring current;
    // The indent is also the state of the scan: npos means outside a block, any other value is the
    // column of the opening fence.
    std::size_t indent = std::wstring::npos;
    std::size_t start = 0;
    while (start < guide.size()) {
        std::size_t end = guide.find(L'\n', start);
        // A last line without a line break ends at the end of the text. The next start then lies
        // beyond the size, which ends the loop.
        end = end == std::wstring::npos ? guide.size() : end;
        std::wstring line = guide.substr(start, end - start);
        start = end + 1;
        // A guide saved with Windows line ends would otherwise match no fence, since the fences
        // are compared whole. It also leaves the examples with plain line feeds only.
        if (!line.empty() && line.back() == L'\r') {
            line.pop_back();
        }
        const std::size_t first = line.find_first_not_of(L' ');
        // The view points into the line, so the line may not change while it is in use; the
        // carriage return has to be gone by now. A blank line has no first character, and substr
        // at npos would throw, hence the empty view.
        const std::wstring_view trimmed =
            first == std::wstring::npos ? std::wstring_view() : std::wstring_view(line).substr(first);
        if (indent == std::wstring::npos) {
            if (trimmed == L"```xml") {
                indent = first;
                current.clear();
            }
        } else if (trimmed == L"```") {
            // Every line was added with a line feed, and the last one is dropped so that the
            // example ends with its own text. A block without lines stays empty and is still
            // listed.
            if (!current.empty()) {
                current.pop_back();
            }
            examples.push_back(current);
            indent = std::wstring::npos;
        } else {
            // Only the fence's indentation goes; deeper indentation stays. Under a fence at column
            // 3, a line with 5 leading spaces keeps 2. An empty line is shorter than the indent,
            // and without the minimum substr would throw.
            current += line.substr(std::min(indent, line.size())) + L"\n";
        }
    }
    // A block whose closing fence is missing is not in the list, because a block is added only at
    // its end.
    return examples;
}

// What an example is, by its shape: the root, its first child and that child's control type.
std::wstring KindOf(const std::wstring& example) {
    const XmlTestDocument document(example);
    std::wstring kind = document.RootName();
    // The path selects the element children of the root. A root without any, as in the DTMInfo
    // example, gives its bare name as the kind.
    const auto children = document.Nodes(L"/*/*");
    if (!children.empty()) {
        kind += L"/" + XmlTestDocument::Name(children.front().Get());
        // The type is added only where the attribute exists. A ViewData whose first child is a
        // ControlData of type QVXTextControl becomes ViewData/ControlData[QVXTextControl]; without
        // the attribute it stays ViewData/ControlData.
        if (const auto type = XmlTestDocument::Attribute(children.front().Get(), L"controlType")) {
            kind += L"[" + *type + L"]";
        }
    }
    return kind;
}

// The examples by kind; a kind the guide shows twice is reported by the test of the whole guide.
std::map<std::wstring, std::wstring> ExamplesByKind() {
    std::map<std::wstring, std::wstring> examples;
    for (const std::wstring& example : XmlExamples(GuideText())) {
        // emplace keeps the first example of a kind and ignores later ones.
        examples.emplace(KindOf(example), example);
    }
    return examples;
}

// These strings must match the output of KindOf character for character. A new kind of example in
// the guide needs a constant here, a place in the set of checked kinds and a test that uses it.
const std::wstring kShapeFunctionCall = L"FDT/FunctionCall";
const std::wstring kShapeDtmInfo = L"DTMInfo";
const std::wstring kShapeNavigation = L"UILayoutDescription/NavigationArea";
const std::wstring kShapeViewDescription = L"ViewDescription";
const std::wstring kShapeHomeData = L"ViewData/ControlData";
const std::wstring kShapeDiagnosisData = L"ViewData/ControlData[QVXDiagnosisParamControl]";
const std::wstring kShapeParameterData = L"ViewData/ControlData[QVXParamControl]";
const std::wstring kShapeTextRowData = L"ViewData/ControlData[QVXTextControl]";
const std::wstring kShapeSelfTestData = L"ViewData/SelfTestData";
const std::wstring kShapeGraphData = L"ViewData/Quantity";
const std::wstring kShapeValidator = L"Validator";
const std::wstring kShapeMethodView = L"UILayoutDescription/ApplicationArea";

// The visible window below parent with exactly this text, or null.
HWND ShownWindowWithText(HWND parent, std::wstring_view text) {
    for (const HWND window : testing_support::DescendantWindows(parent)) {
        if (IsWindowVisible(window) && WindowText(window) == text) {
            return window;
        }
    }
    return nullptr;
}

class GuideTest : public ControlFixture {
protected:
    // The base fixture is set up first.
    void SetUp() override {
        ControlFixture::SetUp();
        examples_ = ExamplesByKind();
    }

    // A missing kind fails the test without stopping it, and the caller goes on with an empty
    // string. That string is static because the result is a reference and must outlive the call.
    const std::wstring& Example(const std::wstring& kind) {
        static const std::wstring none;
        const auto found = examples_.find(kind);
        EXPECT_NE(found, examples_.end()) << "the guide shows no example of " << testing::PrintToString(kind);
        return found != examples_.end() ? found->second : none;
    }

    // Opens the control on the guide's navigation; the views answer what the business object is told.
    void OpenOnGuideNavigation(HostedControl& control) {
        // Both answers are in place before the control opens, so that they are there for whatever
        // it asks while starting.
        business_->answers.navigation = Example(kShapeNavigation);
        business_->answers.texts[L"MONITOR_FLAG"] = L"(monitored)";
        ASSERT_NO_FATAL_FAILURE(Open(control));
    }

    // Selects the tree entry and waits until a visible window of the views shows the text.
    HWND ShowEntry(HostedControl& control, std::wstring_view entry, std::wstring_view text) {
        const FrameWindows frame = control.Frame();
        // A function that returns a value cannot use the ASSERT macros, so failures are recorded
        // here and the caller has to check the window for null.
        EXPECT_TRUE(SelectTreeItem(frame.tree, entry));
        HWND shown = nullptr;
        EXPECT_TRUE(Eventually([&] {
            // The assignment keeps the window found by the last attempt; after a timeout it is
            // null.
            return (shown = ShownWindowWithText(frame.splitter, text)) != nullptr;
        })) << testing::PrintToString(std::wstring(text));
        return shown;
    }

    // Filled once in SetUp and not changed afterwards, so the references given out by Example stay
    // valid for the whole test.
    std::map<std::wstring, std::wstring> examples_;
};

// Works on the plain list and not on examples_, since the map would hide a second example of the
// same kind.
TEST_F(GuideTest, EveryExampleOfTheGuideIsCheckedHere) {
    const std::vector<std::wstring> examples = XmlExamples(GuideText());
    ASSERT_FALSE(examples.empty()) << "the guide is not built into the test program";
    // The set catches examples nobody checks. The reverse case, a listed kind the guide no longer
    // shows, is caught by Example in the test that asks for it.
    const std::set<std::wstring> checked = {kShapeFunctionCall,    kShapeDtmInfo,      kShapeNavigation,
                                            kShapeViewDescription, kShapeHomeData,     kShapeDiagnosisData,
                                            kShapeParameterData,   kShapeSelfTestData, kShapeGraphData,
                                            kShapeValidator,       kShapeMethodView,   kShapeTextRowData};
    std::set<std::wstring> seen;
    for (const std::wstring& example : examples) {
        const std::wstring kind = KindOf(example);
        EXPECT_TRUE(checked.contains(kind))
            << "no test checks the example " << testing::PrintToString(example);
        EXPECT_TRUE(seen.insert(kind).second) << "two examples of " << testing::PrintToString(kind);
    }
}

TEST_F(GuideTest, TheFunctionCallInitialisesTheControlOnceItIsEmbedded) {
    HostedControl control;
    EXPECT_EQ(control.Init(business_->Unknown(), Example(kShapeFunctionCall)).result, VARIANT_FALSE);
    EXPECT_TRUE(business_->Calls().empty()) << "before it is embedded the control asks nothing";

    ASSERT_EQ(control.Embed(), S_OK);
    const FdtAnswer answer = control.Init(business_->Unknown(), Example(kShapeFunctionCall));
    EXPECT_EQ(answer.code, S_OK);
    EXPECT_EQ(answer.result, VARIANT_TRUE);
    ASSERT_FALSE(business_->Calls().empty());
    // Nothing was recorded before embedding, so the first call of the list is the first one the
    // successful Init makes.
    EXPECT_EQ(business_->Calls().front(),
              std::wstring(L"Registration.RegisterUI(") + kProgId + L", " + kInvokeId + L", control, true)");
    EXPECT_EQ(control.Init(business_->Unknown(), Example(kShapeFunctionCall)).result, VARIANT_FALSE)
        << "a second Init is refused";

    const FdtAnswer released = control.PrepareToRelease();
    EXPECT_EQ(released.code, S_OK);
    EXPECT_EQ(released.result, VARIANT_TRUE);
    // Comparing the whole list also proves that the control unregisters exactly once, under the
    // invoke id it registered with.
    EXPECT_EQ(
        business_->CallsTo(L"Registration.UnregisterUI"),
        std::vector<std::wstring>{std::wstring(L"Registration.UnregisterUI(") + kInvokeId + L", true)"});
    EXPECT_EQ(control.UpdateUI(kStateChanged, Example(kShapeDtmInfo)), E_UNEXPECTED);
}

TEST_F(GuideTest, TheDtmInformationFillsTheStatusBarAndUpdatesAnswerAsTheGuideSays) {
    business_->answers.dtmInfo = Example(kShapeDtmInfo);
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    // The texts fall back to their defaults: the business object knows no numbered text.
    EXPECT_EQ(PaneText(frame.status, kConnectionPane), L"Connected");
    EXPECT_EQ(PaneTip(frame.status, kDataSetStatePane), L"ValidModified");
    EXPECT_EQ(PaneText(frame.status, kDataSourcePane), L"Device");

    // A variant that is no string at all, for the last update below.
    VARIANT nothing;
    VariantInit(&nothing);
    nothing.vt = VT_NULL;
    // The kinds differ in how they treat bad input: a state that cannot be read answers E_FAIL,
    // while an unreadable method view and an unknown kind still answer S_OK.
    const struct {
        const char* name;
        long kind;
        std::wstring text;
        HRESULT answer;
    } updates[] = {
        {"the guide's state", kStateChanged, Example(kShapeDtmInfo), S_OK},
        {"a state that does not read", kStateChanged, L"<DTMInfo", E_FAIL},
        {"a flag that is no Boolean", kStateChanged, L"<DTMInfo modifiedInDevice='maybe'/>", E_FAIL},
        {"a method view that does not read", kMethodView, L"<UILayoutDescription", S_OK},
        {"an unknown kind", 4242, L"<anything/>", S_OK},
    };
    for (const auto& update : updates) {
        SCOPED_TRACE(update.name);
        EXPECT_EQ(control.UpdateUI(update.kind, update.text), update.answer);
    }
    EXPECT_EQ(control.UpdateUI(kStateChanged, nothing), E_FAIL);
    // The refused states must leave the status bar as the last good one set it.
    EXPECT_EQ(PaneText(frame.status, kConnectionPane), L"Connected");
}

TEST_F(GuideTest, TheNavigationBuildsTheTreeWithTheResourceBlockFirstAndTheMonitoredMark) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenOnGuideNavigation(control));
    const HWND tree = control.Frame().tree;
    const HTREEITEM module = TreeView_GetRoot(tree);
    ASSERT_EQ(module, FindTreeItem(tree, L"R512K module"));
    std::vector<std::wstring> below;
    // Walks only the direct children, in the order the tree shows them. Deeper entries are checked
    // through their parents further down.
    for (HTREEITEM item = TreeView_GetChild(tree, module); item != nullptr;
         item = TreeView_GetNextSibling(tree, item)) {
        wchar_t text[80] = {};
        TVITEMW query{.mask = TVIF_TEXT, .hItem = item, .pszText = text, .cchTextMax = 80};
        TreeView_GetItem(tree, &query);
        below.emplace_back(text);
    }
    // The mark in front of the segment is the business object's answer for MONITOR_FLAG, set when
    // the control was opened.
    EXPECT_EQ(below,
              (std::vector<std::wstring>{L"Resource block", L"(monitored) Segment 1", L"Transducer block"}));
    EXPECT_EQ(TreeView_GetParent(tree, FindTreeItem(tree, L"FT-101")),
              FindTreeItem(tree, L"(monitored) Segment 1"));
    EXPECT_EQ(TreeView_GetParent(tree, FindTreeItem(tree, L"Self test")),
              FindTreeItem(tree, L"Transducer block"));
    EXPECT_EQ(FindTreeItem(tree, L"not an entry"), nullptr) << "an element of another name is no entry";
}

TEST_F(GuideTest, ATextRowShowsItsLabelAndNotItsValue) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenOnGuideNavigation(control));
    business_->answers.viewData = Example(kShapeTextRowData);
    ASSERT_NE(ShowEntry(control, L"Transducer block", L"Supply failure"), nullptr);
    EXPECT_EQ(ShownWindowWithText(control.Frame().splitter, L"not shown"), nullptr);
}

TEST_F(GuideTest, LogosOfTheSizesTheGuideNamesFitThePanelUnscaled) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi != USER_DEFAULT_SCREEN_DPI) {
        GTEST_SKIP() << "the guide gives the logo height at 96 dpi";
    }
    // A panel 65 pixels high leaves 65 - 20 = 45 for a logo.
    RECT panel{};
    GetWindowRect(control.Frame().identification, &panel);
    // The logos are as high as the panel less their margins of 10 pixels above and below.
    EXPECT_EQ(panel.bottom - panel.top - 20, 45);
}

TEST_F(GuideTest, TheHomeViewShowsItsRowsByBlockIndex) {
    business_->answers.viewData = Example(kShapeHomeData);
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HWND home = control.Frame().home;
    EXPECT_EQ(ItemText(home, IDC_HOME_DEVICE_BLOCK_TAG), L"R512K-01");
    EXPECT_EQ(ItemText(home, IDC_HOME_SYSTEM_BLOCK_TAG), L"STB-01");
    EXPECT_EQ(ItemText(home, IDC_HOME_SEGMENT1_BLOCK_TAG), L"SEG-1");
    EXPECT_EQ(ItemText(home, IDC_HOME_SEGMENT1_SEGMENT_TAG), L"Boiler feed");
}

TEST_F(GuideTest, ASegmentAsksForItsDescriptionAndShowsBothPagesOfTheGuide) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenOnGuideNavigation(control));
    business_->answers.viewData = Example(kShapeDiagnosisData);
    // Drops the calls made while opening, so that the first call found below belongs to this
    // selection.
    business_->ClearCalls();
    ASSERT_TRUE(ShowEntry(control, L"(monitored) Segment 1", L"Bus voltage"));
    // The guide's description is compared as text, so its spacing and attribute order count as
    // well as its values.
    EXPECT_EQ(business_->CallsTo(L"Data.GetViewData(2,").front(),
              L"Data.GetViewData(2, " + Example(kShapeViewDescription) + L")");
    const HWND button = ShownWindowWithText(control.Frame().splitter, L"Optimise alarms");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(IsWindowEnabled(button)) << "buttons are disabled while the device is offline";
    EXPECT_EQ(ShownWindowWithText(control.Frame().splitter, L"Monitor this segment only"), nullptr);

    // The user-configuration mode shows the parameter page with its limit fields and the monitoring box.
    business_->answers.viewData = Example(kShapeParameterData);
    // The new answer has to be in place before the mode changes, because the view already open
    // fetches its data again without a new selection.
    ASSERT_EQ(control.UpdateUI(kViewMode, L"<ViewMode mode='0'/>"), S_OK);
    // Waits for one label of the new page; the remaining texts are then looked up without waiting.
    ASSERT_TRUE(Eventually(
        [&] { return ShownWindowWithText(control.Frame().splitter, L"Link master address") != nullptr; }));
    for (const wchar_t* shown : {L"22.4", L"18.0", L"16.0", L"22.0", L"24.0", L"Monitor this segment only"}) {
        EXPECT_NE(ShownWindowWithText(control.Frame().splitter, shown), nullptr)
            << testing::PrintToString(shown);
    }
}

TEST_F(GuideTest, TheTransducerBlockListsTheFailedTests) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenOnGuideNavigation(control));
    business_->answers.viewData = Example(kShapeSelfTestData);
    // Both failures stand in one window, separated by a Windows line end, so the text must match
    // as a whole.
    EXPECT_NE(ShowEntry(control, L"Transducer block", L"RAM test failed\r\nSegment 4 supply out of range"),
              nullptr);
}

TEST_F(GuideTest, TheGraphTabAsksForItsDataWithTargetThree) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenOnGuideNavigation(control));
    business_->answers.viewData = Example(kShapeGraphData);
    const FrameWindows frame = control.Frame();
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"(monitored) Segment 1"));
    HWND tabs = nullptr;
    ASSERT_TRUE(Eventually([&] {
        for (const HWND window : testing_support::DescendantWindows(frame.splitter)) {
            // A superclassed tab control keeps the system's name as a part of its class name.
            if (IsWindowVisible(window) && ClassName(window).find(WC_TABCONTROLW) != std::wstring::npos &&
                window != frame.tabs) {
                tabs = window;
            }
        }
        return tabs != nullptr;
    }));
    business_->ClearCalls();
    // Setting the selection by message sends no TCN_SELCHANGE, as a click would. The notification
    // is therefore built by hand and sent to the parent, which is where a tab control reports.
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    NMHDR header{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(GetParent(tabs), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    ASSERT_TRUE(Eventually([&] { return !business_->CallsTo(L"Data.GetViewData(3,").empty(); }));
    // The text is compared literally, down to the space before an equals sign.
    EXPECT_EQ(
        business_->CallsTo(L"Data.GetViewData(3,").front(),
        L"Data.GetViewData(3, <ViewDescription blockIndex='1' deviceIndex ='0' dataMode='3' paramID='0' />)");
}

TEST_F(GuideTest, TheMethodViewIsShownAndSentBackWithWhatTheUserEntered) {
    const std::wstring& view = Example(kShapeMethodView);
    // Only the validator's first line is searched for, so the indentation of its further lines
    // inside the view does not matter. If the example is a single line, find gives npos and substr
    // takes it whole.
    ASSERT_NE(view.find(Example(kShapeValidator).substr(0, Example(kShapeValidator).find(L'\n'))),
              std::wstring::npos)
        << "the method view uses the validator the guide shows";
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    EXPECT_EQ(control.UpdateUI(kMethodView, view), S_OK);
    EXPECT_EQ(FindView(control.Frame().splitter, L"Alarm optimisation: step 3 of 4"), nullptr)
        << "before a method starts the view is only kept";

    StartMethod(control);
    const struct {
        const wchar_t* typed;
        const wchar_t* sent;
    } presses[] = {
        {L"60", L"6"},  // the field takes no key that would carry it beyond its maximum
        {L"12.5", L"12.5"},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::PrintToString(press.typed));
        // The view is sent anew for each press, so every round starts from the guide's own state
        // of the step.
        ASSERT_EQ(control.UpdateUI(kMethodView, view), S_OK);
        HWND step = nullptr;
        ASSERT_TRUE(Eventually([&] {
            return (step = FindView(control.Frame().splitter, L"Alarm optimisation: step 3 of 4")) != nullptr;
        }));
        const std::vector<HWND> edits = FieldWindows(step, L"EDIT");
        ASSERT_EQ(edits.size(), 2u);
        const HWND next = ShownWindowWithText(step, L"Next >");
        ASSERT_NE(next, nullptr);
        // Without this the second round would find the message of the first and compare 12.5 with
        // the 6 sent before.
        business_->ClearCalls();
        Type(edits[0], press.typed);
        Click(next);
        ASSERT_TRUE(Eventually([&] { return !business_->CallsTo(L"Method.SendMethodData").empty(); }));
        const std::wstring sent = business_->CallsTo(L"Method.SendMethodData").front();
        EXPECT_NE(sent.find(L"clicked=\"NEXT\""), std::wstring::npos) << testing::PrintToString(sent);
        // The first edit field is the one whose value comes back under the tag MARGIN. For the
        // typed 60 the second key is refused, so 6 is sent.
        EXPECT_NE(sent.find(std::wstring(L"<Value tag=\"MARGIN\" value=\"") + press.sent + L"\"/>"),
                  std::wstring::npos)
            << testing::PrintToString(sent);
        EXPECT_NE(sent.find(L"viewId=\"999999\""), std::wstring::npos);
    }
}

}  // namespace

}  // namespace end_to_end
