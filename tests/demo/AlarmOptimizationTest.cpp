/*
 * Exercises the alarm optimisation method at three depths: the business object alone, the
 * control's method runner on top of it, and the real views built from its documents. Each test
 * registers the recorder, starts the method, and then sends documents or user events that move it
 * from step to step. Answers arrive as queued updates, so the tests pump before they look at a
 * view or an end. In the two runner fixtures the recorder also hands every update to the runner,
 * which closes the loop between object and control.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "demo/business/AlarmOptimization.h"
#include "diagnosis/controls/CCustomControlFactory.h"
#include "diagnosis/model/CMethodProxy.h"
#include "framework/contracts/UIEvents.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CUIController.h"
#include "framework/layout/CFdtControlFactory.h"
#include "framework/navigation/CNavigationArea.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/LibraryIconCache.h"
#include "platform/com/Bstr.h"
#include "tests/demo/BusinessObjectSession.h"
#include "tests/support/FakeViews.h"
#include "tests/support/RecordingController.h"
#include "tests/support/WindowFixtures.h"
#include "tests/support/WindowImage.h"

namespace {

using demo::AlarmOptimization;
using demo::LimitField;
using demo::ParameterId;
using testing_support::AttributeOf;
using testing_support::XmlTestDocument;

// The block index that the digit at the end of m_segm_alarms_optimization_3 selects; the limits
// are read back from the same segment.
constexpr int kSegment = 3;
constexpr std::size_t kVoltage = 0;
constexpr int kParameterPage = 0;

class AlarmOptimizationTest : public testing_support::BusinessObjectSession {
protected:
    // A refused name is no COM error: the call must return S_OK in either case, and only the
    // returned flag tells whether the method started.
    VARIANT_BOOL Start(std::wstring_view name) {
        VARIANT_BOOL started = VARIANT_FALSE;
        EXPECT_EQ(method_->StartMethod(com::Bstr(L"Test.Control").Get(), com::Bstr(name).Get(), &started),
                  S_OK);
        return started;
    }
    // The method view shown now: the last one pushed, once every update has arrived.
    std::wstring CurrentView() {
        // Updates are queued, so without pumping first the last recorded view could still be that
        // of the step before.
        EXPECT_TRUE(PumpUntilDelivered());
        const auto views = recorder_->TextsOf(kUpdateMethodView);
        return views.empty() ? std::wstring() : views.back();
    }
    // Sends the view back as the control does: with the values the user entered and the pressed button.
    VARIANT_BOOL Press(std::wstring_view button, const std::map<std::wstring, std::wstring>& values = {},
                       std::wstring document = {}) {
        // Without a document the current view is the one sent back; a test passes its own to
        // answer with a view received earlier. The default also pumps, so every update queued
        // before the press is recorded by then.
        if (document.empty()) {
            document = CurrentView();
        }
        for (const auto& [tag, value] : values) {
            // The search relies on value following tag directly in the element. With tag MARGIN
            // and value 10.0, the text between the quotes, say 5.0, is replaced up to the next
            // quote. The new text goes in unescaped, so it must hold no quotes or markup
            // characters.
            const std::wstring element = L"<Value tag=\"" + tag + L"\" value=\"";
            const std::size_t start = document.find(element);
            EXPECT_NE(start, std::wstring::npos) << testing::PrintToString(tag);
            if (start != std::wstring::npos) {
                const std::size_t from = start + element.size();
                document.replace(from, document.find(L'"', from) - from, value);
            }
        }
        // A view comes with an empty clicked attribute. The button's tag is inserted after the
        // opening quote, so clicked="" becomes clicked="TAG"; a document already answered would
        // not match.
        const std::size_t clicked = document.find(L"clicked=\"\"");
        EXPECT_NE(clicked, std::wstring::npos);
        if (clicked != std::wstring::npos) {
            document.insert(clicked + std::wstring_view(L"clicked=\"").size(), button);
        }
        VARIANT_BOOL taken = VARIANT_FALSE;
        EXPECT_EQ(method_->SendMethodData(com::Bstr(document).Get(), &taken), S_OK);
        // Tells whether the object accepted the document, apart from the call itself succeeding.
        return taken;
    }
    std::wstring Step(const std::wstring& view) {
        return AttributeOf(XmlTestDocument(view).Node(L"//Method").Get(), L"step");
    }
    // Asks the object for the segment's page anew on each call, so it shows the state after a
    // Finish or a command and not that of an earlier view. The attribute is value or modified.
    std::wstring Limit(LimitField field, std::wstring_view attribute) {
        const XmlTestDocument page = ViewData(kSegment, 0, kParameterPage);
        return AttributeOf(page.Node(L"//ControlData[@parameterID='" +
                                     std::to_wstring(ParameterId(kSegment, kVoltage, field)) + L"']")
                               .Get(),
                           attribute);
    }
};

TEST_F(AlarmOptimizationTest, OnlyTheSegmentsOptimisationStartsAndItsFirstViewFollowsTheAnswer) {
    Register();
    // Each name breaks one rule: an index below or above the accepted ones, no index, text after
    // the index, wrong letter case, and a different method altogether.
    for (const wchar_t* name :
         {L"m_segm_alarms_optimization_0", L"m_segm_alarms_optimization_9", L"m_segm_alarms_optimization_",
          L"m_segm_alarms_optimization_3x", L"M_SEGM_ALARMS_OPTIMIZATION_3", L"m_device_selftest"}) {
        EXPECT_EQ(Start(name), VARIANT_FALSE) << testing::PrintToString(std::wstring(name));
    }
    EXPECT_EQ(Start(L"m_segm_alarms_optimization_3"), VARIANT_TRUE);
    // The control is not yet running the method while it waits for the answer, so the view comes later.
    EXPECT_TRUE(recorder_->TextsOf(kUpdateMethodView).empty());
    const std::wstring view = CurrentView();
    ASSERT_FALSE(view.empty());
    EXPECT_EQ(Step(view), L"1");
    EXPECT_EQ(Start(L"m_segm_alarms_optimization_4"), VARIANT_FALSE) << "one method at a time";
    ASSERT_NE(object_->RunningMethod(), nullptr);
    // The number in the name becomes the block index of the running method.
    EXPECT_EQ(object_->RunningMethod()->BlockIndex(), kSegment);

    // One generic view, under the method view's id, and every value the control may write.
    const XmlTestDocument document(view);
    EXPECT_EQ(document.RootName(), L"UILayoutDescription");
    const auto views = document.Nodes(L"//GenericView");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(document.Nodes(L"/UILayoutDescription/ApplicationArea/GenericView").size(), 1u);
    EXPECT_EQ(AttributeOf(views[0].Get(), L"viewId"), L"999999");
    EXPECT_EQ(AttributeOf(document.Node(L"//Method").Get(), L"clicked"), L"");
    // The first step shows the device's picture, from a file the control can load.
    const std::wstring picture = AttributeOf(document.Node(L"//FdtImageControl").Get(), L"imagePath");
    // Loading the picture proves that the path names a readable bitmap, which comparing the path's
    // text would not.
    const HANDLE image = LoadImageW(nullptr, picture.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_NE(image, nullptr) << testing::PrintToString(picture);
    DeleteObject(image);
    // Values and controls are joined by tag: every Value needs a value attribute, even if empty,
    // and a ControlData with the same tag.
    for (const auto& value : document.Nodes(L"//Value")) {
        const std::wstring tag = AttributeOf(value.Get(), L"tag");
        EXPECT_NE(AttributeOf(value.Get(), L"value"), L"<absent>") << testing::PrintToString(tag);
        EXPECT_NE(document.Node(L"//ControlData[@tag='" + tag + L"']"), nullptr)
            << testing::PrintToString(tag);
    }

    // Abort works at once: the running method is gone when the call returns, with no pumping in
    // between.
    VARIANT_BOOL aborted = VARIANT_FALSE;
    ASSERT_EQ(method_->AbortMethod(com::Bstr(L"").Get(), &aborted), S_OK);
    EXPECT_EQ(aborted, VARIANT_TRUE);
    EXPECT_EQ(object_->RunningMethod(), nullptr);
    // The view saved before the abort is sent, as a control might that has not yet heard of the
    // end. The call succeeds but the document is not taken.
    EXPECT_EQ(Press(AlarmOptimization::kNextTag, {}, view), VARIANT_FALSE) << "nothing runs any more";
    // The segment refused above while another method ran is accepted now, so the abort has freed
    // the place.
    EXPECT_EQ(Start(L"m_segm_alarms_optimization_4"), VARIANT_TRUE);
}

TEST_F(AlarmOptimizationTest, TheButtonsWalkFourStepsThatTogetherUseEveryFieldControl) {
    Register();
    ASSERT_EQ(Start(L"m_segm_alarms_optimization_3"), VARIANT_TRUE);
    std::set<std::wstring> kinds;
    // Checks the step shown and adds the element names directly below its GenericView to kinds, so
    // the set grows over all visits. A failed ASSERT in here leaves only the lambda, not the test.
    const auto visit = [&](const wchar_t* expectedStep) {
        const std::wstring view = CurrentView();
        EXPECT_EQ(Step(view), expectedStep);
        const XmlTestDocument document(view);
        for (const auto& control : document.Nodes(L"//GenericView/*")) {
            kinds.insert(XmlTestDocument::Name(control.Get()));
        }
        // Every step has the four buttons; each is enabled where it leads somewhere, the way out always.
        const int step = std::stoi(expectedStep);
        // Back is off on step 1, Next is off on step 4, and Finish is on only there.
        const std::pair<std::wstring_view, bool> buttons[] = {{AlarmOptimization::kBackTag, step > 1},
                                                              {AlarmOptimization::kNextTag, step < 4},
                                                              {AlarmOptimization::kFinishTag, step == 4},
                                                              {AlarmOptimization::kAbortTag, true}};
        for (const auto& [tag, enabled] : buttons) {
            const auto button = document.Node(L"//FdtButtonControl[@tag='" + std::wstring(tag) + L"']");
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(AttributeOf(button.Get(), L"enabled"), enabled ? L"1" : L"0") << step;
        }
    };
    visit(L"1");
    EXPECT_EQ(Press(AlarmOptimization::kNextTag), VARIANT_TRUE);
    visit(L"2");
    Press(AlarmOptimization::kBackTag);
    visit(L"1");
    // A button that leads nowhere keeps the step, and the view comes again so the control may go on.
    const std::size_t views = recorder_->TextsOf(kUpdateMethodView).size();
    Press(AlarmOptimization::kBackTag);
    visit(L"1");
    EXPECT_EQ(recorder_->TextsOf(kUpdateMethodView).size(), views + 1);
    Press(AlarmOptimization::kNextTag);
    visit(L"2");
    Press(AlarmOptimization::kNextTag);
    visit(L"3");
    // Finish is disabled before the last step, and sending it all the same must leave the method
    // on step 3.
    Press(AlarmOptimization::kFinishTag);
    visit(L"3");
    Press(AlarmOptimization::kNextTag);
    visit(L"4");
    // Compared as a whole set, so a field control that no step uses fails the test, and so does an
    // element of a further kind.
    EXPECT_EQ(kinds, (std::set<std::wstring>{L"FdtTextControl", L"FdtPackedAsciiControl", L"FdtButtonControl",
                                             L"FdtComboBoxControl", L"FdtImageControl", L"FdtBitEnumControl",
                                             L"FdtBitEnumeratedControl", L"FdtCaptionControl",
                                             L"FdtStaticTextControl", L"FdtNumericControl"}));
    // Nothing pressed so far, including the early Finish, may have ended the method.
    EXPECT_TRUE(recorder_->TextsOf(kUpdateMethodEnd).empty());
    Press(AlarmOptimization::kFinishTag);
    ASSERT_TRUE(PumpUntilDelivered());
    // The end is announced once, and the update received after everything else is the one of kind
    // 502.
    EXPECT_EQ(recorder_->TextsOf(kUpdateMethodEnd).size(), 1u);
    EXPECT_EQ(recorder_->received.back().kind, 502) << "the proposal waits for Apply";
    EXPECT_EQ(object_->RunningMethod(), nullptr);
}

TEST_F(AlarmOptimizationTest, AbortOnAnyStepEndsTheMethodAndKeepsNothing) {
    Register();
    // Aborts once on the first step and once after three presses of Next, which lead to the
    // fourth.
    for (const int steps : {0, 3}) {
        SCOPED_TRACE(steps);
        ASSERT_EQ(Start(L"m_segm_alarms_optimization_3"), VARIANT_TRUE);
        ASSERT_EQ(Step(CurrentView()), L"1");
        for (int step = 0; step < steps; ++step) {
            // Press reads the current view before it sends, so each round answers the step that
            // the round before led to.
            Press(AlarmOptimization::kNextTag);
        }
        // The recorder keeps the updates of both rounds, so the end is checked as an increase and
        // not as a total.
        const std::size_t ends = recorder_->TextsOf(kUpdateMethodEnd).size();
        EXPECT_EQ(Press(AlarmOptimization::kAbortTag), VARIANT_TRUE);
        ASSERT_TRUE(PumpUntilDelivered());
        EXPECT_EQ(recorder_->TextsOf(kUpdateMethodEnd).size(), ends + 1);
        EXPECT_NE(recorder_->received.back().kind, 502) << "nothing waits for Apply";
        EXPECT_EQ(object_->RunningMethod(), nullptr);
        // Aborting on step 4, where a proposal is already on show, must leave no limits pending in
        // the model either.
        EXPECT_TRUE(object_->Model().pendingLimits.empty());
    }
}

TEST_F(AlarmOptimizationTest, TheValuesSentBackShapeTheProposalThatFinishKeepsAsChanges) {
    Register();
    ASSERT_EQ(Start(L"m_segm_alarms_optimization_3"), VARIANT_TRUE);
    Press(AlarmOptimization::kNextTag, {{L"STRATEGY", L"balanced"}});
    // Only the voltage, only its alert limits.
    Press(AlarmOptimization::kNextTag, {{L"QUANTITIES", L"1"}, {L"LIMITS", L"10"}});
    // A reply of a step already left changes nothing.
    const std::wstring secondStep = recorder_->TextsOf(kUpdateMethodView)[1];
    // 63 has the six lowest bits set against the single bit sent before. If this late reply
    // counted, the summary would name further quantities, which the check for "Current" below
    // would show.
    Press(AlarmOptimization::kNextTag, {{L"QUANTITIES", L"63"}}, secondStep);
    EXPECT_EQ(Step(CurrentView()), L"3");
    Press(AlarmOptimization::kNextTag, {{L"MARGIN", L"10.0"}, {L"OPERATOR", L"J. Smith"}});

    const std::wstring summary = CurrentView();
    EXPECT_EQ(Step(summary), L"4");
    const std::wstring text =
        AttributeOf(XmlTestDocument(summary).Node(L"//FdtStaticTextControl[@tag='SUMMARY']").Get(), L"label");
    // The voltage range of 0.0 to 32.0 V makes a margin of 10 % equal to 3.2 V. The alert limits
    // move outwards by that much, 4.8 to 1.6 and 27.2 to 30.4, while the pre-alert limits were not
    // chosen and stay.
    EXPECT_NE(
        text.find(
            L"Voltage: pre-alert 8.0 to 24.0 V (now 8.0 to 24.0 V), alert 1.6 to 30.4 V (now 4.8 to 27.2 V)"),
        std::wstring::npos)
        << testing::PrintToString(text);
    EXPECT_EQ(text.find(L"Current"), std::wstring::npos);
    EXPECT_NE(text.find(L"J. Smith"), std::wstring::npos);

    Press(AlarmOptimization::kFinishTag);
    ASSERT_TRUE(PumpUntilDelivered());
    // Finish puts the proposal on the segment's page as changes not yet applied: the moved limits
    // carry modified 1, the untouched pre-alert limit carries 0.
    EXPECT_EQ(Limit(LimitField::Low, L"value"), L"1.6");
    EXPECT_EQ(Limit(LimitField::Low, L"modified"), L"1");
    EXPECT_EQ(Limit(LimitField::High, L"value"), L"30.4");
    EXPECT_EQ(Limit(LimitField::PreLow, L"value"), L"8.0");
    EXPECT_EQ(Limit(LimitField::PreLow, L"modified"), L"0");
    // Command 2 settles the changes: the modified mark goes and the new value stays.
    Command(2);
    EXPECT_EQ(Limit(LimitField::Low, L"modified"), L"0");
    EXPECT_EQ(Limit(LimitField::Low, L"value"), L"1.6");
}

}  // namespace

namespace {

// The control's own method runner, which writes what the user enters into the view and sends it back.
class MethodRunnerTest : public AlarmOptimizationTest {
protected:
    static constexpr int kMethodViewId = 999999;
    static constexpr int kSegmentViewId = 1003;

    // The view and user level set here are what the runner has to restore when the method ends.
    // The handler is in place before Register, so that the runner misses no update from the
    // registration on.
    void SetUp() override {
        controller_.activeViewId = kSegmentViewId;
        controller_.userLevel = L"maintenance";
        runner_.Init(&controller_, object_->Unknown());
        runner_.SetProgId(L"Test.Control");
        recorder_->handle = [this](long kind, const std::wstring& text) {
            runner_.OnUpdate(static_cast<UpdateKind>(kind), text);
        };
        Register();
    }
    // The handler captures this fixture and uses runner_, while recorder_ belongs to the base
    // class and lives longer, so the link is cut first.
    void TearDown() override { recorder_->handle = nullptr; }

    // The user presses a button of the method view; answers once the business object's answer is shown.
    bool PressInView(std::wstring_view tag) {
        // The event carries only the button's tag; the runner itself puts the entered values into
        // the view and sends it.
        CActionEventImpl press(-1);
        press.SetTag(std::wstring(tag));
        EXPECT_TRUE(runner_.OnUIEvent(&press));
        EXPECT_EQ(controller_.userLevel, L"observer") << "read-only until the answer";
        // The answer reaches the runner through the recorder's handler while this pumps, so the
        // next step is in place on return.
        return PumpUntilDelivered();
    }
    // With valid false the event reports a text that the field's validator refused.
    void Type(std::wstring_view tag, std::wstring_view text, bool valid = true) {
        CTextDataSetEventImpl set(kMethodViewId, 1, std::wstring(tag), std::wstring(text), valid);
        EXPECT_TRUE(runner_.OnUIEvent(&set));
    }
    void Tick(std::wstring_view tag, int bits) {
        CBitEnumSetEventImpl set(kMethodViewId, 1, std::wstring(tag), bits, true);
        EXPECT_TRUE(runner_.OnUIEvent(&set));
    }
    // Answers 0 when no method runs, which no real step has, so a check for a step fails without a
    // null access.
    int Step() const { return object_->RunningMethod() != nullptr ? object_->RunningMethod()->Step() : 0; }

    // The runner holds a pointer to the controller, which is declared first and so destroyed after
    // it.
    testing_support::RecordingController controller_;
    CMethodProxy runner_;
};

TEST_F(MethodRunnerTest, TheStepsTakeWhatTheUserEnteredAndTheEndReturnsToTheSegment) {
    ASSERT_EQ(runner_.StartMethod(L"m_segm_alarms_optimization_3"), VARIANT_TRUE);
    ASSERT_TRUE(PumpUntilDelivered());
    // Starting the method switches both the active view and the user level away from those of
    // SetUp.
    EXPECT_EQ(controller_.activeViewId, kMethodViewId);
    EXPECT_EQ(controller_.userLevel, L"PlanningEngineer");

    // The choice pairs the text shown with the value that goes into the document.
    CComboBoxSetEventImpl choose(kMethodViewId, 1, L"STRATEGY", CChoice(L"Aggressive", L"aggressive"), 2);
    EXPECT_TRUE(runner_.OnUIEvent(&choose));
    ASSERT_TRUE(PressInView(AlarmOptimization::kNextTag));
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(controller_.userLevel, L"PlanningEngineer");

    Tick(L"QUANTITIES", 1);
    // Same selection as in the test without the runner, voltage and alert limits only, so that
    // just the strategy makes the numbers differ.
    Tick(L"LIMITS", static_cast<int>(AlarmOptimization::kAlertLimits));
    ASSERT_TRUE(PressInView(AlarmOptimization::kNextTag));
    EXPECT_EQ(Step(), 3);

    Type(L"MARGIN", L"10.0");
    // A text the field's validator refused never reaches the method.
    Type(L"OPERATOR", L"Nobody", false);
    ASSERT_TRUE(PressInView(AlarmOptimization::kNextTag));
    EXPECT_EQ(Step(), 4);
    const std::wstring summary = AttributeOf(
        XmlTestDocument(CurrentView()).Node(L"//FdtStaticTextControl[@tag='SUMMARY']").Get(), L"label");
    // One and a half margins of 10 % move the voltage's alert limits to the ends of its range.
    EXPECT_NE(summary.find(L"alert 0.0 to 32.0 V"), std::wstring::npos) << testing::PrintToString(summary);
    EXPECT_EQ(summary.find(L"Nobody"), std::wstring::npos);

    ASSERT_TRUE(PressInView(AlarmOptimization::kFinishTag));
    // After Finish the runner is idle and has restored the segment's view and the user level that
    // held before the start.
    EXPECT_EQ(runner_.IsRunning(), 0);
    EXPECT_EQ(controller_.activeViewId, kSegmentViewId);
    EXPECT_EQ(controller_.userLevel, L"maintenance");
    EXPECT_EQ(Limit(LimitField::Low, L"value"), L"0.0");
    EXPECT_EQ(Limit(LimitField::High, L"value"), L"32.0");
    EXPECT_EQ(Limit(LimitField::High, L"modified"), L"1");
}

}  // namespace

namespace {

// Called for each descendant window, with the address of the caller's set in texts. Texts are cut
// at 63 characters and equal ones merge; returning TRUE keeps the enumeration going.
BOOL CALLBACK AddText(HWND window, LPARAM texts) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    reinterpret_cast<std::set<std::wstring>*>(texts)->insert(text);
    return TRUE;
}

// The method views as the control builds them: its layout parser and field controls, in a real frame.
class MethodViewTest : public AlarmOptimizationTest {
protected:
    static constexpr int kMethodViewId = 999999;

    // The controller gets its windows, model and texts before the runner is given the controller,
    // and registration comes last, when updates can be turned into views.
    void SetUp() override {
        AcquireLibraryIcons();
        CFdtControlFactory::GetInstance().SetCustomFactory(&numericControls_);
        ASSERT_NE(splitter_.Create(host_.Hwnd()), nullptr);
        MoveWindow(splitter_.Hwnd(), 0, 0, 1000, 440, TRUE);
        // The method hides the navigation, which the controller needs all the same.
        ASSERT_NE(navigation_.Create(host_.Hwnd(), WS_CHILD), nullptr);
        controller_.SetNavigationArea(&navigation_);
        controller_.SetSplitter(&splitter_);
        controller_.SetEditModel(&model_);
        controller_.SetTextResource(&texts_);
        controller_.SetUserLevel(L"maintenance");
        model_.Initialize(&controller_, &texts_, nullptr, L"", L"");
        runner_.Init(&controller_, object_->Unknown());
        recorder_->handle = [this](long kind, const std::wstring& text) {
            runner_.OnUpdate(static_cast<UpdateKind>(kind), text);
        };
        Register();
    }
    // Updates are cut off before the controller lets go of its parts, and the icons acquired in
    // SetUp are released last.
    void TearDown() override {
        recorder_->handle = nullptr;
        controller_.Detach();
        ReleaseLibraryIcons();
    }
    // The texts of every window of the method view, which is the active one.
    std::set<std::wstring> ShownTexts() {
        std::set<std::wstring> texts;
        // Without a method view the set stays empty, so a search for a text fails instead of
        // reading a null window.
        if (IApplicationView* view = controller_.FindView(kMethodViewId)) {
            EnumChildWindows(view->GetHwnd(), &AddText, reinterpret_cast<LPARAM>(&texts));
        }
        return texts;
    }
    void Picture(int step) {
        // Pictures are written only when an image folder is given. The file name is appended
        // directly, so the folder must end in a separator.
        if (const std::wstring folder = testing_support::ImageFolder(); !folder.empty()) {
            testing_support::SaveWindowImage(host_.Hwnd(),
                                             folder + L"method-step-" + std::to_wstring(step) + L".png");
        }
    }
    void Next() {
        CActionEventImpl press(-1);
        press.SetTag(std::wstring(AlarmOptimization::kNextTag));
        EXPECT_TRUE(runner_.OnUIEvent(&press));
        ASSERT_TRUE(PumpUntilDelivered());
    }

    CCustomControlFactory numericControls_;
    // Declared ahead of the splitter and navigation created inside it, so the host is destroyed
    // after them; runner_, declared last, goes first.
    testing_support::HostWindow host_{1000, 480};
    CFdtSplitterWindow splitter_;
    CNavigationArea navigation_;
    CTextProvider texts_;
    CUIController controller_;
    testing_support::RecordingEditModel model_;
    CMethodProxy runner_;
};

TEST_F(MethodViewTest, EveryStepBuildsTheMethodViewWithTheValuesItShows) {
    ASSERT_EQ(runner_.StartMethod(L"m_segm_alarms_optimization_3"), VARIANT_TRUE);
    ASSERT_TRUE(PumpUntilDelivered());
    // Walks the steps in order without entering anything, so each view shows the values the method
    // itself supplies.
    for (int step = 1; step <= AlarmOptimization::kStepCount; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(controller_.GetActiveViewId(), kMethodViewId);
        IApplicationView* view = controller_.FindView(kMethodViewId);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(IsWindowVisible(view->GetHwnd()));
        // The controls that the view holds under the tags of the document, each found by its tag.
        const XmlTestDocument controls(view->GetListOfControls());
        if (step == 3) {
            EXPECT_NE(controls.Node(L"//Control[@tag='MARGIN']"), nullptr);
            EXPECT_NE(controls.Node(L"//Control[@tag='OPERATOR']"), nullptr);
            // The numeric field shows the margin the data give it.
            EXPECT_EQ(ShownTexts().count(L"5.0"), 1u);
        }
        Picture(step);
        // The last step has no next one, so Next is pressed one time fewer than there are steps.
        if (step < AlarmOptimization::kStepCount) {
            Next();
        }
    }
}

}  // namespace
