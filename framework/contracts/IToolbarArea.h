#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

enum class ToolbarButtonType : int {
    CheckedCheckButton = 0,
    CheckButton = 1,
    PushButton = 2,
};

// The row of icon buttons under the identification area.
class IToolbarArea {
public:
    virtual ~IToolbarArea() = default;
    // Each answers the image index of the new button, or -1.
    virtual int AddButton(int command, HICON icon, ToolbarButtonType type, const std::wstring& tooltip) = 0;
    virtual int AddButtonFromResource(int command, int bitmapId, ToolbarButtonType type,
                                      const std::wstring& tooltip) = 0;
    virtual int AddButtonFromFile(int command, const std::wstring& bitmapPath, ToolbarButtonType type,
                                  const std::wstring& tooltip) = 0;
    virtual void RemoveButton(int command) = 0;
    virtual void EnableButton(int command, bool enable) = 0;
    virtual void AddSeparator() = 0;
    virtual int AddImage(HICON icon) = 0;
    virtual void SetButtonImage(int command, int imageIndex) = 0;
    // Fills a tooltip request for the button; 1 when it did, else 0.
    virtual int GetToolTipText(int command, NMTTDISPINFOW* request) = 0;
};
