/*
 * Builds a view from a small layout description and checks the real windows that result: the style
 * and size of the view, and the way a typed value travels from an edit field through validation to
 * the edit model. The fixture joins one controller to a splitter, a recording model and a text
 * provider, has the parser read the layout, then looks up the view and its control by their ids
 * 999999 and 3. Typing is sent as window messages to the edit window, so no message loop has to
 * run.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/controls/CFdtTextControl.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CUIController.h"
#include "framework/layout/CLayoutDescriptionParser.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/views/CGenericApplicationView.h"
#include "tests/support/FakeViews.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RecordingEditModel;

class CGenericApplicationViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because googletest calls TearDown even after a failed ASSERT in here, and
        // TearDown gives the icons back.
        AcquireLibraryIcons();
        ASSERT_NE(splitter.Create(host.Hwnd()), nullptr);
        controller.SetSplitter(&splitter);
        controller.SetEditModel(&model);
        controller.SetTextResource(&texts);
        model.Initialize(&controller, &texts, nullptr, L"", L"");
        controller.SetDtmRegistered(true);
        CLayoutDescriptionParser parser;
        parser.Init(splitter.Hwnd(), &controller, nullptr, &texts);
        parser.Parse(
            L"<UILayoutDescription><ApplicationArea><GenericView viewId='999999'>"
            L"<FdtTextControl controlId='3' tag='limit'><Validator type='numericRange' min='1' max='5'/>"
            L"</FdtTextControl></GenericView></ApplicationArea></UILayoutDescription>");
        // The cast yields null both for a view that was not found and for one of another type, so
        // one check covers both.
        view = dynamic_cast<CGenericApplicationView*>(controller.FindView(999999));
        ASSERT_NE(view, nullptr);
        control = dynamic_cast<CFdtTextControl*>(view->FindControl(3));
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override {
        // Done while all members still live: they are destroyed from the last to the first, the
        // model before the controller that was given its address.
        controller.Detach();
        ReleaseLibraryIcons();
    }

    HostWindow host;
    CFdtSplitterWindow splitter;
    CTextProvider texts;
    CUIController controller;
    RecordingEditModel model;
    CGenericApplicationView* view = nullptr;
    CFdtTextControl* control = nullptr;
};

TEST_F(CGenericApplicationViewTest, TheTemplateIsAnEmptyHiddenChildThatClipsItsNeighbours) {
    const LONG_PTR style = GetWindowLongPtrW(view->Hwnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_CLIPSIBLINGS);
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_FALSE(style & WS_VISIBLE);
    // Width and height in dialog units, which MapDialogRect turns into pixels by the font of the
    // view's dialog, so no pixel size is fixed here.
    RECT expected{0, 0, 230, 131};
    MapDialogRect(view->Hwnd(), &expected);
    // The window, not its client area: the row is wider than the view, which therefore has a scroll bar.
    const RECT window = testing_support::RectInParent(view->Hwnd());
    EXPECT_EQ(window.right - window.left, expected.right);
    EXPECT_EQ(window.bottom - window.top, expected.bottom);
}

TEST_F(CGenericApplicationViewTest, ControlsReceiveTheirNotificationsBackAndTheirEventsReachTheModel) {
    controller.ActivateView(999999);
    // The edit tells the view of each change; only the reflected notification makes the control judge it.
    SetFocus(control->GetEditWindow());
    // 9 lies outside the range 1 to 5 of the layout, and the view takes over the bad status of its
    // control.
    SendMessageW(control->GetEditWindow(), WM_CHAR, L'9', 1);
    EXPECT_EQ(control->GetStatus(), kStatusInvalid);
    EXPECT_EQ(view->GetStatus(), kStatusInvalid);
    // Without the backspace the text would become 94, which is out of range as well.
    SendMessageW(control->GetEditWindow(), WM_CHAR, VK_BACK, 1);
    SendMessageW(control->GetEditWindow(), WM_CHAR, L'4', 1);
    EXPECT_EQ(control->GetStatus(), kStatusNormal);

    int viewId = 0;
    // The model's records are checked for type, tag and value; the view id is read from the event
    // itself. The cast relies on the type test before it, and viewId stays 0 if no such event
    // comes.
    model.onEvent = [&](CUIEventBase* event) {
        if (event->GetType() == UIEventType::TextDataSet) {
            viewId = static_cast<CTextDataSetEvent*>(event)->GetViewId();
        }
    };
    SendMessageW(control->GetEditWindow(), WM_KEYUP, VK_RETURN, 0);
    ASSERT_FALSE(model.events.empty());
    EXPECT_EQ(model.events.back().type, UIEventType::TextDataSet);
    EXPECT_EQ(model.events.back().tag, L"limit");
    EXPECT_EQ(model.events.back().value, L"4");
    EXPECT_EQ(viewId, 999999);
}

}  // namespace
