#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/contracts/IInternalUpdateUI.h"
#include "framework/contracts/IToolbarArea.h"
#include "framework/contracts/IWindowVisibility.h"
#include "platform/win/FocusTip.h"
#include "platform/win/Handles.h"
#include "platform/win/Window.h"

class IUIController;
class ITextResource;

// The tool bar of 16 x 16 icon buttons; a click raises an action event with the button's command.
class CToolbarArea : public win::Window,
                     public IInternalUpdateUI,
                     public IToolbarArea,
                     public IWindowVisibility {
public:
    CToolbarArea();
    ~CToolbarArea() override;

    HWND Create(HWND parent);
    void SetUIController(IUIController* controller) noexcept { controller_ = controller; }
    void SetTextResource(ITextResource* textResource) noexcept { textResource_ = textResource; }
    int GetHeight() const noexcept { return height_; }

    void UpdateUI(UpdateKind, const std::wstring&) override {}

    int AddButton(int command, HICON icon, ToolbarButtonType type, const std::wstring& tooltip) override;
    int AddButtonFromResource(int command, int bitmapId, ToolbarButtonType type,
                              const std::wstring& tooltip) override;
    int AddButtonFromFile(int command, const std::wstring& bitmapPath, ToolbarButtonType type,
                          const std::wstring& tooltip) override;
    void RemoveButton(int command) override;
    void EnableButton(int command, bool enable) override;
    void AddSeparator() override;
    int AddImage(HICON icon) override;
    void SetButtonImage(int command, int imageIndex) override;
    int GetToolTipText(int command, NMTTDISPINFOW* request) override;
    // Back to the bar as it was made: no button, separator or image. The control's string pool cannot
    // shrink, so its tooltip texts stay, and a button added later with one of them reuses its entry.
    void RemoveAllButtons() noexcept;

    void SetVisible(bool visible) override { visible_ = visible; }
    bool IsVisible() const override { return visible_; }

    // The command of the button that has the keyboard focus; -1 while the bar does not have it.
    int FocusedCommand() const noexcept;
    // The tooltip shown for the focused button; null until the bar had the focus.
    HWND FocusTip() const noexcept { return focusTip_.Hwnd(); }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    void InsertButton(int command, int image, ToolbarButtonType type, const std::wstring& tooltip);
    // The index of the text in the control's string pool, which is added to it only the first time.
    LONG_PTR PooledText(const std::wstring& text);
    int AddBitmapButton(int command, HBITMAP bitmap, ToolbarButtonType type, const std::wstring& tooltip);
    void OnButtonClicked(int command);
    // The keyboard: the arrows move the focus among the enabled buttons, Space and Enter press it.
    int ButtonCount() const noexcept;
    bool IsPressable(int index) const noexcept;
    // The next enabled button after index (before it, step -1); index when there is none.
    int NextPressable(int from, int step) const noexcept;
    bool OnKey(UINT key);
    void MoveFocus(int index);
    void PressFocused();
    RECT FocusedRect() const noexcept;
    LRESULT OnCustomDraw(NMTBCUSTOMDRAW& draw);
    void ShowFocus(bool shown);
    void ShowFocusTip(bool shown);

    win::UniqueImageList images_;
    IUIController* controller_ = nullptr;
    ITextResource* textResource_ = nullptr;
    int height_ = 0;
    std::wstring lastToolTip_;
    // The texts of the control's string pool, by index.
    std::vector<std::wstring> pooledTexts_;
    int focused_ = -1;  // the button index the keyboard is at
    win::FocusTip focusTip_;
    bool visible_ = true;
};
