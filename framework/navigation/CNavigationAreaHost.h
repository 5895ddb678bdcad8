#pragma once
#include <windows.h>
#include <commctrl.h>

#include "framework/navigation/CNavigationArea.h"
#include "platform/win/Dialog.h"

class IUIController;
class ITextResource;

// The left pane of the frame (dialog IDD_NAVIGATION_HOST): the navigation tree above a row of view-mode
// tabs. A picked tab reaches the controller as a ViewMode update carrying the tab's mode.
class CNavigationAreaHost : public win::Dialog {
public:
    HWND Create(HWND parent);
    CNavigationArea* GetNavigationArea() noexcept { return &navigationArea_; }
    void SetUIController(IUIController* controller) noexcept;
    void SetTextResource(ITextResource* textResource) noexcept { textResource_ = textResource; }
    // Answers the new tab's index, or -1.
    int InsertTab(int index, const TCITEMW& item);
    // Back to the tab row the dialog was made with: no tab at all.
    void RemoveAllTabs() noexcept;
    // A mode set from elsewhere: the tab of that mode is selected and the tree takes the mode. A mode that
    // no tab carries changes nothing. Nothing is sent.
    void ShowViewMode(int mode);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
    win::Result OnHelp(const HELPINFO* help);
    win::Result OnTabChange();
    void Layout() noexcept;

    HWND tabControl_ = nullptr;
    CNavigationArea navigationArea_;
    IUIController* controller_ = nullptr;
    ITextResource* textResource_ = nullptr;
};
