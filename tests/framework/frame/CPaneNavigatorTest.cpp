#include <windows.h>

#include <array>

#include <gtest/gtest.h>

#include "framework/frame/CPaneNavigator.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

constexpr int kAttempts = 5;

INT_PTR CALLBACK PaneProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A pane with three tab stops: Apply (first), Reset and Name (last).
struct Pane {
    HWND window = nullptr;
    HWND Apply() const { return GetDlgItem(window, IDC_ACTIVEX_APPLY); }
    HWND Reset() const { return GetDlgItem(window, IDC_ACTIVEX_RESET); }
    HWND Name() const { return GetDlgItem(window, IDC_ACTIVEX_NAME); }
};

// Holds the keys down in this thread's key state for the scope, as the hook reads it.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) {
        GetKeyboardState(saved_.data());
        std::array<BYTE, 256> state = saved_;
        for (const int key : keys) {
            state[key] = 0x80;
        }
        SetKeyboardState(state.data());
    }
    ~HeldKeys() { SetKeyboardState(saved_.data()); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::array<BYTE, 256> saved_{};
};

// Watches, while it lives, where this thread's focus goes and whether a window of another thread took the
// activation or the focus meanwhile: the desktop's one focus is every program's.
class FocusWatch {
public:
    FocusWatch() : hook_(SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, GetCurrentThreadId())) {
        watching_ = this;
    }
    ~FocusWatch() {
        UnhookWindowsHookEx(hook_);
        watching_ = nullptr;
    }
    FocusWatch(const FocusWatch&) = delete;
    FocusWatch& operator=(const FocusWatch&) = delete;

    bool Watching() const noexcept { return hook_ != nullptr; }
    // The last window of ours that got the focus, null when none did.
    HWND LastFocused() const noexcept { return lastFocused_; }
    bool Interrupted() const noexcept { return interrupted_; }

private:
    static bool Ours(HWND window) noexcept {
        return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
    }

    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && watching_ != nullptr) {
            const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
            const auto other =
                reinterpret_cast<HWND>(sent.message == WM_ACTIVATE ? sent.lParam : sent.wParam);
            if (sent.message == WM_SETFOCUS) {
                watching_->lastFocused_ = sent.hwnd;
            } else if ((sent.message == WM_KILLFOCUS ||
                        (sent.message == WM_ACTIVATE && LOWORD(sent.wParam) == WA_INACTIVE)) &&
                       !Ours(other)) {
                watching_->interrupted_ = true;
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline FocusWatch* watching_ = nullptr;
    HHOOK hook_;
    HWND lastFocused_ = nullptr;
    bool interrupted_ = false;
};

class CPaneNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < panes.size(); ++i) {
            panes[i].window = CreateDialogParamW(
                GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ACTIVEX_TEST), host.Hwnd(), PaneProc, 0);
            ASSERT_NE(panes[i].window, nullptr);
            SetWindowPos(panes[i].window, nullptr, 0, static_cast<int>(i) * 150, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
            ASSERT_TRUE(navigator.RegisterPane(static_cast<unsigned>(i), panes[i].window));
        }
    }

    // Tab pressed on window, as the host's message loop would see it; answers where the focus went. Tests
    // running beside this one may take the desktop's activation, and the focus with it, at any moment: a
    // press during which that happened is pressed again.
    HWND PressTab(HWND window) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const bool focused = PumpUntil([&] {
                SetFocus(window);
                return GetFocus() == window;
            });
            if (!focused) {
                continue;
            }
            const FocusWatch watch;
            if (!watch.Watching()) {
                return nullptr;
            }
            PostMessageW(window, WM_KEYDOWN, VK_TAB, 0);
            // The navigator moves the focus while the key is taken from the queue.
            PumpMessages();
            if (!watch.Interrupted()) {
                return watch.LastFocused() != nullptr ? watch.LastFocused() : GetFocus();
            }
        }
        return nullptr;
    }

    HostWindow host{400, 500};
    std::array<Pane, 3> panes;
    CPaneNavigator navigator;
};

TEST_F(CPaneNavigatorTest, TabAtAPanesBoundaryMovesToTheNextPaneAndWrapsRound) {
    ASSERT_EQ(PressTab(panes[0].Name()), panes[1].Apply());
    EXPECT_EQ(PressTab(panes[1].Name()), panes[2].Apply());
    EXPECT_EQ(PressTab(panes[2].Name()), panes[0].Apply());
    // Inside a pane the pane's own dialog handling moves the focus.
    EXPECT_EQ(PressTab(panes[0].Apply()), panes[0].Reset());
}

TEST_F(CPaneNavigatorTest, ShiftTabOnAPanesFirstStopGoesToThePreviousPanesLast) {
    const HeldKeys shift{VK_SHIFT};
    ASSERT_EQ(PressTab(panes[1].Apply()), panes[0].Name());
    EXPECT_EQ(PressTab(panes[0].Apply()), panes[2].Name());
}

TEST_F(CPaneNavigatorTest, APaneWhoseWindowIsGoneIsSkipped) {
    DestroyWindow(panes[1].window);
    EXPECT_EQ(PressTab(panes[0].Name()), panes[2].Apply());
}

TEST_F(CPaneNavigatorTest, CtrlTabStaysInItsPane) {
    const HeldKeys control{VK_CONTROL};
    const HWND focus = PressTab(panes[0].Name());
    EXPECT_TRUE(focus == panes[0].window || IsChild(panes[0].window, focus));
}

TEST_F(CPaneNavigatorTest, OnlyFiveSlotsExist) {
    EXPECT_FALSE(navigator.RegisterPane(CPaneNavigator::kSlots, panes[0].window));
    // The refused registration changed nothing.
    EXPECT_EQ(PressTab(panes[2].Name()), panes[0].Apply());
}

}  // namespace
