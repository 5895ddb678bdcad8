#pragma once
// What building a page cannot do without, measured beside it: one MSXML parse of the page's view data and
// the page's windows made again as plain windows of the same system classes, styles and texts, each given
// the stock GUI font, placed by one batch of moves and painted once, on a visible window of their own.

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/WindowFixtures.h"

namespace bench {

class PageFloor {
public:
    // Takes the shape of page and of its child windows as they are now.
    PageFloor(HWND page, std::wstring viewData);
    ~PageFloor();
    PageFloor(const PageFloor&) = delete;
    PageFloor& operator=(const PageFloor&) = delete;

    // Parses the view data, makes the windows, moves them into place and paints them. The windows stay
    // until Clear, which is not part of the floor.
    void Build();
    void Clear();

    // The page's window and its children.
    std::size_t Windows() const noexcept { return children_.size() + 1; }

private:
    struct Shape {
        std::wstring className;
        std::wstring text;
        DWORD style = 0;
        DWORD exStyle = 0;
        RECT rect{};
    };

    testing_support::HostWindow host_;
    std::wstring viewData_;
    SIZE pageSize_{};
    std::vector<Shape> children_;
    HWND page_ = nullptr;
};

// The system class a window of ours is made from: superclasses carry its name inside theirs.
std::wstring SystemClassOf(HWND window);

}  // namespace bench
