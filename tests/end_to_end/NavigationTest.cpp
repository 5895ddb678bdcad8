#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/end_to_end/HostedControl.h"

namespace end_to_end {
namespace {

using NavigationTest = ControlFixture;

std::vector<std::wstring> ChildLabels(HWND tree, HTREEITEM parent) {
    std::vector<std::wstring> labels;
    for (HTREEITEM item = TreeView_GetChild(tree, parent); item != nullptr;
         item = TreeView_GetNextSibling(tree, item)) {
        labels.push_back(TreeItemLabel(tree, item));
    }
    return labels;
}

TEST_F(NavigationTest, BlockNineHeadsTheSegmentsWhereverTheDocumentListsIt) {
    // Tags: block times 65536 plus device; block 9 comes last in the document.
    business_->answers.navigation =
        NavigationDocument({{L"R512K",
                             L"720896",
                             1006,
                             {{L"Segment 2", L"131072", 1008, {}},
                              {L"Segment 1", L"65536", 1006, {{L"Device 1", L"65537", 1006, {}}}},
                              {L"Block 9", L"589824", 1006, {}}}}});
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const HWND tree = control.Frame().tree;
    EXPECT_EQ(ChildLabels(tree, TreeView_GetRoot(tree)),
              (std::vector<std::wstring>{L"Block 9", L"Segment 2", L"Segment 1"}));
}

}  // namespace
}  // namespace end_to_end
