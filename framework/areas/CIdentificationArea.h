#pragma once
#include <windows.h>

#include <string>

#include "framework/areas/CItalicTextControl.h"
#include "framework/contracts/IIdentificationArea.h"
#include "framework/contracts/IInternalUpdateUI.h"
#include "platform/win/Dialog.h"
#include "platform/win/Handles.h"

// The white header panel (dialog IDD_IDENTIFICATION_AREA): three text lines between two logos.
class CIdentificationArea : public win::Dialog, public IInternalUpdateUI, public IIdentificationArea {
public:
    CIdentificationArea();
    ~CIdentificationArea() override;

    HWND Create(HWND parent);
    // The panel's height for the frame's layout: its window height when it was created.
    int GetHeight() const noexcept { return preferredHeight_; }

    void UpdateUI(UpdateKind, const std::wstring&) override {}

    void SetLine1(const std::wstring& text) override;
    void SetLine2(const std::wstring& text) override;
    void SetLine3(const std::wstring& text) override;
    int SetLine3Italic(const std::wstring& text, const std::wstring& italicPart) override;
    void SetLeftLogo(HBITMAP bitmap) override;
    void SetLeftLogoFromResource(int bitmapId) override;
    void SetLeftLogoFromFile(const std::wstring& path) override;
    void SetRightLogo(HBITMAP bitmap) override;
    void SetRightLogoFromResource(int bitmapId) override;
    void SetRightLogoFromFile(const std::wstring& path) override;

    // The logo's size after fitting it to the logo height; true when it had to be scaled.
    bool FitLogoToHeight(HBITMAP bitmap, int& width, int& height) const;

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    void OnInitDialog();
    void OnDestroy() noexcept;
    win::Result OnCtlColorStatic(HDC dc, HWND window);
    void Layout();
    void CopyLogo(win::UniqueBitmap& side, HWND window, HBITMAP bitmap);
    void LoadLogo(win::UniqueBitmap& side, HWND window, HINSTANCE module, LPCWSTR name, UINT flags);
    // Shows the bitmap in the side's window, takes it as the side's bitmap and lays the panel out.
    void ShowLogo(win::UniqueBitmap& side, HWND window, win::UniqueBitmap bitmap);

    win::UniqueBitmap rightLogo_;
    win::UniqueBitmap leftLogo_;
    win::UniqueBrush background_;
    COLORREF backgroundColour_ = RGB(255, 255, 255);
    HWND leftLogoWindow_ = nullptr;
    HWND rightLogoWindow_ = nullptr;
    CItalicTextControl italicLine_;
    int preferredHeight_ = 0;
    int logoHeight_ = 0;
};
