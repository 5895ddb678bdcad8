#pragma once
// The frame's arrangement around the navigation, with real windows: a top-level window, the splitter with
// the navigation host as its left pane, and a real controller with a recording edit model and fake views.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/frame/CUIController.h"
#include "framework/navigation/CNavigationArea.h"
#include "framework/navigation/CNavigationAreaHost.h"
#include "tests/framework/navigation/NavigationDocument.h"
#include "tests/support/FakeViews.h"
#include "tests/support/WindowFixtures.h"

namespace navigation_testing {

// Views of the standard tree.
constexpr int kModuleView = 1;
constexpr int kSegment1View = 11;
constexpr int kSegment2View = 12;
constexpr int kBlock9View = 19;
constexpr int kDevice1bView = 111;
constexpr int kDevice1aView = 112;
constexpr int kDevice2cView = 121;
constexpr int kDevice2dView = 122;

// The module "M" with the segments "S1" (devices "D1b", "D1a"), "S2" (devices "D2c", "D2d") and block 9
// ("589824"), listed in that order.
std::vector<Entry> StandardTree();

class NavigationFixture : public ::testing::Test {
protected:
    void SetUp() override;

    CNavigationArea& Tree() { return *host.GetNavigationArea(); }
    void Merge(const std::vector<Entry>& entries) {
        Tree().UpdateFromLayoutDescription(NavigationDocument(entries));
    }
    // Registers a fake view under each id that has none yet.
    void AddViews(const std::vector<int>& ids);

    // The tree as text, labels in tree order: "Module(Block 9,Segment 1(Device A))".
    std::wstring Outline();
    std::wstring Text(HTREEITEM item);
    HTREEITEM Item(const std::wstring& tag);
    std::wstring TagOf(HTREEITEM item);
    // The item's image, or its selected image.
    int Image(HTREEITEM item, bool selected = false);
    // Every posted message that reached each fake view since the last call, by view id.
    std::map<int, std::vector<UINT>> TakePosted();

    testing_support::HostWindow window{800, 600};
    CFdtSplitterWindow splitter;
    CUIController controller;
    testing_support::RecordingEditModel model;
    CNavigationAreaHost host;
    std::map<int, testing_support::FakeView*> views;

private:
    void AppendOutline(HTREEITEM first, std::wstring& out);
};

}  // namespace navigation_testing
