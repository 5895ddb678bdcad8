#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"

namespace end_to_end {

namespace {

constexpr int kMostStops = 24;
constexpr int kAttempts = 5;

class PaneKeysTest : public ControlFixture {
protected:
    // Tab (or Shift+Tab) pressed on window, as the host's message loop sees it; answers where the focus
    // went, or window when it stayed there. Tests beside this one may take the desktop's activation, and a
    // press with it, at any moment: a press after which the focus did not move is pressed again.
    static HWND PressTab(HWND window, bool backwards) {
        HWND focus = window;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!Eventually([&] {
                    SetForegroundWindow(GetAncestor(window, GA_ROOT));
                    SetFocus(window);
                    return GetFocus() == window;
                })) {
                continue;
            }
            const HeldKey shift(VK_SHIFT, backwards);
            PostMessageW(window, WM_KEYDOWN, VK_TAB, 0);
            if (Eventually([&] { return GetFocus() != window && GetFocus() != nullptr; })) {
                return GetFocus();
            }
        }
        return focus;
    }

    // The stops that Tab visits from start, until it comes back there (or gives up).
    static std::vector<HWND> Walk(HWND start, bool backwards) {
        std::vector<HWND> stops;
        HWND at = start;
        for (int press = 0; press < kMostStops; ++press) {
            at = PressTab(at, backwards);
            stops.push_back(at);
            if (at == start || at == nullptr) {
                break;
            }
        }
        return stops;
    }

    static bool Within(HWND pane, HWND window) { return window == pane || IsChild(pane, window) != FALSE; }

    // Every stop is a control the user can see and use, and the walk comes round to its start.
    static void ExpectRound(const std::vector<HWND>& stops, HWND start) {
        ASSERT_FALSE(stops.empty());
        EXPECT_EQ(stops.back(), start) << "Tab never came back: the focus is trapped";
        for (const HWND stop : stops) {
            EXPECT_TRUE(IsWindowVisible(stop) && IsWindowEnabled(stop))
                << ClassName(stop) << " " << testing::PrintToString(WindowText(stop));
        }
    }
};

TEST_F(PaneKeysTest, TabGoesRoundTheShownPanesAndSkipsThoseWithoutAUsableStop) {
    struct Case {
        const char* name;
        const wchar_t* level;
    } cases[] = {{"maintenance", L"Maintenance"}, {"observer", L"observer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        business_ = MakeBusinessObject();
        business_->answers.dtmInfo = DtmInfoDocument({.userLevel = c.level});
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(Open(control));
        const FrameWindows frame = control.Frame();
        for (const bool backwards : {false, true}) {
            const std::vector<HWND> stops = Walk(frame.tree, backwards);
            ExpectRound(stops, frame.tree);
            const bool reachesActions = std::any_of(stops.begin(), stops.end(),
                                                    [&](HWND stop) { return Within(frame.action, stop); });
            EXPECT_TRUE(reachesActions) << "backwards " << backwards;
        }
    }
}

TEST_F(PaneKeysTest, WhileAMethodRunsTabStaysInTheMethodView) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    StartMethod(control);
    ASSERT_EQ(control.UpdateUI(kMethodView, LayoutDocument({{1,
                                                             L"<FdtCaptionControl label='Calibrate'/>"
                                                             L"<FdtTextControl label='Offset' tag='offset'/>"
                                                             L"<FdtTextControl label='Gain' tag='gain'/>"}})),
              S_OK);
    const HWND view = FindView(frame.splitter, L"Calibrate");
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(IsWindowVisible(frame.navigationHost));
    const std::vector<HWND> fields = FieldWindows(view, L"EDIT");
    ASSERT_EQ(fields.size(), 2u);
    for (const bool backwards : {false, true}) {
        const std::vector<HWND> stops = Walk(fields[0], backwards);
        ExpectRound(stops, fields[0]);
        for (const HWND stop : stops) {
            EXPECT_TRUE(Within(view, stop)) << ClassName(stop) << " backwards " << backwards;
        }
        EXPECT_EQ(stops.size(), 2u) << "backwards " << backwards;
    }
}

}  // namespace

}  // namespace end_to_end
