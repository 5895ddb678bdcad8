#pragma once
#include <windows.h>

#include <string>

// The pane of action buttons at the bottom of the frame; a pressed button raises an action event with
// its id.
class IActionArea {
public:
    virtual ~IActionArea() = default;
    virtual void EnableButton(int id, bool enable) = 0;
    virtual void EnableAllButtons(bool enable) = 0;
    virtual bool AddButton(int id, const std::wstring& caption, bool leftAligned) = 0;
    virtual bool RemoveButton(int id) = 0;
    virtual bool SetImage(const std::wstring& bitmapPath) = 0;
    virtual bool SetCaption(const std::wstring& text, const LOGFONTW* font, COLORREF colour) = 0;
    virtual void RemoveAllButtons() = 0;
    virtual bool SetButtonText(const std::wstring& text, int id) = 0;
};
