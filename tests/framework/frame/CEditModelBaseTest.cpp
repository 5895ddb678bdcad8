/*
 * Checks the edit model's base class in isolation: which state names count as online, when editing
 * is allowed, which handler an event reaches and how a set event reports an error. Small local
 * models supply the one member the base leaves open, CreateUI, and the permission test links its
 * model to a real controller that holds user level and registration.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/contracts/UIEvents.h"
#include "framework/frame/CUIController.h"
#include "tests/support/FakeViews.h"

namespace {

TEST(CEditModelBaseTest, OnlineStatesAreExactlyTheFourConnectedOnes) {
    testing_support::RecordingEditModel model;
    // The comparison is exact and respects case: "online" in small letters and an empty state are
    // both offline.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"Online", true},  {L"GoingOnline", true}, {L"GoingOffline", true}, {L"CommunicationSet", true},
        {L"online", false}, {L"Offline", false},    {L"Aborted", false},     {L"", false},
    };
    for (const auto& [state, online] : cases) {
        model.SetOnlineState(state);
        EXPECT_EQ(model.IsOnline(), online) << state;
    }
}

TEST(CEditModelBaseTest, EditingNeedsARegistrationAndAUserOtherThanTheObserver) {
    CUIController controller;
    CEditModelBase* base = nullptr;
    struct Model : CEditModelBase {
        void CreateUI() override {}
    } model;
    base = &model;
    base->Initialize(&controller, nullptr, nullptr, L"", L"");
    struct Case {
        const wchar_t* level;
        bool registered;
        bool canEdit;
    };
    // Only the exact text "observer" bars editing; "Observer" and an empty level do not. Without a
    // registration even Maintenance may not edit.
    const Case cases[] = {{L"observer", true, false},
                          {L"", true, true},
                          {L"Maintenance", true, true},
                          {L"Maintenance", false, false},
                          {L"Observer", true, true}};
    for (const Case& c : cases) {
        controller.SetUserLevel(c.level);
        controller.SetDtmRegistered(c.registered);
        EXPECT_EQ(base->CanEdit(), c.canEdit) << c.level << " " << c.registered;
    }
}

TEST(CEditModelBaseTest, EventsReachTheHandlerOfTheirKindAndTextReadsReachNone) {
    struct Model : CEditModelBase {
        void CreateUI() override {}
        int actions = 0;
        // Counts the call and answers true from the first one on, so HandleEvent's result shows
        // that this handler's answer is passed through.
        bool OnAction(CActionEvent*) override { return ++actions > 0; }
    } model;
    CActionEventImpl action(4);
    EXPECT_TRUE(model.HandleEvent(&action));
    EXPECT_EQ(model.actions, 1);
    CViewRequestEventImpl request(1003);
    EXPECT_FALSE(model.HandleEvent(&request));
    CTextDataGetEventImpl read(1, 2, L"tag");
    EXPECT_FALSE(model.HandleEvent(&read));
    // No handler touched the event, so it still holds what it was constructed with.
    EXPECT_EQ(read.GetValue(), L"");
    EXPECT_FALSE(read.IsReadOnly());
    EXPECT_FALSE(read.IsValueOriginal());
}

TEST(CEditModelBaseTest, AnErrorTextIsTheHandlersAnswerEvenWhenEmpty) {
    CTextDataSetEventImpl event(1, 2, L"7", L"12", true);
    EXPECT_EQ(event.GetErrorText(), L"");
    EXPECT_FALSE(event.HasError());
    // HasError depends on whether SetErrorText was called, not on the text: an empty answer
    // counts, and a later one replaces it.
    event.SetErrorText(L"");
    EXPECT_TRUE(event.HasError());
    EXPECT_EQ(event.GetErrorText(), L"");
    event.SetErrorText(L"Refused");
    EXPECT_EQ(event.GetErrorText(), L"Refused");
}

}  // namespace
