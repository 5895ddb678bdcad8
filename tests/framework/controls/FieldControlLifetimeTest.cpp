/*
 * Checks who owns a control and when it is freed, for eight kinds of control in turn. A table
 * supplies, for each kind, how to build it and which user gesture raises its event, and a wrapper
 * class reports the moment of destruction through a flag. One test lets the view refuse the
 * control and expects its windows to go with it. The other destroys the view from inside the
 * control's own event and expects the control to live until its handlers have returned.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "framework/controls/CFdtBitEnumControl.h"
#include "framework/controls/CFdtBitEnumeratedControl.h"
#include "framework/controls/CFdtButtonControl.h"
#include "framework/controls/CFdtCaptionControl.h"
#include "framework/controls/CFdtComboBoxControl.h"
#include "framework/controls/CFdtImageControl.h"
#include "framework/controls/CFdtPackedAsciiControl.h"
#include "framework/controls/CFdtStaticTextControl.h"
#include "tests/framework/controls/ControlFixtures.h"
#include "tests/framework/controls/ControlHarness.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::TestView;

// Tells when the control is freed.
template <class T>
class Watched : public T {
public:
    // The flag comes first and the remaining arguments go on to the wrapped control's constructor
    // unchanged.
    template <class... Args>
    explicit Watched(bool* freed, Args&&... args) : T(std::forward<Args>(args)...), freed_(freed) {}
    // Runs before the destructor of T, so the flag tells that destruction has begun.
    ~Watched() override { *freed_ = true; }

private:
    // Belongs to the test and must outlive the control, which writes to it at its very end.
    bool* freed_;
};

// Returned as a set, so that the windows present before can be taken out of a later snapshot by
// handle.
std::set<HWND> Descendants(HWND parent) {
    const std::vector<HWND> windows = testing_support::DescendantWindows(parent);
    return {windows.begin(), windows.end()};
}

class FieldControlLifetimeTest : public testing_support::ControlHarness {
protected:
    // A control of each kind that makes windows, configured as a factory would and created on view.
    using Maker = std::function<platform::Owned<IFdtControl>(IApplicationView*, bool*)>;
    // One row of the table: a name for failure messages, a builder and a gesture.
    struct Kind {
        const char* name;
        Maker make;
        // The user's gesture that raises the control's event; null for controls without events.
        std::function<void(IFdtControl*)> raise;
    };

    // Gives each control the id 91, which the refusal test occupies beforehand. Returns the
    // concrete type, so that the builders can call its own setters before they hand it on as
    // IFdtControl.
    template <class T, class... Extra>
    static platform::Owned<T> Make(IApplicationView* host, IUIController* controller, bool* freed,
                                   Extra... extra) {
        return platform::MakeOwned<Watched<T>>(freed, 91, host, controller, extra...);
    }

    // The builders capture the controller's address by value, not the local variable by reference,
    // so they stay usable after this function has returned. Each gesture relies on SendMessageW
    // being synchronous: when it returns, the event has been raised and handled. The message that
    // raises the event is the last one sent, because the control and its windows may be gone
    // afterwards.
    std::vector<Kind> Kinds() {
        IUIController* ui = &controller;
        return {
            {"button",
             [ui](IApplicationView* host, bool* freed) {
                 auto control = Make<CFdtButtonControl>(host, ui, freed);
                 control->Create();
                 // Ownership is released from the concrete pointer and taken up at once by one of
                 // the interface type.
                 return platform::Owned<IFdtControl>(control.release());
             },
             [](IFdtControl* control) {
                 SendMessageW(dynamic_cast<CFdtButtonControl*>(control)->Hwnd(), BM_CLICK, 0, 0);
             }},
            {"combo box",
             [ui](IApplicationView* host, bool* freed) {
                 auto control = Make<CFdtComboBoxControl>(host, ui, freed, true);
                 control->Create();
                 CChoiceCollection choices;
                 // The list needs an entry, or there would be nothing for the gesture to select.
                 choices.Add(CChoice(L"One", L"1"));
                 control->SetChoices(choices);
                 return platform::Owned<IFdtControl>(control.release());
             },
             [](IFdtControl* control) {
                 const HWND list = dynamic_cast<CFdtComboBoxControl*>(control)->GetListWindow();
                 SendMessageW(list, CB_SETCURSEL, 0, 0);
                 // Windows sends no CBN_SELCHANGE when the selection is set by CB_SETCURSEL, so
                 // the notification a user's choice would cause is sent by hand to the list's
                 // parent.
                 SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(list));
             }},
            {"bit enumeration",
             [ui](IApplicationView* host, bool* freed) {
                 auto control = Make<CFdtBitEnumControl>(host, ui, freed, true);
                 // One bit gives the one box, at index 0, that the gesture clicks.
                 control->SetBits({CBitEntry(L"Bit 0", 0)});
                 control->Create();
                 return platform::Owned<IFdtControl>(control.release());
             },
             [](IFdtControl* control) {
                 SendMessageW(dynamic_cast<CBitControlBase*>(control)->GetBoxWindow(0), BM_CLICK, 0, 0);
             }},
            {"bit enumerated",
             [ui](IApplicationView* host, bool* freed) {
                 auto control = Make<CFdtBitEnumeratedControl>(host, ui, freed, true);
                 control->SetEnumerators({CBitEnumerator(L"Both", L"", 3)});
                 control->Create();
                 return platform::Owned<IFdtControl>(control.release());
             },
             [](IFdtControl* control) {
                 SendMessageW(dynamic_cast<CBitControlBase*>(control)->GetBoxWindow(0), BM_CLICK, 0, 0);
             }},
            {"packed ASCII",
             [ui](IApplicationView* host, bool* freed) {
                 auto control = Make<CFdtPackedAsciiControl>(host, ui, freed, true);
                 control->Create();
                 return platform::Owned<IFdtControl>(control.release());
             },
             [](IFdtControl* control) {
                 const HWND edit = dynamic_cast<CFdtPackedAsciiControl*>(control)->GetEditWindow();
                 SetFocus(edit);
                 // The typed character makes the field modified, so that the Enter that follows
                 // has something to commit.
                 SendMessageW(edit, WM_CHAR, L'A', 1);
                 SendMessageW(edit, WM_KEYUP, VK_RETURN, 0);
             }},
            {"image",
             [ui](IApplicationView* host, bool* freed) {
                 auto control = Make<CFdtImageControl>(host, ui, freed);
                 control->SetResourceId(IDB_TEST_PICTURE);
                 control->SetActionId(4);
                 control->Create();
                 return platform::Owned<IFdtControl>(control.release());
             },
             [](IFdtControl* control) {
                 SendMessageW(dynamic_cast<CFdtImageControl*>(control)->Hwnd(), WM_LBUTTONUP, 0, 0);
             }},
            {"caption",
             [ui](IApplicationView* host, bool* freed) {
                 auto control = Make<CFdtCaptionControl>(host, ui, freed);
                 control->Create();
                 control->SetLabel(L"Heading");
                 return platform::Owned<IFdtControl>(control.release());
             },
             nullptr},
            {"static text",
             [ui](IApplicationView* host, bool* freed) {
                 auto control = Make<CFdtStaticTextControl>(host, ui, freed);
                 control->Create();
                 return platform::Owned<IFdtControl>(control.release());
             },
             nullptr},
        };
    }
};

TEST_F(FieldControlLifetimeTest, AControlTheViewRefusesGoesWithItsWindows) {
    // Takes id 91 in advance, so the view refuses each control built below.
    view.AddControl(platform::MakeOwned<testing_support::FakeControl>(91, L"taken"));
    for (const Kind& kind : Kinds()) {
        // The view keeps its other windows throughout the loop, so only the difference between two
        // snapshots belongs to the new control.
        const std::set<HWND> before = Descendants(view.Hwnd());
        bool freed = false;
        auto control = kind.make(&view, &freed);
        std::set<HWND> made = Descendants(view.Hwnd());
        for (const HWND window : before) {
            made.erase(window);
        }
        // Guards the check at the end of the loop, which would pass without testing anything if no
        // window had been made.
        EXPECT_FALSE(made.empty()) << kind.name;
        EXPECT_FALSE(view.AddControl(std::move(control))) << kind.name;
        // A refusal leaves the pointer with the caller despite std::move, so the caller decides
        // when the control is freed.
        ASSERT_NE(control, nullptr) << kind.name;
        // No event is being handled here, so freeing takes effect at once and must take the
        // control's windows with it, although the view lives on.
        control.reset();
        EXPECT_TRUE(freed) << kind.name;
        for (const HWND window : made) {
            EXPECT_FALSE(IsWindow(window)) << kind.name;
        }
    }
}

TEST_F(FieldControlLifetimeTest, AControlOutlivesItsViewRemovedDuringItsEvent) {
    for (const Kind& kind : Kinds()) {
        // Captions and static texts have no gesture and cannot be caught in the middle of an
        // event.
        if (!kind.raise) {
            continue;
        }
        // A separate view for each kind, held by pointer, because the hook destroys it. The
        // harness's own view stays intact for the teardown.
        auto owned = platform::MakeOwned<TestView>();
        owned->SetViewId(9);
        owned->SetUIController(&controller);
        ASSERT_NE(owned->Create(host.Hwnd()), nullptr);
        ShowWindow(owned->Hwnd(), SW_SHOW);
        bool freed = false;
        auto made = kind.make(owned.get(), &freed);
        // Ownership moves to the view in the next step, so this plain pointer is kept for the
        // gesture. It must not be used once the gesture has returned.
        IFdtControl* control = made.get();
        ASSERT_TRUE(owned->AddControl(std::move(made)));
        // Saved now, since the view can no longer be asked for its handle after the event.
        const HWND viewWindow = owned->Hwnd();

        raised.clear();
        refusal = L"Refused";  // the control acts on the answer after the handler returned
        bool aliveInside = false;
        // Runs while the control's handler is still on the call stack. Destroying the view gives
        // up the control as well, but the flag must still be false at this point, because the
        // control goes on to read the refusal.
        inside = [&](CUIEventBase*) {
            owned.reset();
            aliveInside = !freed;
        };
        kind.raise(control);
        // The hook refers to locals of this loop pass, so it is removed before they go out of
        // scope.
        inside = nullptr;
        refusal.clear();
        // Exactly one event also means that tearing down the windows in the middle of the event
        // did not commit the same input again.
        EXPECT_EQ(raised.size(), 1u) << kind.name;
        EXPECT_TRUE(aliveInside) << kind.name;
        EXPECT_TRUE(freed) << kind.name << ": freed once the outermost handler returned";
        EXPECT_FALSE(IsWindow(viewWindow)) << kind.name;
    }
}

}  // namespace
