#include <windows.h>

#include <array>

#include <gtest/gtest.h>

#include "framework/frame/CPaneNavigator.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::PumpUntil;

constexpr DWORD kMoveTimeoutMs = 2000;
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
    // press whose focus was lost so is pressed again.
    HWND PressTab(HWND window) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const bool focused = PumpUntil([&] {
                SetForegroundWindow(host.Hwnd());
                SetFocus(window);
                return GetFocus() == window;
            });
            if (!focused) {
                continue;
            }
            PostMessageW(window, WM_KEYDOWN, VK_TAB, 0);
            PumpUntil([&] { return GetFocus() != window; }, kMoveTimeoutMs);
            if (const HWND focus = GetFocus(); focus != nullptr) {
                return focus;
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
