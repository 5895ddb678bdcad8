#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/contracts/IApplicationView.h"
#include "platform/win/Handles.h"
#include "platform/win/Window.h"

// Told by the tab control when the user picks another tab.
class ITabChangedHandler {
public:
    virtual ~ITabChangedHandler() = default;
    virtual void OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) = 0;
};

// A tab control (a superclassed "SysTabControl32") that shows one page per tab, one at a time, in the area
// below its tabs. The pages are windows beside the tab control, children of the same parent. The control
// only shows them: whoever adds a page owns it and keeps it alive while its tab holds it. A tab may hold no
// page.
class CTabbedControl : public win::Window {
public:
    static constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    static constexpr int kNoTab = -1;
    static constexpr int kNoImage = -1;

    explicit CTabbedControl(ITabChangedHandler* handler) noexcept : handler_(handler) {}
    ~CTabbedControl() override;

    HWND Create(HWND parent, DWORD style = kDefaultStyle, DWORD exStyle = 0);

    // Appends a tab with the page (which may be null) and answers its index, or -1. The first page is
    // selected; later ones stay hidden and disabled unless select is set.
    int AddPage(const std::wstring& title, IApplicationView* page, bool select = false, int image = kNoImage,
                LPARAM param = 0);
    // Puts the page into the tab's slot. The page it replaces is hidden, disabled and deactivated, and stays
    // with its owner. An index outside the tabs changes nothing. The answer is always false.
    bool SetPage(int index, IApplicationView* page);
    // Lets go of every page, so that their owners may free them before the control goes.
    void ReleasePages() noexcept;
    void SelectPage(int index);

    int GetCurrentIndex() const noexcept { return current_; }
    IApplicationView* GetPage(int index) const noexcept;
    IApplicationView* GetCurrentPage() const noexcept { return GetPage(current_); }
    int GetPageCount() const noexcept { return static_cast<int>(pages_.size()); }
    // Where the pages go, in client coordinates of the tab control.
    RECT GetDisplayRect() const;
    // Moves every page window to the display rectangle, in the parent's client coordinates.
    void PlacePages();

    static constexpr int kMargin = 3;
    static constexpr int kTabExtra = 5;

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnCreate(const win::Message& message);
    win::Result OnPaint(const win::Message& message);
    void OnSelChange();
    RECT DisplayRectInParent() const;

    ITabChangedHandler* handler_;
    std::vector<IApplicationView*> pages_;
    int current_ = kNoTab;
    HWND currentWindow_ = nullptr;
    win::UniqueFont normalFont_;
    win::UniqueFont font90_;
    win::UniqueFont font270_;
};
