#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "framework/contracts/IApplicationViewLayout.h"
#include "framework/contracts/ILayoutItem.h"
#include "framework/layout/CLayoutManagerFactory.h"

namespace {

// An item that is only a rectangle.
class RectItem : public ILayoutItem {
public:
    RectItem(POINT position, SIZE size) : position_(position), size_(size) {}
    SIZE GetSize() override { return size_; }
    POINT GetPosition() override { return position_; }
    void SetLocation(int x, int y) override { position_ = POINT{x, y}; }

private:
    POINT position_;
    SIZE size_;
};

// Records the content sizes it is given.
class RecordingViewLayout : public IApplicationViewLayout {
public:
    std::vector<SIZE> contentSizes;
    ILayoutManager* GetLayoutManager() override { return nullptr; }
    void SetLayoutManager(ILayoutManager*) override {}
    void SetContentSize(SIZE size) override { contentSizes.push_back(size); }
};

class LayoutManagersTest : public ::testing::Test {
protected:
    std::unique_ptr<ILayoutManager> Make(const wchar_t* name) {
        return CLayoutManagerFactory::GetInstance().CreateLayoutManager(name, &view);
    }
    RectItem* Add(ILayoutManager& manager, POINT position, SIZE size) {
        RectItem* item = &items.emplace_back(position, size);
        manager.AddItem(item);
        return item;
    }
    SIZE LastContentSize() const {
        return view.contentSizes.empty() ? SIZE{-1, -1} : view.contentSizes.back();
    }

    RecordingViewLayout view;
    std::deque<RectItem> items;
};

TEST_F(LayoutManagersTest, SingleColumnStacksTheItemsInOrderWithGaps) {
    const auto manager = Make(L"SingleColumnLayout");
    ASSERT_NE(manager, nullptr);
    // Where the items start does not matter: the column places them.
    RectItem* first = Add(*manager, {50, 70}, {300, 24});
    RectItem* second = Add(*manager, {0, 0}, {150, 40});
    manager->AddItem(nullptr);
    RectItem* third = Add(*manager, {3, 400}, {400, 16});
    manager->DoLayout();
    EXPECT_EQ(first->GetPosition().x, 8);
    EXPECT_EQ(first->GetPosition().y, 8);
    EXPECT_EQ(second->GetPosition().x, 8);
    EXPECT_EQ(second->GetPosition().y, 40);
    EXPECT_EQ(third->GetPosition().x, 8);
    EXPECT_EQ(third->GetPosition().y, 88);
    EXPECT_EQ(LastContentSize().cx, 408);
    EXPECT_EQ(LastContentSize().cy, 104);
}

TEST_F(LayoutManagersTest, DummyLayoutMeasuresWithoutMovingAndNeverShrinks) {
    const auto manager = Make(L"DummyLayout");
    ASSERT_NE(manager, nullptr);
    RectItem* first = Add(*manager, {10, 20}, {100, 30});
    Add(*manager, {200, 5}, {50, 10});
    manager->DoLayout();
    EXPECT_EQ(first->GetPosition().x, 10);
    EXPECT_EQ(first->GetPosition().y, 20);
    EXPECT_EQ(LastContentSize().cx, 250);
    EXPECT_EQ(LastContentSize().cy, 50);

    // Moved towards the origin, the item leaves the extent as it was; moved away, it grows it.
    first->SetLocation(0, 0);
    manager->DoLayout();
    EXPECT_EQ(LastContentSize().cx, 250);
    EXPECT_EQ(LastContentSize().cy, 50);
    first->SetLocation(10, 90);
    manager->DoLayout();
    EXPECT_EQ(LastContentSize().cy, 120);
}

TEST_F(LayoutManagersTest, EmptyManagersReportTheirMarginsOnly) {
    Make(L"SingleColumnLayout")->DoLayout();
    EXPECT_EQ(LastContentSize().cx, 8);
    EXPECT_EQ(LastContentSize().cy, 0);
    Make(L"DummyLayout")->DoLayout();
    EXPECT_EQ(LastContentSize().cx, 0);
    EXPECT_EQ(LastContentSize().cy, 0);
}

TEST_F(LayoutManagersTest, OnlyTheExactNamesMakeAManager) {
    for (const wchar_t* name : {L"singlecolumnlayout", L"dummyLayout", L"", L"SingleColumnLayout "}) {
        EXPECT_EQ(Make(name), nullptr) << name;
    }
    EXPECT_TRUE(view.contentSizes.empty());
}

}  // namespace
