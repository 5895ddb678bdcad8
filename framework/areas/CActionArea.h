#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/contracts/IActionArea.h"
#include "framework/contracts/IInternalUpdateUI.h"
#include "framework/contracts/IWindowVisibility.h"
#include "platform/win/Dialog.h"
#include "platform/win/Handles.h"

class IUIController;

// The pane of action buttons at the bottom of the frame (dialog IDD_ACTION_AREA), with an optional caption
// or picture at its left.
class CActionArea : public win::Dialog,
                    public IInternalUpdateUI,
                    public IActionArea,
                    public IWindowVisibility {
public:
    CActionArea();
    ~CActionArea() override;

    HWND Create(HWND parent);
    void SetUIController(IUIController* controller) noexcept { controller_ = controller; }
    // The pane's height for the frame's layout: its window height when it was created.
    int GetHeight() const noexcept { return paneHeight_; }

    void UpdateUI(UpdateKind, const std::wstring&) override {}

    void EnableButton(int id, bool enable) override;
    void EnableAllButtons(bool enable) override;
    bool AddButton(int id, const std::wstring& caption, bool leftAligned) override;
    bool RemoveButton(int id) override;
    bool SetImage(const std::wstring& bitmapPath) override;
    bool SetCaption(const std::wstring& text, const LOGFONTW* font, COLORREF colour) override;
    void RemoveAllButtons() override;
    bool SetButtonText(const std::wstring& text, int id) override;

    void SetVisible(bool visible) override { visible_ = visible; }
    bool IsVisible() const override { return visible_; }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    struct Button {
        HWND window;
        int id;
        bool leftAligned;
    };
    enum class Mode { Nothing, Caption, Picture };

    void Layout();
    void OnPaint();
    void PaintCaption(HDC dc);
    void OnButtonClicked(HWND button);
    Button* Find(int id);
    int FreeControlId() const;

    std::vector<Button> buttons_;
    IUIController* controller_ = nullptr;
    int paneHeight_ = 0;
    int captionHeight_ = 0;
    Mode mode_ = Mode::Nothing;
    std::wstring captionText_;
    LOGFONTW captionFont_{};
    win::UniqueFont captionGdiFont_;  // captionFont_ at the caption height, made when the caption is measured
    COLORREF captionColour_ = 0;
    win::UniqueBitmap picture_;
    COLORREF transparentColour_ = RGB(255, 255, 255);
    RECT captionRect_{};
    bool visible_ = true;
};
