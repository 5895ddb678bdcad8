#pragma once
#include <windows.h>

#include <string>

#include "framework/controls/CFdtControlBase.h"
#include "platform/win/Handles.h"
#include "platform/win/Window.h"

// A bitmap from a file or from this module's resources, loaded at its own size or stretched to a given
// one. Given an action id, it reports a click on the picture as that action.
class CFdtImageControl : public win::Window, public CFdtControlBase {
public:
    // Clicks raise nothing.
    static constexpr int kNoAction = -1;

    CFdtImageControl(int controlId, IApplicationView* hostView, IUIController* controller);
    ~CFdtImageControl() override;

    // A path that is not empty is the source; otherwise the resource id (its low 16 bits).
    void SetImagePath(const std::wstring& path) { imagePath_ = path; }
    void SetResourceId(int id) noexcept { resourceId_ = id; }
    // Width or height 0 loads the bitmap at its own size, which then becomes the stored size.
    void SetSize(int width, int height) noexcept;
    void SetActionId(int id) noexcept { actionId_ = id; }
    bool HasBitmap() const noexcept { return static_cast<bool>(bitmap_); }
    SIZE GetImageSize() const noexcept { return SIZE{width_, height_}; }

    // Loads the bitmap and shows it; a bitmap that does not load leaves the control as it was.
    void Create() override;
    void Destroy() override { DestroyWindowNow(); }
    void SetLabel(const std::wstring& label) override { WriteWindowText(Hwnd(), label); }
    std::wstring GetTypeName() override { return L"FdtImageControl"; }
    // A disabled picture receives no clicks.
    void UpdateEnableState() override;

    SIZE GetSize() override;
    POINT GetPosition() override;
    void SetLocation(int x, int y) override;

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    HBITMAP LoadBitmap() const;

    std::wstring imagePath_;
    int resourceId_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool ownSize_ = true;
    int actionId_ = kNoAction;
    win::UniqueBitmap bitmap_;
};
