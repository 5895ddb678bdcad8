/*
 * Runs the controller with a real splitter window, recording fake views and a recording edit
 * model. Views are children of the splitter and belong to the controller once added; the tests
 * keep raw pointers to read the calls a view received. Activation, updates and events go in
 * through the controller, and the assertions read what reached the views and the model. The last
 * tests cover lifetime: a view removed during a dispatch, and all views at Detach.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/contracts/UIEvents.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CUIController.h"
#include "platform/core/DeferredDelete.h"
#include "tests/support/FakeViews.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::FakeView;
using testing_support::HostWindow;
using testing_support::RecordingEditModel;

class CUIControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The splitter window must exist first, because Add creates the views as its children. The
        // model is set before it is initialised with the same controller.
        ASSERT_NE(splitter.Create(host.Hwnd()), nullptr);
        MoveWindow(splitter.Hwnd(), 0, 0, 600, 400, TRUE);
        controller.SetSplitter(&splitter);
        controller.SetEditModel(&model);
        model.Initialize(&controller, nullptr, nullptr, L"invoke", L"Prog.Id");
    }

    FakeView* Add(int id) {
        // Ownership moves to the controller. The raw pointer stays usable until the view is
        // removed or the controller is detached.
        auto view = platform::MakeOwned<FakeView>(id, splitter.Hwnd());
        FakeView* raw = view.get();
        EXPECT_TRUE(controller.AddView(id, platform::Owned<IApplicationView>(view.release())));
        return raw;
    }

    // Members are destroyed from the last to the first, so the controller and the views it owns go
    // before the splitter and the host window that contain them.
    HostWindow host;
    CFdtSplitterWindow splitter;
    CUIController controller;
    RecordingEditModel model;
};

TEST_F(CUIControllerTest, ActivatingAViewShowsItInTheRightPaneAndTellsTheModel) {
    FakeView* first = Add(1003);
    FakeView* second = Add(1004);
    controller.ActivateView(1003);
    EXPECT_EQ(splitter.GetPane(CFdtSplitterWindow::kRightPane), first->Hwnd());
    // IsWindowVisible also needs visible parents, so this covers the splitter and the host too.
    EXPECT_TRUE(IsWindowVisible(first->Hwnd()));
    EXPECT_EQ(controller.GetActiveViewId(), 1003);
    ASSERT_EQ(model.events.size(), 1u);
    EXPECT_EQ(model.events[0].type, UIEventType::ViewActivated);
    EXPECT_EQ(model.events[0].id, 1003);

    controller.ActivateView(1004);
    EXPECT_FALSE(IsWindowVisible(first->Hwnd()));
    EXPECT_EQ(first->calls.back(), L"Deactivate");
    EXPECT_TRUE(IsWindowVisible(second->Hwnd()));

    // The active view again: deactivated and activated, not hidden, and announced again.
    controller.ActivateView(1004);
    EXPECT_TRUE(IsWindowVisible(second->Hwnd()));
    // Guards the access to the last two entries. The view was activated, deactivated and activated
    // again, which makes at least three calls.
    ASSERT_GE(second->calls.size(), 3u);
    EXPECT_EQ(second->calls[second->calls.size() - 2], L"Deactivate");
    EXPECT_EQ(second->calls.back(), L"Activate");
    // One announcement per ActivateView call: 1003, 1004 and 1004 again.
    EXPECT_EQ(model.events.size(), 3u);
}

TEST_F(CUIControllerTest, AnUnknownViewIsRequestedFromTheModel) {
    FakeView* made = nullptr;
    model.onEvent = [&](CUIEventBase* event) {
        // The model answers the request by adding the view while the event is still being handled.
        // The controller looks the id up again afterwards and so finds it. The null check limits
        // this to one view.
        if (event->GetType() == UIEventType::ViewRequest && made == nullptr) {
            made = Add(static_cast<CViewRequestEvent*>(event)->GetViewId());
        }
    };
    controller.ActivateView(1005);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(controller.GetActiveViewId(), 1005);
    EXPECT_EQ(model.events.front().type, UIEventType::ViewRequest);

    // A model that makes nothing leaves everything as it was.
    model.onEvent = nullptr;
    // No view 1006 comes into being, so the request leads nowhere and 1005 stays active.
    controller.ActivateView(1006);
    EXPECT_EQ(controller.GetActiveViewId(), 1005);
}

TEST_F(CUIControllerTest, DispatchingFlagEndsWithTheInnermostEvent) {
    bool innerSeen = false;
    // Starts as true, and innerSeen as false, so each expected value can only come from the
    // handler.
    bool afterInner = true;
    int depth = 0;
    model.onEvent = [&](CUIEventBase*) {
        // The outer event finds depth 0 and raises the inner one, which finds depth 1 and records
        // the flag. When the inner call returns the flag is already cleared, although the outer
        // event is still being handled: it is a plain flag, not a counter.
        if (depth++ == 0) {
            CActionEventImpl inner(2);
            controller.RaiseEvent(&inner);
            afterInner = controller.IsDispatchingEvent();
        } else {
            innerSeen = controller.IsDispatchingEvent();
        }
    };
    CActionEventImpl outer(1);
    controller.RaiseEvent(&outer);
    EXPECT_TRUE(innerSeen);
    EXPECT_FALSE(afterInner);
    EXPECT_FALSE(controller.IsDispatchingEvent());
}

TEST_F(CUIControllerTest, StateUpdatesChangeOnlyWhatTheyCarry) {
    struct Case {
        const wchar_t* document;
        const wchar_t* level;
        bool privateDialogs;
    };
    controller.SetUserLevel(L"Maintenance");
    // The cases build on each other. An empty userLevel keeps "Maintenance"; "true" is not "1" and
    // switches private dialogs off; the third row has no such attribute and leaves them off; the
    // fourth is read from a nested element.
    const Case cases[] = {
        {L"<DTMInfo userLevel='' isPrivateDialogEnabled='1'/>", L"Maintenance", true},
        {L"<DTMInfo isPrivateDialogEnabled='true'/>", L"Maintenance", false},
        {L"<DTMInfo userLevel='observer'/>", L"observer", false},
        {L"<DTMInfo><Inner userLevel='Specialist' isPrivateDialogEnabled='1'/></DTMInfo>", L"Specialist",
         true},
    };
    for (const Case& c : cases) {
        controller.UpdateUI(UpdateKind::StateChanged, c.document);
        EXPECT_EQ(controller.GetUserLevel(), c.level) << c.document;
        EXPECT_EQ(controller.IsPrivateDialogEnabled(), c.privateDialogs) << c.document;
    }
    const std::size_t updates = model.updates.size();
    // The document is parsed before anyone is told, so a failure leaves the model's list of
    // updates as long as it was.
    EXPECT_ANY_THROW(controller.UpdateUI(UpdateKind::StateChanged, L"not xml"));
    EXPECT_EQ(model.updates.size(), updates);  // nobody heard of it
}

TEST_F(CUIControllerTest, UpdatesReachTheActiveViewOrEveryViewOnce) {
    FakeView* first = Add(1001);
    FakeView* second = Add(1002);
    controller.ActivateView(1002);
    controller.UpdateUI(UpdateKind::DataChanged, L"7");
    EXPECT_EQ(second->calls.back(), L"Update:100:7");
    EXPECT_EQ(first->calls.size(), 0u);
    EXPECT_EQ(model.updates.back().second, L"7");

    controller.SetUpdateAllViews(true);
    const std::size_t before = second->calls.size();
    controller.UpdateUI(UpdateKind::DataChanged, L"8");
    EXPECT_EQ(first->calls.back(), L"Update:100:8");
    // The active view is also one of all views, yet it gets the update once and not twice.
    EXPECT_EQ(second->calls.size(), before + 1);
}

TEST_F(CUIControllerTest, UserLevelRefreshesEnableStateOnlyWhenItChanges) {
    FakeView* view = Add(1001);
    controller.SetUserLevel(L"Operator");
    controller.SetUserLevel(L"Operator");
    // Two calls with the same level give one refresh; the second finds nothing changed.
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), L"Enable"), 1);
    // An id already in use is refused.
    EXPECT_FALSE(controller.AddView(1001, platform::MakeOwned<FakeView>(1001, splitter.Hwnd())));
}

TEST_F(CUIControllerTest, WithoutAnEditModelEditingIsAllowedAndNothingIsHandled) {
    controller.SetEditModel(nullptr);
    EXPECT_TRUE(controller.CanEdit());
    CActionEventImpl action(1);
    EXPECT_FALSE(controller.RaiseEvent(&action));
    controller.HideNavigationArea(true);  // needs an edit model
    EXPECT_FALSE(controller.IsNavigationAreaHidden());
}

TEST_F(CUIControllerTest, HidingTheNavigationShowsTheViewAlone) {
    FakeView* view = Add(1003);
    // Stands in for the navigation: any child window can fill the left pane.
    const HWND left = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, splitter.Hwnd(),
                                      nullptr, nullptr, nullptr);
    splitter.SetPane(CFdtSplitterWindow::kLeftPane, left);
    controller.ActivateView(1003);
    controller.HideNavigationArea(true);
    EXPECT_TRUE(controller.IsNavigationAreaHidden());
    EXPECT_FALSE(IsWindowVisible(left));
    EXPECT_TRUE(IsWindowVisible(view->Hwnd()));
    controller.HideNavigationArea(false);
    EXPECT_FALSE(controller.IsNavigationAreaHidden());
    EXPECT_TRUE(IsWindowVisible(left));
}

TEST_F(CUIControllerTest, AViewRemovedWhileItsEventIsHandledLivesUntilTheDispatchEnds) {
    bool destroyed = false;
    FakeView* view = Add(1003);
    view->destroyedFlag = &destroyed;
    controller.ActivateView(1003);
    bool aliveInside = false;
    model.onEvent = [&](CUIEventBase* event) {
        if (event->GetType() == UIEventType::Action) {
            controller.RemoveView(1003);
            aliveInside = !destroyed;
        }
    };
    {
        // Removal takes the view out of the controller at once, but its deletion waits for the end
        // of this scope. Without that, a view could be destroyed while its own code is still on
        // the call stack.
        const platform::DispatchScope dispatch;  // as inside a window procedure
        CActionEventImpl action(1);
        controller.RaiseEvent(&action);
        EXPECT_TRUE(aliveInside);
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(controller.FindView(1003), nullptr);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(CUIControllerTest, DetachDeactivatesAndFreesEveryView) {
    bool destroyedFirst = false;
    bool destroyedSecond = false;
    Add(1001)->destroyedFlag = &destroyedFirst;
    FakeView* active = Add(1002);
    active->destroyedFlag = &destroyedSecond;
    controller.ActivateView(1002);
    // The handle is fetched beforehand because the view, and with it the pointer, is gone after
    // Detach.
    const HWND window = active->Hwnd();
    controller.Detach();
    EXPECT_TRUE(destroyedFirst);
    EXPECT_TRUE(destroyedSecond);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(controller.GetViewParentWindow(), nullptr);
    EXPECT_EQ(controller.GetEditModel(), nullptr);
}

}  // namespace
