/*
 * Takes a method, a dialogue of steps led by the business object, through a hosted control from
 * start to end, including refusals, failures and release in mid-run. StartMethod asks for the
 * start, UpdateUI with kMethodView pushes a step, a button press sends the step's document back
 * through Method.SendMethodData, and kMethodEnd returns the frame. The same builder makes the step
 * that is pushed and the document expected back, so a test states just the differences. Windows
 * are found by what they show, and the frame's state before the start is what it is compared with
 * afterwards.
 */
#include <windows.h>
#include "framework/support/Msxml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/Bstr.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"

namespace end_to_end {

namespace {

// The last argument is recorded as empty, hence the comma and space before the closing bracket.
const std::wstring kStartCall = std::wstring(L"Method.StartMethod(") + kProgId + L", )";
// The home view reads its data again after a handled action, so this call follows a start whether
// the business object accepts it or not.
const std::wstring kHomeRefresh =
    L"Data.GetViewData(2, <ViewDescription blockIndex='11' deviceIndex='0' dataMode='0' paramID='0'/>)";
const std::wstring kCloseRequest = std::wstring(L"Services2.RequestCloseUI(") + kInvokeId + L")";
const std::wstring kAbortCall = L"Method.AbortMethod()";
// The question reaches the business object as a call, so a test chooses the reply beforehand
// through answers.messageBoxAnswer.
const std::wstring kCloseQuestion =
    L"MessageBox.ShowMessageBox(2, Method, A method is running. Close anyway?, 4, 6)";

// What the user enters in one step of the calibration method.
struct Entries {
    // The defaults are the values with which a step arrives, so a test names only what was
    // entered: {.gain = L"7"} keeps the offset at 0, the channels at 0 and the unit at ma.
    std::wstring offset = L"0";
    std::wstring gain = L"1";
    // One number for all the bits: B has bit value 1, so ticking B alone gives 1 << 1 = 2.
    std::wstring channels = L"0";
    std::wstring unit = L"ma";
};

// One step of a calibration method: a limited offset (a parameter id, which the device must never get while
// the method runs), a gain whose tag would break a query it was pasted into, two channel bits, a unit list
// and the button that goes on. Each Value element keeps what was entered for its tag; one belongs to no
// field.
std::wstring CalibrationStep(const std::wstring& viewId = L"1", const std::wstring& clicked = L"",
                             const Entries& entries = {}, const std::wstring& extra = L"") {
    // FindStep relies on this order of the fields: offset before gain, the channel bits before the
    // button. Anything in extra is placed after them, so it cannot shift their positions.
    const std::wstring fields =
        L"<FdtCaptionControl label='Calibrate'/>"
        L"<FdtTextControl label='Offset' tag='301'>"
        L"<Validator type='numericRange' min='0' max='100'/></FdtTextControl>"
        L"<FdtTextControl label='Gain' tag=\"g' or '1'='1\"/>"
        L"<FdtBitEnumControl label='Channels' tag='channels'>"
        L"<Bit value='0' label='A'/><Bit value='1' label='B'/></FdtBitEnumControl>"
        L"<FdtComboBoxControl label='Unit' tag='unit'>"
        L"<Choice caption='mA' tag='ma'/><Choice caption='V' tag='v'/></FdtComboBoxControl>"
        L"<FdtButtonControl label='Next step' tag='next'/>";
    const std::wstring values =
        L"<Value tag='301' value='" + entries.offset + L"'/>" + L"<Value tag=\"g' or '1'='1\" value='" +
        entries.gain + L"'/>" + L"<Value tag='channels' value='" + entries.channels + L"'/>" +
        L"<Value tag='unit' value='" + entries.unit + L"'/>" + L"<Value tag='other' value='kept'/>";
    // A step is pushed with an empty clicked and viewId 1. The control is expected to send it back
    // with clicked set to the tag of the pressed button and viewId 999999, which is why both are
    // parameters.
    return L"<UILayoutDescription clicked='" + clicked + L"'><ApplicationArea><GenericView viewId='" +
           viewId + L"' layoutManager='SingleColumnLayout'>" + fields + extra +
           L"</GenericView></ApplicationArea><MethodData>" + values + L"</MethodData></UILayoutDescription>";
}

// Has a single button and no caption "Calibrate", so FindStep does not find it; the tests look for
// "Finish" instead.
const std::wstring kFinalStep = LayoutDocument({{1, L"<FdtButtonControl label='Finish' tag='finish'/>"}});

// The text as MSXML writes the document it parses from it, the form in which the control sends documents.
std::wstring Serialised(const std::wstring& text) {
    // Passing the expected text through the parser gives it the quoting that MSXML writes, such as
    // double quotes around attributes that are written here with single ones. A failure comes back
    // as a text in brackets, which matches no document and names the cause in the failed
    // comparison.
    com::Ptr<IXMLDOMDocument2> document;
    if (FAILED(CoCreateInstance(__uuidof(DOMDocument30), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IXMLDOMDocument2),
                                reinterpret_cast<void**>(document.GetAddressOf())))) {
        return L"(no MSXML)";
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(com::Bstr(text).Get(), &loaded);
    com::Bstr xml;
    document->get_xml(xml.Out());
    return loaded == VARIANT_TRUE ? xml.Str() : L"(not XML)";
}

std::wstring Sent(const std::wstring& document) {
    return L"Method.SendMethodData(" + Serialised(document) + L")";
}

// A small picture on disk, for picture controls in method views.
class PictureFile {
public:
    // Writes a 32-bit bitmap whose name carries the process id, so that test processes running
    // side by side do not share or delete one another's file. Two objects alive in the same
    // process would use the same path.
    PictureFile() {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        path_ = std::wstring(folder) + L"method-picture-" + std::to_wstring(GetCurrentProcessId()) + L".bmp";
        constexpr int kSide = 16;
        // 16 * 16 * 4 = 1024 bytes. With four bytes to a pixel each row is already a multiple of
        // four long, so no padding is needed.
        constexpr DWORD kPixelBytes = kSide * kSide * 4;
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        file.bfType = 0x4D42;  // "BM"
        // The pixels follow straight after the two headers: 14 + 40 = 54 bytes in, which makes the
        // whole file 54 + 1024 = 1078 bytes.
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + kPixelBytes;
        info.biSize = sizeof info;
        info.biWidth = kSide;
        info.biHeight = kSide;
        info.biPlanes = 1;
        info.biBitCount = 32;
        info.biCompression = BI_RGB;
        const std::vector<DWORD> pixels(std::size_t{kSide} * kSide, 0x00336699);
        if (FILE* out = _wfopen(path_.c_str(), L"wb")) {
            std::fwrite(&file, sizeof file, 1, out);
            std::fwrite(&info, sizeof info, 1, out);
            std::fwrite(pixels.data(), kPixelBytes, 1, out);
            std::fclose(out);
        }
    }
    ~PictureFile() { DeleteFileW(path_.c_str()); }
    // Not copyable, because the destructor of a copy would delete the file while the other object
    // still hands out its path.
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // A picture control that raises the action id when clicked.
    std::wstring Element(int actionId) const {
        // The element carries only the path, so the object has to outlive the building of any view
        // that uses it.
        return L"<FdtImageControl imagePath='" + path_ + L"' actionId='" + std::to_wstring(actionId) + L"'/>";
    }

private:
    std::wstring path_;
};

// Adds ways to read the frame and the calls: FindStep for the controls of a shown step, StateOf
// for the frame around it and Requests for what the business object was asked.
class MethodTest : public ControlFixture {
protected:
    // The method view's windows, found by what they show.
    struct StepWindows {
        // All handles stay null when the step is not found, so a test checks view or next before
        // it uses the others.
        HWND view = nullptr;
        HWND offset = nullptr;
        HWND gain = nullptr;
        HWND channelA = nullptr;
        HWND channelB = nullptr;
        HWND unit = nullptr;
        HWND next = nullptr;
    };

    static StepWindows FindStep(const FrameWindows& frame) {
        StepWindows step;
        step.view = FindView(frame.splitter, L"Calibrate");
        if (step.view == nullptr) {
            return step;
        }
        const std::vector<HWND> edits = FieldWindows(step.view, L"EDIT");
        const std::vector<HWND> buttons = FieldWindows(step.view, L"BUTTON");
        const std::vector<HWND> lists = FieldWindows(step.view, L"COMBOBOX");
        // A view with too few controls is reported as not found, which keeps the indexing after
        // this check inside the vectors and lets the caller's assertion stop the test.
        if (edits.size() < 2 || buttons.size() < 3 || lists.empty()) {
            return StepWindows{};
        }
        step.offset = edits[0];
        step.gain = edits[1];
        // The channel bits are windows of class BUTTON as well, so they take the first two places
        // and "Next step" comes third.
        step.channelA = buttons[0];
        step.channelB = buttons[1];
        step.next = buttons[2];
        step.unit = lists[0];
        return step;
    }

    // The frame as a method leaves it or finds it: navigation, tool bar and action buttons.
    struct FrameState {
        // The tests fill this by position, so the order of the members must stay. An ordinary
        // frame is {true, true, true, true, true, false}: everything shown and enabled except
        // Next.
        bool navigationShown;
        bool toolbarShown;
        bool cancelEnabled;
        bool applyEnabled;
        bool okEnabled;
        bool nextEnabled;
        bool operator==(const FrameState&) const = default;
    };

    static FrameState StateOf(const FrameWindows& frame) {
        const auto enabled = [&](const wchar_t* caption) {
            return IsWindowEnabled(FindButton(frame.action, caption)) != FALSE;
        };
        return FrameState{IsWindowVisible(frame.navigationHost) != FALSE,
                          Height(PlaceInParent(frame.toolbar)) > 0,
                          enabled(L"Cancel"),
                          enabled(L"Apply"),
                          enabled(L"OK"),
                          enabled(L"Next")};
    }

    // Returns the recorded calls in order without the text lookups. The pattern begins at the dot,
    // so it fits lookups through Services and Services2 alike.
    std::vector<std::wstring> Requests() const {
        std::vector<std::wstring> calls = business_->Calls();
        std::erase_if(calls,
                      [](const std::wstring& call) { return call.find(L".GetText(") != std::wstring::npos; });
        return calls;
    }
};

// Follows one full run: the start, a step with entries, the reply, a second step and the end,
// after which the frame must be in the state it had before.
TEST_F(MethodTest, AMethodRunsFromItsStartThroughItsStepsToItsEnd) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    const FrameState before = StateOf(frame);
    ASSERT_EQ(before, (FrameState{true, true, true, true, true, false}));
    business_->ClearCalls();

    // The start is a handled action, so the view still shown reads its data again.
    StartMethod(control);
    EXPECT_EQ(Requests(), (std::vector<std::wstring>{kStartCall, kHomeRefresh}));
    // The frame need not have changed by the time the start returns, so its state is polled until
    // navigation, tool bar and buttons are all off.
    EXPECT_TRUE(
        Eventually([&] { return StateOf(frame) == FrameState{false, false, false, false, false, false}; }));
    // A second start while the method runs asks nothing.
    business_->ClearCalls();
    StartMethod(control);
    EXPECT_EQ(Requests(), std::vector<std::wstring>{kHomeRefresh});
    business_->ClearCalls();

    ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep()), S_OK);
    StepWindows step = FindStep(frame);
    ASSERT_NE(step.view, nullptr);
    EXPECT_TRUE(IsWindowVisible(step.view));
    EXPECT_FALSE(IsWindowVisible(frame.home));
    EXPECT_TRUE(GetFocus() == step.view || IsChild(step.view, GetFocus()));

    // Entries stay in the method's document until a button is pressed; an invalid one is dropped.
    Type(step.offset, L"40");
    // The validator allows 0 to 100: the 40 typed before is kept and 400 is refused, so the
    // document that goes out still says 40.
    Type(step.offset, L"400");
    Type(step.gain, L"2.5");
    Click(step.channelB);
    // Index 1 is the choice with the caption V, whose tag v is what ends up in the document.
    Choose(step.unit, 1);
    EXPECT_TRUE(Requests().empty()) << "no value goes to the device";
    business_->ClearCalls();
    Click(step.next);
    EXPECT_EQ(Requests(),
              std::vector<std::wstring>{Sent(CalibrationStep(
                  L"999999", L"next", {.offset = L"40", .gain = L"2.5", .channels = L"2", .unit = L"v"}))});
    EXPECT_FALSE(IsWindowEnabled(step.next)) << "read-only until the business object answers";

    // The next step replaces the view; pressing before any entry sends the document as it came.
    ASSERT_EQ(control.UpdateUI(kMethodView, kFinalStep), S_OK);
    const HWND last = FindView(frame.splitter, L"Finish");
    ASSERT_NE(last, nullptr);
    // The replaced step is destroyed, unlike the home view, which was merely hidden and is shown
    // again at the end.
    EXPECT_FALSE(IsWindow(step.view));
    business_->ClearCalls();
    Click(FieldWindows(last, L"BUTTON").at(0));
    std::wstring pressed = LayoutDocument({{999999, L"<FdtButtonControl label='Finish' tag='finish'/>"}});
    // The 10 is the length of clicked=''. The text has to be in the document, since replace throws
    // when find returns npos.
    pressed.replace(pressed.find(L"clicked=''"), 10, L"clicked='finish'");
    EXPECT_EQ(Requests(), std::vector<std::wstring>{Sent(pressed)});

    ASSERT_EQ(control.UpdateUI(kMethodEnd, L""), S_OK);
    EXPECT_TRUE(IsWindowVisible(frame.home));
    EXPECT_FALSE(IsWindowVisible(last));
    EXPECT_TRUE(Eventually([&] { return StateOf(frame) == before; }));
}

// A start can fail in two ways, by the answer false and by a failing call. Neither may change the
// frame, and a view pushed afterwards is answered with S_OK but not shown.
TEST_F(MethodTest, ARefusedStartLeavesTheFrameAsItWas) {
    business_->answers.startMethod = false;
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    // Applied just before, the changes are gone: Apply stays disabled through the refusal.
    Click(FindButton(frame.action, L"Apply"));
    const FrameState before = StateOf(frame);
    // With Apply disabled beforehand, a control that took the frame and gave it back with all its
    // buttons enabled would be caught; with Apply enabled it would look untouched.
    ASSERT_FALSE(before.applyEnabled);
    business_->ClearCalls();
    StartMethod(control);
    EXPECT_EQ(Requests(), (std::vector<std::wstring>{kStartCall, kHomeRefresh}));
    ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep()), S_OK);
    // Runs what is still queued, so that a delayed change to the frame would have happened before
    // the state is compared.
    testing_support::PumpMessages();
    EXPECT_EQ(StateOf(frame), before);
    EXPECT_EQ(FindView(frame.splitter, L"Calibrate"), nullptr);
    EXPECT_TRUE(IsWindowVisible(frame.home));

    // A failing start is no start either.
    business_->answers.startMethod = true;
    // The answer is back to true, so the failing call is now the one reason for the start not to
    // count.
    business_->Fail(L"Method.StartMethod");
    StartMethod(control);
    ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep()), S_OK);
    testing_support::PumpMessages();
    EXPECT_EQ(StateOf(frame), before);
    EXPECT_EQ(FindView(frame.splitter, L"Calibrate"), nullptr);
}

// A method runs at a level of its own that allows entries. At its end the frame must return to the
// user's level, and one reported during the run replaces the one from the start: begun as observer
// with Maintenance reported, Apply and OK end up enabled.
TEST_F(MethodTest, TheEndRestoresTheLevelOfTheStartOrTheOneReportedSince) {
    const struct {
        const char* name;
        const wchar_t* atStart;
        // A level the business object reports while the method runs; none when empty.
        const wchar_t* reported;
        bool pressed;
        bool editableAfter;
    } cases[] = {
        {"maintenance", L"Maintenance", L"", false, true},
        {"maintenance after a press", L"Maintenance", L"", true, true},
        // The method's own level lets an observer enter its values; it goes with the method.
        {"observer", L"observer", L"", false, false},
        {"observer after a press", L"observer", L"", true, false},
        {"observer reported", L"Maintenance", L"observer", false, false},
        {"maintenance reported", L"observer", L"Maintenance", true, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        business_->answers.dtmInfo = DtmInfoDocument({.userLevel = item.atStart});
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const FrameWindows frame = control.Frame();
        StartMethod(control);
        ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep()), S_OK);
        const StepWindows step = FindStep(frame);
        ASSERT_NE(step.next, nullptr);
        EXPECT_TRUE(IsWindowEnabled(step.next)) << "the method's level may edit";
        // A press makes the step read-only until the next answer. The rows with a press show that
        // this state does not outlast the method and get mistaken for the user's level.
        if (item.pressed) {
            Click(step.next);
        }
        if (*item.reported != L'\0') {
            ASSERT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument({.userLevel = item.reported})), S_OK);
        }
        ASSERT_EQ(control.UpdateUI(kMethodEnd, L""), S_OK);
        for (const wchar_t* button : {L"Apply", L"OK"}) {
            EXPECT_EQ(IsWindowEnabled(FindButton(frame.action, button)) != FALSE, item.editableAfter)
                << testing::PrintToString(button);
        }
        // Cancel is expected to be enabled at both levels, which is why it stands outside the
        // loop.
        EXPECT_TRUE(IsWindowEnabled(FindButton(frame.action, L"Cancel")));
    }
}

// The business object may call back before StartMethod has returned, when the control cannot know
// yet whether the start is accepted. What is pushed then has to be kept until the answer is there,
// with a later view taking the place of an earlier one and an end cancelling both.
TEST_F(MethodTest, AViewPushedFromInsideTheStartIsShownOnceTheMethodRuns) {
    const struct {
        const char* name;
        std::vector<std::pair<long, std::wstring>> pushed;
        bool running;
    } cases[] = {
        {"the first view", {{kMethodView, CalibrationStep()}}, true},
        {"a view and then another", {{kMethodView, kFinalStep}, {kMethodView, CalibrationStep()}}, true},
        // A method over before its start returned never takes the frame.
        {"a view and the end", {{kMethodView, CalibrationStep()}, {kMethodEnd, L""}}, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const FrameWindows frame = control.Frame();
        const FrameState before = StateOf(frame);
        // Runs while the control is still inside its call to StartMethod, which makes the UpdateUI
        // calls nested ones.
        business_->onCall = [&](const std::wstring& call) {
            if (call.starts_with(L"Method.StartMethod(")) {
                for (const auto& [kind, text] : item.pushed) {
                    EXPECT_EQ(control.UpdateUI(kind, text), S_OK);
                }
            }
        };
        StartMethod(control);
        // The hook refers to this row's control, which is gone before business_ is replaced, so it
        // is taken off as soon as the start is over.
        business_->onCall = nullptr;
        const StepWindows step = FindStep(frame);
        if (!item.running) {
            EXPECT_EQ(step.view, nullptr);
            EXPECT_TRUE(IsWindowVisible(frame.home));
            EXPECT_TRUE(Eventually([&] { return StateOf(frame) == before; }));
            continue;
        }
        ASSERT_NE(step.view, nullptr);
        EXPECT_TRUE(IsWindowVisible(step.view));
        EXPECT_FALSE(IsWindowVisible(frame.home));
        EXPECT_TRUE(IsWindowEnabled(step.next));
        EXPECT_EQ(FindView(frame.splitter, L"Finish"), nullptr) << "the later view replaced the earlier";
        EXPECT_TRUE(Eventually(
            [&] { return StateOf(frame) == FrameState{false, false, false, false, false, false}; }));
        business_->ClearCalls();
        Click(step.next);
        // Nothing was entered, so the document goes back with its default values; only clicked and
        // the view id differ from what was pushed.
        EXPECT_EQ(Requests(), std::vector<std::wstring>{Sent(CalibrationStep(L"999999", L"next"))});
        ASSERT_EQ(control.UpdateUI(kMethodEnd, L""), S_OK);
        EXPECT_TRUE(IsWindowVisible(frame.home));
        EXPECT_TRUE(Eventually([&] { return StateOf(frame) == before; }));
    }
}

// One unreadable value must not cost the step. The offset before it shows 17, the unit after it
// moves to index 1, which is V, and the button still sends the document.
TEST_F(MethodTest, AStepWhoseDataDoesNotReadIsShownWithWhatReads) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    StartMethod(control);
    // The offset's data comes first in id order and reads; the channels' value is no number.
    const std::wstring data =
        L"<ControlData tag='301' value='17'/><ControlData tag='channels' value='two'/>"
        L"<ControlData tag='unit' value='v'/>";
    ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep(L"1", L"", {}, data)), S_OK);
    const FrameWindows frame = control.Frame();
    const StepWindows step = FindStep(frame);
    ASSERT_NE(step.view, nullptr);
    EXPECT_TRUE(IsWindowVisible(step.view));
    EXPECT_FALSE(IsWindowVisible(frame.home));
    EXPECT_EQ(WindowText(step.offset), L"17");
    EXPECT_EQ(SendMessageW(step.unit, CB_GETCURSEL, 0, 0), 1) << "the unit after the channels gets its data";
    EXPECT_TRUE(IsWindowEnabled(step.next));
    business_->ClearCalls();
    Click(step.next);
    EXPECT_EQ(business_->CallsTo(L"Method.SendMethodData").size(), 1u);
}

// UpdateUI still answers S_OK for a step that cannot be shown. The control deals with it by
// aborting the method, once, and giving the frame back, so that the user is not left in a method
// without a view.
TEST_F(MethodTest, AViewThatCannotBeBuiltAbortsTheMethodAndGivesTheFrameBack) {
    // Nested deeper than any document may be: refused by the parser however deep it goes.
    std::wstring deep = L"<UILayoutDescription><ApplicationArea><GenericView viewId='1'>";
    // The loops write as many closing tags as opening ones, so the document is well formed and its
    // depth is the only ground for refusing it.
    constexpr int kLevels = 100000;
    for (int level = 0; level < kLevels; ++level) {
        deep += L"<a>";
    }
    for (int level = 0; level < kLevels; ++level) {
        deep += L"</a>";
    }
    deep += L"<FdtButtonControl label='Go' tag='go'/></GenericView></ApplicationArea></UILayoutDescription>";
    const struct {
        const char* name;
        std::wstring step;
        bool earlierStep;
    } cases[] = {
        {"no XML", L"<UILayoutDescription", false},
        {"no view in it", L"<UILayoutDescription><ApplicationArea/></UILayoutDescription>", false},
        {"a label-line count that is no number",
         LayoutDocument(
             {{1, L"<FdtTextControl label='L'><OverwriteLabelLines labelLines='x'/></FdtTextControl>"}}),
         false},
        {"nested 100,000 deep", deep, false},
        {"no XML after a step", L"not a document", true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        // An observer has Apply and OK disabled. If the method's own level stayed behind after the
        // abort, both would be enabled and the comparison with the state before would fail.
        business_->answers.dtmInfo = DtmInfoDocument({.userLevel = L"observer"});
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const FrameWindows frame = control.Frame();
        const FrameState before = StateOf(frame);
        StartMethod(control);
        // Brings the method to the point where a step is shown and its press awaits an answer, so
        // that the abort also has to clear away an existing read-only view.
        if (item.earlierStep) {
            ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep()), S_OK);
            ASSERT_NE(FindStep(frame).next, nullptr);
            Click(FindStep(frame).next);
        }
        business_->ClearCalls();
        ASSERT_EQ(control.UpdateUI(kMethodView, item.step), S_OK);
        EXPECT_EQ(business_->CallsTo(L"Method.AbortMethod").size(), 1u);
        EXPECT_TRUE(IsWindowVisible(frame.home));
        // Compared at once and not polled: the frame has to be back by the time UpdateUI returns.
        EXPECT_EQ(StateOf(frame), before) << "the observer's level came back with the frame";
        // The method is over: the next start is a start.
        business_->ClearCalls();
        StartMethod(control);
        EXPECT_EQ(business_->CallsTo(L"Method.StartMethod").size(), 1u);
    }
}

// Entries must be matched to their Value elements by comparing tags, not by building a query from
// them. Put into //Value[@tag='...'], the tag of the field "Quoted" would turn it into
// //Value[@tag='q']|//Value[@tag='301'] and reach the offset's element.
TEST_F(MethodTest, EntriesReachTheirOwnValueElementsWhateverTheirTags) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    StartMethod(control);
    // A tag that closes the quote, and tags that match nothing.
    const std::wstring extra =
        L"<FdtTextControl label='Quoted' tag=\"q']|//Value[@tag='301\"/>"
        L"<FdtTextControl label='Missing' tag='absent'/>";
    ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep(L"1", L"", {}, extra)), S_OK);
    const StepWindows step = FindStep(control.Frame());
    ASSERT_NE(step.view, nullptr);
    const std::vector<HWND> edits = FieldWindows(step.view, L"EDIT");
    // Offset and gain come first, then the two fields from extra, "Quoted" at index 2 and
    // "Missing" at index 3.
    ASSERT_EQ(edits.size(), 4u);
    Type(step.gain, L"7");
    Type(edits[2], L"99");
    Type(edits[3], L"98");
    business_->ClearCalls();
    Click(step.next);
    // The gain alone has changed. The 99 and the 98 belong to tags without a Value element, so
    // they appear nowhere, and the offset stays at 0.
    EXPECT_EQ(Requests(),
              std::vector<std::wstring>{Sent(CalibrationStep(L"999999", L"next", {.gain = L"7"}, extra))});
}

// The pictures raise the frame's own actions, 2 for cancel and 3 for ok, from inside the method
// view. While a method runs these lead to a question first, and answering No must leave the method
// and its view as they are.
TEST_F(MethodTest, FrameActionsOfTheMethodViewAskBeforeClosing) {
    // Created before the loop so that the file exists for all the rows and is deleted once they
    // are done.
    const PictureFile picture;
    const struct {
        const char* name;
        int action;
        long answer;
        std::vector<std::wstring> requests;
    } cases[] = {
        // Yes ends the method before the close is asked for, so a frame that refuses the close is left with
        // no method running and its frame back.
        {"cancel",
         2,
         IDYES,
         {kCloseQuestion, kAbortCall, kHomeRefresh, L"Data.ExecuteCommand(2, 3, )", kCloseRequest}},
        {"cancel answered no", 2, IDNO, {kCloseQuestion}},
        // The press made the view read-only, so nothing is applied.
        {"ok", 3, IDYES, {kCloseQuestion, kAbortCall, kHomeRefresh, kCloseRequest}},
        {"ok answered no", 3, IDNO, {kCloseQuestion}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        business_->answers.messageBoxAnswer = item.answer;
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const FrameState before = StateOf(control.Frame());
        StartMethod(control);
        ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep(L"1", L"", {}, picture.Element(item.action))),
                  S_OK);
        const StepWindows step = FindStep(control.Frame());
        ASSERT_NE(step.view, nullptr);
        HWND image = nullptr;
        for (const HWND window : FieldWindows(step.view, L"STATIC")) {
            // Labels can be STATIC windows too, so the picture is told apart by its type bits,
            // which have to be masked out of the style before they are compared.
            if ((GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
                image = window;
            }
        }
        ASSERT_NE(image, nullptr);
        business_->ClearCalls();
        ClickPicture(image);
        EXPECT_EQ(Requests(), item.requests);
        const bool ended = item.answer == IDYES;
        if (ended) {
            EXPECT_TRUE(Eventually([&] { return StateOf(control.Frame()) == before; }));
        } else {
            EXPECT_FALSE(StateOf(control.Frame()) == before);
        }
        // The view and the method go together: after Yes the step is off the screen, after No it
        // is still there.
        EXPECT_EQ(IsWindowVisible(step.view) != FALSE, !ended);
    }
}

// A press makes the step read-only while it waits for an answer. When the send fails no answer
// will come, so the control must open the fields again and keep the document for another try.
TEST_F(MethodTest, AFailedSendLeavesTheStepOpenForAnotherPress) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    StartMethod(control);
    ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep()), S_OK);
    const StepWindows step = FindStep(control.Frame());
    ASSERT_NE(step.next, nullptr);
    business_->Fail(L"Method.SendMethodData");
    Click(step.next);
    ASSERT_EQ(business_->CallsTo(L"Method.SendMethodData").size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(step.next));
    Type(step.offset, L"12");
    Click(step.next);
    // The send is still set to fail, but failing calls are recorded too, so the last one shows the
    // second attempt. It carries the new offset 12 along with the same clicked tag and view id as
    // a first press.
    EXPECT_EQ(business_->CallsTo(L"Method.SendMethodData").back(),
              Sent(CalibrationStep(L"999999", L"next", {.offset = L"12"})));
}

// The release has three steps in a set order: monitoring off, abort, unregister. A step that fails
// turns the code into E_FAIL but does not stop the ones after it, and the result stays true so
// that the host can go on.
TEST_F(MethodTest, ReleasingTheControlAbortsTheMethodWhateverFailsBefore) {
    const std::wstring monitorOff = L"Data.ExecuteCommand(2, 30, <MonitorOnly checked='0' />)";
    const std::wstring unregister = std::wstring(L"Registration.UnregisterUI(") + kInvokeId + L", true)";
    const struct {
        const char* name;
        std::function<void(RecordingBusinessObject&)> prepare;
        HRESULT code;
        std::vector<std::wstring> requests;
    } cases[] = {
        {"as usual",
         [](RecordingBusinessObject&) {},
         S_OK,
         {monitorOff, L"Method.AbortMethod()", unregister}},
        {"monitoring command fails",
         [](RecordingBusinessObject& b) { b.Fail(L"Data.ExecuteCommand"); },
         E_FAIL,
         {monitorOff, L"Method.AbortMethod()", unregister}},
        // Without IDtmUiData nothing was set to monitor only, so there is nothing to reset.
        {"no data interface",
         [](RecordingBusinessObject& b) { b.Withdraw(BusinessInterface::Data); },
         S_OK,
         {L"Method.AbortMethod()", unregister}},
        {"abort fails",
         [](RecordingBusinessObject& b) { b.Fail(L"Method.AbortMethod"); },
         E_FAIL,
         {monitorOff, L"Method.AbortMethod()", unregister}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        business_->answers.dtmInfo = DtmInfoDocument({.state = L"Online"});
        item.prepare(*business_.Get());
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        // Looked up while the frame is still whole, for use after the release.
        const HWND timers = TimerWindow(control.Frame());
        StartMethod(control);
        ASSERT_EQ(control.UpdateUI(kMethodView, CalibrationStep()), S_OK);
        business_->ClearCalls();

        const FdtAnswer answer = control.PrepareToRelease();
        EXPECT_EQ(answer.code, item.code);
        EXPECT_EQ(answer.result, VARIANT_TRUE);
        EXPECT_EQ(Requests(), item.requests);
        // KillTimer returns zero when the window has no timer of that id, so a false answer here
        // means that the release had already stopped it. This is checked before Close, which would
        // take the timers away with their window.
        EXPECT_FALSE(KillTimer(timers, 100));
        EXPECT_FALSE(KillTimer(timers, 101));
        control.Close();
        // The one reference left is the test's own, so an aborted method leaves no hold on the
        // business object either.
        EXPECT_EQ(business_->References(), 1u);
    }
}

}  // namespace

}  // namespace end_to_end
