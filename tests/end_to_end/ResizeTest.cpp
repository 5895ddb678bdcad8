// What a container may do to the control's place: hand it any rectangle, and change its size many times
// in quick succession, as a user dragging the frame's edge does.

#include <windows.h>
#include <oleidl.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Handles.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

constexpr int kWidth = 805;
constexpr int kHeight = 600;
constexpr int kGraphTab = 1;
// A window's width or height travels in 16 bits of WM_SIZE; the control keeps its window within them.
constexpr int kLargestSide = 32767;

std::wstring SegmentNavigation() {
    return NavigationDocument({{L"R512K", L"720896", 1006, {{L"Segment 3", L"196608", 1003, {}}}}});
}

// A segment's graph data of three quantities.
constexpr wchar_t kGraphData[] =
    L"<ViewData alertStatus='0'>"
    L"<ControlData label='Voltage' value='0.5' highLimit='1.0' prehighLimit='0.8' lowLimit='0.1' "
    L"prelowLimit='0.2'/>"
    L"<ControlData label='Noise' value='0.3' highLimit='1.0' prehighLimit='0.8' lowLimit='0.1' "
    L"prelowLimit='0.2'/>"
    L"<ControlData label='Jitter' value='0.9' highLimit='1.0' prehighLimit='0.8' lowLimit='0.1' "
    L"prelowLimit='0.2'/>"
    L"</ViewData>";

void PaintNow(HWND window) {
    RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    testing_support::PumpMessages();
}

// Paints the control as it shows without the keyboard focus or the mouse over it: tests beside this one
// share the desktop, its focus and its cursor, which change how a selection or a button is drawn.
void PaintUnfocused(const FrameWindows& frame) {
    SetFocus(nullptr);
    SendMessageW(frame.toolbar, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
    PaintNow(frame.control);
}

// The segment view's tabs: the tab control in the right pane, beside the view-mode tabs of the navigation.
HWND SegmentTabs(const FrameWindows& frame) {
    for (const HWND window : testing_support::DescendantWindows(frame.splitter)) {
        if (ClassName(window).find(WC_TABCONTROLW) != std::wstring::npos && IsWindowVisible(window) &&
            window != frame.tabs) {
            return window;
        }
    }
    return nullptr;
}

// The pixels of a window as its top-level window's surface holds them, rows top down.
std::vector<std::uint32_t> Shown(HWND window) {
    const HWND top = GetAncestor(window, GA_ROOT);
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&place), 2);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (width <= 0 || height <= 0) {
        return {};
    }
    const win::WindowDC screen(top);
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    const win::UniqueBitmap picture(
        CreateDIBSection(screen.Get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
    const win::SelectObjectScope selected(memory.Get(), picture.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), place.left, place.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    return {pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
}

struct Pane {
    const char* name;
    HWND FrameWindows::*window;
};
constexpr Pane kPanes[] = {
    {"identification area", &FrameWindows::identification},
    {"tool bar", &FrameWindows::toolbar},
    {"splitter", &FrameWindows::splitter},
    {"action area", &FrameWindows::action},
    {"status bar", &FrameWindows::status},
};

class ResizeTest : public ControlFixture {
protected:
    static com::Ptr<IOleInPlaceObject> InPlace(const HostedControl& control) {
        return com::Query<IOleInPlaceObject>(control.Unknown());
    }

    void ShowGraphPage(HostedControl& control) {
        business_->answers.navigation = SegmentNavigation();
        business_->onCall = [this](const std::wstring& call) {
            if (call.starts_with(L"Data.GetViewData(")) {
                business_->answers.viewData = call.find(L"dataMode='3'") != std::wstring::npos
                                                  ? std::wstring(kGraphData)
                                                  : HomeViewData({{L"0", L"Module", L"R512K-01", L"", L"0"}});
            }
        };
        Open(control);
        ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Segment 3"));
        testing_support::PumpMessages();
        const HWND tabs = SegmentTabs(control.Frame());
        ASSERT_NE(tabs, nullptr);
        ClickTab(tabs, kGraphTab);
        ASSERT_TRUE(Eventually([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == kGraphTab; }));
    }
};

// Rectangles a container computes with no care for their size, or turned inside out, do not trap, as a
// place or as the bounds of a picture: the control bounds its place, and a sound rectangle afterwards lays
// the frame out as before.
TEST_F(ResizeTest, TakesAnyRectangleAContainerPasses) {
    const RECT normal{0, 0, kWidth, kHeight};
    struct Case {
        const char* what;
        RECT position;
        RECT clip;
    };
    constexpr int kFar = 2000000000;
    const Case cases[] = {
        {"two thousand million each way", {-kFar, -kFar, kFar, kFar}, {-kFar, -kFar, kFar, kFar}},
        {"the whole range of int",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"inside out", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}},
        {"a small place at the far corner", {INT_MAX - 100, INT_MAX - 100, INT_MAX, INT_MAX}, normal},
        {"a clip wider than int", normal, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"wide and flat", {INT_MIN, 0, INT_MAX, 1}, {INT_MIN, 0, INT_MAX, 1}},
    };
    for (const bool graph : {false, true}) {
        SCOPED_TRACE(graph ? "graph page" : "home view");
        HostedControl control(kWidth, kHeight);
        if (graph) {
            ShowGraphPage(control);
        } else {
            Open(control);
        }
        const auto inPlace = InPlace(control);
        const auto view = com::Query<IViewObject>(control.Unknown());
        ASSERT_TRUE(inPlace && view);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(inPlace->SetObjectRects(&c.position, &c.clip), S_OK);
            PaintNow(control.Window());
            // The same rectangle as the bounds of a picture, drawn into a small bitmap.
            const win::WindowDC screen(nullptr);
            const win::UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
            const win::UniqueBitmap picture(CreateCompatibleBitmap(screen.Get(), 64, 64));
            const win::SelectObjectScope selected(memory.Get(), picture.Get());
            const RECTL bounds{c.position.left, c.position.top, c.position.right, c.position.bottom};
            EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory.Get(), &bounds,
                                 nullptr, nullptr, 0),
                      S_OK);
            RECT window{};
            ASSERT_TRUE(GetWindowRect(control.Window(), &window));
            EXPECT_LE(window.right - window.left, kLargestSide);
            EXPECT_LE(window.bottom - window.top, kLargestSide);
            EXPECT_EQ(inPlace->SetObjectRects(&normal, &normal), S_OK);
            PaintNow(control.Window());
            const RECT placed = PlaceInParent(control.Window());
            EXPECT_TRUE(EqualRect(&normal, &placed));
            const FrameWindows frame = control.Frame();
            ASSERT_TRUE(frame.Complete());
            EXPECT_EQ(PlaceInParent(frame.status).bottom, kHeight);
            EXPECT_EQ(PlaceInParent(frame.identification).top, 0);
            EXPECT_GT(Height(PlaceInParent(frame.splitter)), 0);
        }
    }
}

// Sizes from nothing to larger than the first, each given before the last was painted, as a container
// passes on a fast drag; back at the first size, each pane shows what a freshly opened control shows.
TEST_F(ResizeTest, EveryPaneShowsWhatItHoldsAfterManyQuickResizes) {
    constexpr int kResizes = 500;
    std::vector<std::vector<std::uint32_t>> resized;
    {
        HostedControl control(kWidth, kHeight);
        Open(control);
        PaintNow(control.Window());
        const auto inPlace = InPlace(control);
        ASSERT_TRUE(inPlace);
        for (int step = 0; step < kResizes; ++step) {
            // A walk over widths of 0 to 1,300 and heights of 0 to 1,000 pixels in no particular order.
            const RECT place{0, 0, (step * 7919) % 1301, (step * 104729 + 17) % 1001};
            ASSERT_EQ(inPlace->SetObjectRects(&place, &place), S_OK);
        }
        const RECT first{0, 0, kWidth, kHeight};
        ASSERT_EQ(inPlace->SetObjectRects(&first, &first), S_OK);
        const FrameWindows frame = control.Frame();
        PaintUnfocused(frame);
        for (const Pane& pane : kPanes) {
            resized.push_back(Shown(frame.*pane.window));
        }
        control.PrepareToRelease();
        control.Close();
    }
    HostedControl fresh(kWidth, kHeight);
    Open(fresh);
    const FrameWindows frame = fresh.Frame();
    PaintUnfocused(frame);
    for (std::size_t index = 0; index < std::size(kPanes); ++index) {
        const std::vector<std::uint32_t> expected = Shown(frame.*kPanes[index].window);
        ASSERT_FALSE(expected.empty()) << kPanes[index].name;
        std::size_t differing = 0;
        for (std::size_t pixel = 0; pixel < expected.size() && pixel < resized[index].size(); ++pixel) {
            differing += expected[pixel] != resized[index][pixel] ? 1 : 0;
        }
        EXPECT_EQ(resized[index].size(), expected.size()) << kPanes[index].name;
        EXPECT_EQ(differing, 0U) << kPanes[index].name << ": of " << expected.size() << " pixels";
    }
}

}  // namespace

}  // namespace end_to_end
