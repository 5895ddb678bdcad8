#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "diagnosis/controls/ColumnPlacement.h"
#include "diagnosis/controls/WindowBudget.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::RectInParent;

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// Four plain children of one host, made at its origin.
struct Children {
    testing_support::HostWindow host{400, 300};
    std::vector<HWND> windows;

    Children() {
        for (int index = 0; index < 4; ++index) {
            windows.push_back(CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                              host.Hwnd(), nullptr, nullptr, nullptr));
        }
    }
    std::vector<HWND> TopToBottom() const {
        std::vector<HWND> order;
        for (HWND child = GetWindow(host.Hwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            order.push_back(child);
        }
        return order;
    }
};

struct Step {
    bool raise;
    int window;
    RECT place;
};

// A row layout places a window, reads another's place back, raises icons over what they overlap: the same
// steps give the same places and the same stacking whether they are moved one by one or in a batch.
TEST(PlacementBatchTest, ABatchEndsWhereTheSameStepsOneByOneEnd) {
    const std::vector<Step> steps = {
        {false, 0, RECT{10, 20, 60, 40}},
        {false, 2, RECT{5, 5, 25, 25}},
        {true, 2, {}},
        {false, 0, RECT{12, 22, 62, 42}},
        {true, 3, {}},
        {false, 1, RECT{0, 50, 100, 70}},
        {true, 0, {}},
    };
    const auto run = [&](Children& children, bool batched) {
        std::optional<PlacementBatch> batch;
        if (batched) {
            batch.emplace();
        }
        for (const Step& step : steps) {
            const HWND window = children.windows[static_cast<std::size_t>(step.window)];
            if (step.raise) {
                RaiseWindow(window);
            } else {
                PlaceWindow(window, step.place.left, step.place.top, step.place.right - step.place.left,
                            step.place.bottom - step.place.top);
                EXPECT_TRUE(SameRect(ColumnRect(window, children.host.Hwnd()), step.place)) << step.window;
            }
        }
        batch.reset();
    };
    Children single;
    Children batched;
    run(single, false);
    run(batched, true);
    for (std::size_t index = 0; index < single.windows.size(); ++index) {
        EXPECT_TRUE(SameRect(RectInParent(single.windows[index]), RectInParent(batched.windows[index])))
            << index;
    }
    const auto indexes = [](const Children& children) {
        std::vector<std::size_t> order;
        for (const HWND window : children.TopToBottom()) {
            for (std::size_t index = 0; index < children.windows.size(); ++index) {
                if (children.windows[index] == window) {
                    order.push_back(index);
                }
            }
        }
        return order;
    };
    EXPECT_EQ(indexes(single), indexes(batched));
}

TEST(PlacementBatchTest, NothingMovesBeforeTheOutermostBatchEnds) {
    Children children;
    const HWND window = children.windows[0];
    const RECT before = RectInParent(window);
    {
        const PlacementBatch outer;
        {
            const PlacementBatch inner;
            PlaceWindow(window, 30, 40, 50, 20);
        }
        EXPECT_TRUE(SameRect(RectInParent(window), before));
        EXPECT_TRUE(SameRect(ColumnRect(window, children.host.Hwnd()), RECT{30, 40, 80, 60}));
    }
    EXPECT_TRUE(SameRect(RectInParent(window), RECT{30, 40, 80, 60}));
}

TEST(WindowBudgetTest, ARowIsBegunOnlyWhileTheLargestRowStillFits) {
    struct Case {
        long pageWindows;
        unsigned long processObjects;
        bool room;
    };
    const Case cases[] = {
        {1, 0, true},
        {kMostPageWindows - kMostWindowsOfOneRow, 0, true},
        {kMostPageWindows - kMostWindowsOfOneRow + 1, 0, false},
        // Where the system counts the process's objects, the host's count too.
        {1, kProcessUserObjects - kReservedUserObjects - kMostWindowsOfOneRow, true},
        {1, kProcessUserObjects - kReservedUserObjects - kMostWindowsOfOneRow + 1, false},
        {kMostPageWindows, 100, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoomForRow(c.pageWindows, c.processObjects), c.room)
            << c.pageWindows << " " << c.processObjects;
    }
}

}  // namespace
