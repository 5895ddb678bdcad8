/*
 * Drives a text control through real windows and messages, then checks what its edit field, status
 * icon, tooltip and raised events show. Apply plays the device by handing the control new data,
 * while Type plays the user by sending characters to the edit window. Moving the focus to a second
 * edit window is how a test leaves the field, and the harness records each event that results.
 * Many cases depend on the order of these steps, because data that arrive during typing are
 * treated differently from data that arrive after the field was left. The last test covers the
 * event-blocking guard on its own.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/controls/CBlockEvents.h"
#include "framework/controls/CFdtTextControl.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "tests/framework/controls/ControlHarness.h"

namespace {

using testing_support::ControlHarness;

// Each test gets one text control with id 21 and tag 4711 on the harness's view. The last
// constructor argument, true, lets the status icon carry a tooltip for statuses other than
// invalid.
class CFdtTextControlTest : public ControlHarness {
protected:
    void SetUp() override {
        ControlHarness::SetUp();
        // A focusable sibling of the control. Giving it the focus makes Windows take the focus
        // from the control's edit field, which is what commits the typing.
        other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 300, 50, 20,
                                view.Hwnd(), nullptr, nullptr, nullptr);
        control = Add<CFdtTextControl>(21, L"4711", true);
    }

    void Apply(const std::wstring& attributes, const std::wstring& children = L"") {
        ControlHarness::Apply(control, attributes, children);
    }
    // Types at the end of the text, or over the selection when select is set.
    void Type(const std::wstring& text, bool select = false) {
        // The control must have the focus before the characters arrive, since the tests depend on
        // it knowing that the user is in the field.
        SetFocus(control->GetEditWindow());
        const int end = GetWindowTextLengthW(control->GetEditWindow());
        // With equal start and end the selection is only a caret behind the last character, so
        // typing 25 into 10 gives 1025. With start 0 the whole text is selected and the first
        // character replaces it.
        SendMessageW(control->GetEditWindow(), EM_SETSEL, select ? 0 : end, end);
        for (const wchar_t c : text) {
            SendMessageW(control->GetEditWindow(), WM_CHAR, c, 1);
        }
    }
    std::wstring EditText() const { return TextOf(control->GetEditWindow()); }
    HICON StatusIcon() const { return IconOf(control->GetStatusIconWindow()); }
    std::wstring IconTip() const { return TipOf(control->GetStatusIconWindow()); }
    // Counts only text events, so events of other types in the harness's record do not disturb the
    // numbers.
    std::size_t TextEvents() const {
        return static_cast<std::size_t>(std::count_if(
            raised.begin(), raised.end(), [](const auto& e) { return e.type == UIEventType::TextDataSet; }));
    }
    // Needs at least one recorded event, because back() on an empty vector is undefined. The tests
    // therefore assert the event count before they read it.
    const testing_support::RaisedEvent& LastEvent() const { return raised.back(); }

    CFdtTextControl* control = nullptr;
    HWND other = nullptr;
};

// The edit field spans 186 to 336, which leaves a gap of 10 before the unit at 346. The control's
// width of 396 is the unit's left edge plus 50, and moving the control to x = 8 shifts the windows
// without changing that width.
TEST_F(CFdtTextControlTest, RowHasTheDefaultGeometry) {
    const RECT edit = testing_support::RectInParent(control->GetEditWindow());
    EXPECT_EQ(edit.left, 186);
    EXPECT_EQ(edit.right - edit.left, 150);
    EXPECT_EQ(edit.bottom - edit.top, 24);
    EXPECT_EQ(testing_support::RectInParent(control->GetUnitWindow()).left, 346);
    control->SetLocation(8, 40);
    EXPECT_EQ(control->GetPosition().x, 8);
    EXPECT_EQ(control->GetPosition().y, 40);
    EXPECT_EQ(testing_support::RectInParent(control->GetEditWindow()).left, 186 + 8);
    EXPECT_EQ(control->GetSize().cx, 346 + 50);
}

// Enter and the loss of focus can both commit one edit. The first of them uses up the
// modification, so leaving the field after Enter must not raise a second event.
TEST_F(CFdtTextControlTest, OneEditRaisesOneEventOnEnterOrLeaving) {
    Apply(L"value='10'");
    Type(L"25");
    EXPECT_EQ(TextEvents(), 0u);  // typing alone commits nothing
    SendMessageW(control->GetEditWindow(), WM_KEYUP, VK_RETURN, 0);
    SetFocus(other);
    ASSERT_EQ(TextEvents(), 1u);
    EXPECT_EQ(LastEvent().tag, L"4711");
    EXPECT_EQ(LastEvent().caption, L"1025");
    EXPECT_EQ(LastEvent().controlId, 21);

    Type(L"9");
    SetFocus(other);  // leaving commits too
    EXPECT_EQ(TextEvents(), 2u);
    // Applied while the focus is on the other window, so the data are taken over at once and there
    // is nothing left to commit.
    Apply(L"value='3'");  // data arriving clears the modification: leaving again sends nothing
    SetFocus(control->GetEditWindow());
    SetFocus(other);
    EXPECT_EQ(TextEvents(), 2u);
}

// As long as typed text is uncommitted and the user is in the field, new data must not replace it.
// Here 11 arrives but 1025 stays and is sent. Only the data that come after leaving, 12, reach the
// field.
TEST_F(CFdtTextControlTest, DataArrivingWhileTheUserTypesLeaveTheTypingAlone) {
    Apply(L"value='10'");
    Type(L"25");
    Apply(L"value='11'");  // a refresh while the user is in the field
    EXPECT_EQ(EditText(), L"1025");
    SetFocus(other);
    ASSERT_EQ(TextEvents(), 1u);
    EXPECT_EQ(LastEvent().caption, L"1025") << "what was typed is what is sent";
    Apply(L"value='12'");
    EXPECT_EQ(EditText(), L"12");
}

// Invalid text is not held back: it is sent with its valid flag off, so the receiver can answer.
// That answer then outranks the control's own validator until new data arrive outside of editing.
TEST_F(CFdtTextControlTest, RefusedTextIsSentAsInvalidAndAnAnswerBecomesTheSemanticError) {
    Apply(L"value='15'", L"<Validator type='numericRange' min='10' max='20'/>");
    EXPECT_EQ(control->GetStatus(), kStatusNormal);
    Type(L"5", true);
    EXPECT_EQ(control->GetStatus(), kStatusInvalid);  // judged while typing
    EXPECT_EQ(StatusIcon(), GetLibraryIcon(LibraryIcon::Invalid));
    EXPECT_EQ(IconTip(), L"Numeric value must be within 10 and 20");

    // The harness puts this text on the event inside the handler, so it has to be set before Enter
    // is sent. It is cleared afterwards so that later events are not refused as well.
    refusal = L"Refused by the device";
    SendMessageW(control->GetEditWindow(), WM_KEYUP, VK_RETURN, 0);
    ASSERT_EQ(TextEvents(), 1u);
    EXPECT_FALSE(LastEvent().valid);
    refusal.clear();
    Type(L"12", true);  // valid now, but the device's answer stands until new data
    EXPECT_EQ(control->GetStatus(), kStatusInvalid);
    EXPECT_EQ(IconTip(), L"Refused by the device");
    // Data arriving while the user is still in the field keep the refused text and its reason.
    Apply(L"value='15'", L"<Validator type='numericRange' min='10' max='20'/>");
    EXPECT_EQ(EditText(), L"12");
    EXPECT_EQ(control->GetStatus(), kStatusInvalid);
    EXPECT_EQ(IconTip(), L"Refused by the device");
    // Once the user has left it, the next data say how the device has it.
    SetFocus(other);
    Apply(L"value='12'", L"<Validator type='numericRange' min='10' max='20'/>");
    EXPECT_EQ(control->GetStatus(), kStatusNormal);
}

// The order is not available, refreshing, semantic error, modified, normal, and the first that
// applies wins. These flags count only in the spellings tested: available='false' does not make
// the value unavailable, and refreshing='true' and modified='true' have no effect. A semanticError
// attribute makes the value invalid even when it is empty, with an empty tooltip.
TEST_F(CFdtTextControlTest, StatusFollowsTheDataInItsFixedOrder) {
    struct Case {
        const wchar_t* attributes;
        int status;
        LibraryIcon icon;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {L"available='0' refreshing='1' modified='1'", kStatusNotAvailable, LibraryIcon::NotAvailable,
         L"Value is not available!"},
        {L"available='false' refreshing='1'", kStatusRefreshing, LibraryIcon::Refreshing,
         L"This value is read from device periodically!"},
        {L"refreshing='true' semanticError='bad' modified='1'", kStatusInvalid, LibraryIcon::Invalid, L"bad"},
        {L"semanticError='' modified='1'", kStatusInvalid, LibraryIcon::Invalid, L""},
        {L"modified='1'", kStatusModified, LibraryIcon::Modified, L"This value is modified!"},
        {L"modified='true'", kStatusNormal, LibraryIcon::Normal, L""},
    };
    // All cases run on the same control, so each also shows that nothing of the previous status,
    // icon or tooltip is left behind.
    for (const Case& c : cases) {
        Apply(c.attributes);
        EXPECT_EQ(control->GetStatus(), c.status) << c.attributes;
        EXPECT_EQ(StatusIcon(), GetLibraryIcon(c.icon)) << c.attributes;
        EXPECT_EQ(IconTip(), c.tip) << c.attributes;
    }
}

TEST_F(CFdtTextControlTest, ControlDataSetsTextLengthEnableStateAndVisibility) {
    Apply(L"value='abcdef' stringLength='3'");
    EXPECT_EQ(EditText(), L"abc");
    Apply(L"value='abcdef'");  // the limit holds for typing, not for data
    EXPECT_EQ(EditText(), L"abcdef");

    // Disabling makes the field read-only instead of disabling its window, so the window can still
    // take the focus.
    Apply(L"enabled='0'");
    EXPECT_TRUE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(IsWindowEnabled(control->GetEditWindow()));
    Apply(L"enabled='1'");
    EXPECT_FALSE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);

    Apply(L"visible='false'");
    EXPECT_FALSE(IsWindowVisible(control->GetEditWindow()));
    EXPECT_FALSE(IsWindowVisible(control->GetLabelWindow()));
    // These data have no visible attribute, and the row that was hidden before is shown again.
    // They have no value either, which leaves the text abcdef in place for the last check below.
    Apply(L"label='Bus voltage' unit='V'");
    EXPECT_TRUE(IsWindowVisible(control->GetUnitWindow()));
    EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetLabelWindow()), L"Bus voltage");
    EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetUnitWindow()), L"V");

    // A malformed attribute ends the application there: the label before it is applied, the value after not.
    Apply(L"label='Before' enabled='yes' stringLength='1'");
    EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetLabelWindow()), L"Before");
    EXPECT_EQ(EditText(), L"abcdef");
}

// The data ask for an enabled field, but that does not override the missing right to edit.
TEST_F(CFdtTextControlTest, AnObserverGetsAReadOnlyField) {
    controller.SetUserLevel(L"observer");
    model.canEdit = false;
    Apply(L"enabled='1'");
    EXPECT_TRUE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);
}

TEST_F(CFdtTextControlTest, WithoutIconTooltipsOnlyAnInvalidValueExplainsItself) {
    auto* quiet = Add<CFdtTextControl>(22, L"4712", false);
    // The refusal comes first on purpose: the empty tooltips expected after it prove that its text
    // was removed, not merely that none was ever set.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"semanticError='Refused'", L"Refused"},
        {L"modified='1'", L""},  // and the earlier tip is gone
        {L"refreshing='1'", L""},
        {L"available='0'", L""},
    };
    for (const auto& [attributes, tip] : cases) {
        ControlHarness::Apply(quiet, attributes);
        EXPECT_EQ(TipOf(quiet->GetStatusIconWindow()), tip) << attributes;
    }
    // Only the tooltip is suppressed; the icon still follows the status.
    ControlHarness::Apply(quiet, L"modified='1'");
    EXPECT_EQ(IconOf(quiet->GetStatusIconWindow()), GetLibraryIcon(LibraryIcon::Modified));
}

TEST_F(CFdtTextControlTest, MoreThanOneLabelLineMakesTheLabelThatManyLinesOfTextHigh) {
    const int lineHeight = control->GetTextHeight(L"(");
    ASSERT_GT(lineHeight, 0);
    // The ids become 30, 31 and 33, because the view refuses a control whose id is taken. Zero and
    // one line both keep the label's height of 32, and three lines give three times the measured
    // text height.
    for (const unsigned lines : {0u, 1u, 3u}) {
        auto* row = AddWith<CFdtTextControl>(
            30 + static_cast<int>(lines), L"row", [&](CFdtTextControl& c) { c.SetLabelLines(lines); }, true);
        const RECT label = testing_support::RectInParent(row->GetLabelWindow());
        EXPECT_EQ(label.bottom - label.top, lines > 1 ? 3 * lineHeight : 32) << lines;
    }
}

// The guard sets the flag when it is made and clears it when it ends, without counting or
// restoring an earlier value. Code that follows a nested guard therefore runs unblocked even
// inside the outer scope.
TEST(CBlockEventsTest, TheInnerGuardUnblocksAlthoughTheOuterOneIsStillAlive) {
    bool blocked = false;
    {
        const CBlockEvents outer(&blocked);
        {
            const CBlockEvents inner(&blocked);
            EXPECT_TRUE(blocked);
        }
        EXPECT_FALSE(blocked);
    }
    EXPECT_FALSE(blocked);
}

}  // namespace
