/*
 * Exercises the link between a C++ window object and its system window: how messages reach the
 * handler, how notifications return to the child that sent them, and what happens when either side
 * goes away first. Small window classes record what their handlers see, and the tests read those
 * records after SendMessageW returns. The lifetime tests cover an object removed inside its own
 * handler, one removed outside any handler, a borrowed window that is given back, and an object
 * whose window is destroyed under it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/DeferredDelete.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/Dialog.h"
#include "platform/win/EditCommands.h"
#include "platform/win/Window.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;

constexpr UINT kThrow = WM_APP + 1;
constexpr UINT kRemoveSelf = WM_APP + 2;
constexpr UINT kPing = WM_APP + 3;
// Differs from 0, the default procedure's answer to an unknown message, so a reply of this value
// must come from a handler.
constexpr LRESULT kPong = 77;

// A superclassed system control that records the reflected notifications it receives.
class ReflectedEdit : public win::Window {
public:
    std::vector<UINT> reflectedCodes;

    HWND Create(HWND parent) {
        return Window::Create(
            win::WindowClass::Superclass(L"EDIT"),
            {parent, RECT{10, 40, 150, 64}, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, L"", 200});
    }

protected:
    win::Result OnMessage(const win::Message& message) override {
        // The child's WM_COMMAND goes to its parent, which sends it back under this shifted
        // number. That keeps it apart from a plain WM_COMMAND, which carries the edit commands
        // handled below. The notification code is in the high word of wParam.
        if (message.id == win::Reflected(WM_COMMAND)) {
            reflectedCodes.push_back(HIWORD(message.wParam));
            return win::Handled();
        }
        return win::HandleEditCommand(Hwnd(), message);
    }
};

// A dialog from the test program's template that reflects its children's notifications.
class ReflectingDialog : public win::Dialog {
public:
    bool initialised = false;

protected:
    win::Result OnMessage(const win::Message& message) override {
        if (message.id == WM_INITDIALOG) {
            initialised = true;
            // FALSE tells the dialog manager not to set the keyboard focus itself.
            return win::Handled(FALSE);
        }
        return win::ReflectNotification(message);
    }
};

TEST(WindowTest, DialogReflectsNotificationsToItsSuperclassedChild) {
    HostWindow host;
    ReflectingDialog dialog;
    ASSERT_NE(dialog.Create(platform::ThisModule(), IDD_TEST_DIALOG, host.Hwnd()), nullptr);
    EXPECT_TRUE(dialog.initialised);
    EXPECT_EQ(win::Window::FromHandle(dialog.Hwnd()), &dialog);

    ReflectedEdit edit;
    ASSERT_NE(edit.Create(dialog.Hwnd()), nullptr);
    SetWindowTextW(edit.Hwnd(), L"typed");
    ASSERT_FALSE(edit.reflectedCodes.empty());
    // The last code is the one checked because an edit control reports EN_UPDATE before EN_CHANGE.
    EXPECT_EQ(edit.reflectedCodes.back(), EN_CHANGE);

    // The system class still does the editing: the standard commands reach it.
    SendMessageW(edit.Hwnd(), WM_COMMAND, win::kEditSelectAll, 0);
    SendMessageW(edit.Hwnd(), WM_COMMAND, win::kEditClear, 0);
    EXPECT_EQ(GetWindowTextLengthW(edit.Hwnd()), 0);

    // A notification from a child that is not ours is left to the dialog manager.
    const HWND button = GetDlgItem(dialog.Hwnd(), IDC_TEST_BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(win::Window::FromHandle(button), nullptr);
    // There is no result to compare: the click's notification finds no object for the button, and
    // the test only needs the call to come back.
    SendMessageW(button, BM_CLICK, 0, 0);
}

class Throwing : public win::Window {
public:
    int pings = 0;

protected:
    // Unknown messages are left unhandled, so that creation and destruction take their default
    // course.
    win::Result OnMessage(const win::Message& message) override {
        if (message.id == kThrow) {
            throw std::runtime_error("handler failure");
        }
        if (message.id == kPing) {
            ++pings;
            return win::Handled(kPong);
        }
        return win::NotHandled();
    }
};

TEST(WindowTest, AnExceptionInAHandlerStopsAtTheProcedure) {
    Throwing window;
    ASSERT_NE(window.Create(win::WindowClass::Own(L"Throwing"), {.style = WS_POPUP}), nullptr);
    // The count runs on across the whole process, so the test compares it with its value just
    // before the throw.
    const long dropped = platform::DroppedExceptionCount();
    EXPECT_EQ(SendMessageW(window.Hwnd(), kThrow, 0, 0), 0);  // the default procedure's answer
    EXPECT_EQ(platform::DroppedExceptionCount(), dropped + 1);
    // The window still dispatches to its handler after the exception.
    EXPECT_EQ(SendMessageW(window.Hwnd(), kPing, 0, 0), kPong);
    EXPECT_EQ(window.pings, 1);
}

// Kept outside the window object, because the results are read after that object has been freed.
struct Observed {
    bool destroyed = false;
    bool windowGoneInHandler = false;
    bool aliveAfterNestedDispatch = false;
};

// Removes itself from its owner while handling a message, then goes on using its members.
class SelfRemoving : public win::Window {
public:
    SelfRemoving(platform::Owned<SelfRemoving>& owner, Observed& seen) : owner_(owner), seen_(seen) {}
    ~SelfRemoving() override { seen_.destroyed = true; }

protected:
    win::Result OnMessage(const win::Message& message) override {
        if (message.id != kRemoveSelf) {
            return win::NotHandled();
        }
        // Taken before the reset, because an object drops its handle once its window is gone.
        const HWND window = Hwnd();
        // Destroys the window at once but leaves the object alive until the outermost handler
        // running on it has returned. Without that delay, the member accesses below would touch
        // freed memory.
        owner_.reset();
        seen_.windowGoneInHandler = !::IsWindow(window);
        // A nested dispatch that ends does not free it either.
        SendMessageW(reinterpret_cast<HWND>(message.wParam), kPing, 0, 0);
        seen_.aliveAfterNestedDispatch = !seen_.destroyed;
        ++handled_;
        return win::Handled(kPong);
    }

private:
    platform::Owned<SelfRemoving>& owner_;
    Observed& seen_;
    int handled_ = 0;
};

TEST(WindowTest, AWindowRemovedDuringItsOwnHandlerIsFreedAfterTheHandler) {
    Throwing other;
    ASSERT_NE(other.Create(win::WindowClass::Own(L"Throwing"), {.style = WS_POPUP}), nullptr);
    // Declared before the owner and so destroyed after it: the window object's destructor still
    // writes here if an assertion ends the test early.
    Observed seen;
    platform::Owned<SelfRemoving> owner;
    owner.reset(new SelfRemoving(owner, seen));
    ASSERT_NE(owner->Create(win::WindowClass::Own(L"SelfRemoving"), {.style = WS_POPUP}), nullptr);
    const HWND window = owner->Hwnd();

    // The handler's answer reaches the sender even though the window was destroyed before the
    // handler returned. wParam carries the second window, which receives the nested message.
    EXPECT_EQ(SendMessageW(window, kRemoveSelf, reinterpret_cast<WPARAM>(other.Hwnd()), 0), kPong);
    EXPECT_TRUE(seen.windowGoneInHandler);
    EXPECT_TRUE(seen.aliveAfterNestedDispatch);
    EXPECT_EQ(other.pings, 1);
    EXPECT_TRUE(seen.destroyed);
    EXPECT_EQ(owner, nullptr);
}

TEST(WindowTest, RetiringOutsideAnyDispatchFreesAtOnce) {
    Observed seen;
    platform::Owned<SelfRemoving> owner;
    owner.reset(new SelfRemoving(owner, seen));
    ASSERT_NE(owner->Create(win::WindowClass::Own(L"SelfRemoving"), {.style = WS_POPUP}), nullptr);
    const HWND window = owner->Hwnd();
    // No handler is running on the object here, so nothing delays its deletion and it is gone when
    // reset returns.
    owner.reset();
    EXPECT_TRUE(seen.destroyed);
    EXPECT_FALSE(::IsWindow(window));
}

// Subclassing an existing window and giving it back.
class Subclasser : public win::Window {
public:
    int keyUps = 0;

protected:
    win::Result OnMessage(const win::Message& message) override {
        if (message.id == WM_KEYUP) {
            ++keyUps;
        }
        // Counting does not consume the message: it goes on to the window's former procedure, so
        // the edit control keeps working.
        return win::NotHandled();
    }
};

TEST(WindowTest, SubclassingTakesAndGivesBackAnExistingWindow) {
    HostWindow host;
    const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, host.Hwnd(),
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    const LONG_PTR original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    {
        // The inner scope ends the object's life while the edit control lives on, and its
        // destructor is what gives the window back.
        Subclasser subclasser;
        ASSERT_TRUE(subclasser.Subclass(edit));
        // A window that is already attached is refused, and the first attachment stays intact, as
        // the key count below shows.
        EXPECT_FALSE(subclasser.Subclass(edit));
        SendMessageW(edit, WM_KEYUP, VK_RETURN, 0);
        EXPECT_EQ(subclasser.keyUps, 1);
        SetWindowTextW(edit, L"still an edit");
        EXPECT_EQ(GetWindowTextLengthW(edit), 13);
        EXPECT_EQ(win::Window::FromHandle(edit), &subclasser);
    }
    // The very same procedure must be back: if the object's own stayed in place, later messages
    // would be sent towards a destroyed object.
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(win::Window::FromHandle(edit), nullptr);
    EXPECT_TRUE(::IsWindow(edit));
}

TEST(WindowTest, ObjectThatOutlivesItsWindowForgetsIt) {
    HostWindow host;
    ReflectedEdit edit;
    ASSERT_NE(edit.Create(host.Hwnd()), nullptr);
    // Destroying the parent also destroys the edit control, without any call on the edit object.
    host.DestroyWindowNow();
    EXPECT_EQ(edit.Hwnd(), nullptr);
    EXPECT_FALSE(edit.IsWindow());
    ASSERT_NE(host.Create(win::WindowClass::Own(L"TestHost"), {.style = WS_POPUP}), nullptr);
    // Having forgotten the old handle, the same object can be given a new window.
    EXPECT_NE(edit.Create(host.Hwnd()), nullptr);
}

}  // namespace
