#include "tests/framework/navigation/NavigationFixture.h"

#include "platform/core/DeferredDelete.h"

namespace navigation_testing {

std::vector<Entry> StandardTree() {
    Entry segment1{L"S1",
                   L"Segment 1",
                   kSegment1View,
                   0,
                   {{L"D1b", L"Device b", kDevice1bView}, {L"D1a", L"Device A", kDevice1aView}}};
    Entry segment2{L"S2",
                   L"Segment 2",
                   kSegment2View,
                   0,
                   {{L"D2c", L"Device C", kDevice2cView}, {L"D2d", L"Device d", kDevice2dView}}};
    Entry block9{L"589824", L"Block 9", kBlock9View};
    return {{L"M", L"Module", kModuleView, 0, {segment1, segment2, block9}}};
}

void NavigationFixture::SetUp() {
    ASSERT_NE(splitter.Create(window.Hwnd()), nullptr);
    MoveWindow(splitter.Hwnd(), 0, 0, 800, 600, TRUE);
    controller.SetSplitter(&splitter);
    controller.SetEditModel(&model);
    model.Initialize(&controller, nullptr, nullptr, L"invoke", L"Prog.Id");
    host.SetUIController(&controller);
    ASSERT_NE(host.Create(splitter.Hwnd()), nullptr);
    ASSERT_TRUE(Tree().IsWindow());
    splitter.SetPane(CFdtSplitterWindow::kLeftPane, host.Hwnd());
    controller.SetNavigationAreaHost(&host);
    controller.SetNavigationArea(&Tree());
    Tree().SetPinnedTag(L"589824");
    AddViews({kModuleView, kSegment1View, kSegment2View, kBlock9View, kDevice1bView, kDevice1aView,
              kDevice2cView, kDevice2dView});
}

void NavigationFixture::AddViews(const std::vector<int>& ids) {
    for (const int id : ids) {
        if (views.contains(id)) {
            continue;
        }
        auto view = platform::MakeOwned<testing_support::FakeView>(id, splitter.Hwnd());
        views[id] = view.get();
        ASSERT_TRUE(controller.AddView(id, platform::Owned<IApplicationView>(view.release())));
    }
}

std::wstring NavigationFixture::Text(HTREEITEM item) {
    std::wstring buffer(4096, L'\0');
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = buffer.data();
    data.cchTextMax = static_cast<int>(buffer.size());
    if (SendMessageW(Tree().Hwnd(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)) == FALSE) {
        return L"<no item>";
    }
    return std::wstring(data.pszText);
}

int NavigationFixture::Image(HTREEITEM item, bool selected) {
    TVITEMW data{};
    data.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    data.hItem = item;
    SendMessageW(Tree().Hwnd(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return selected ? data.iSelectedImage : data.iImage;
}

HTREEITEM NavigationFixture::Item(const std::wstring& tag) {
    return Tree().FindItemByTag(tag);
}

std::wstring NavigationFixture::TagOf(HTREEITEM item) {
    const NavigationEntry* entry = Tree().GetEntry(item);
    return entry != nullptr ? entry->tag : L"<none>";
}

void NavigationFixture::AppendOutline(HTREEITEM first, std::wstring& out) {
    const HWND tree = Tree().Hwnd();
    for (HTREEITEM item = first; item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
        if (item != first) {
            out += L",";
        }
        out += Text(item);
        if (const HTREEITEM child = TreeView_GetChild(tree, item)) {
            out += L"(";
            AppendOutline(child, out);
            out += L")";
        }
    }
}

std::wstring NavigationFixture::Outline() {
    std::wstring out;
    AppendOutline(TreeView_GetRoot(Tree().Hwnd()), out);
    return out;
}

std::map<int, std::vector<UINT>> NavigationFixture::TakePosted() {
    std::map<int, std::vector<UINT>> posted;
    for (auto& [id, view] : views) {
        if (!view->posted.empty()) {
            posted[id] = std::move(view->posted);
            view->posted.clear();
        }
    }
    return posted;
}

}  // namespace navigation_testing
