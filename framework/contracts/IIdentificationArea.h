#pragma once
#include <windows.h>

#include <string>

// The header panel: three lines of text between two logos.
class IIdentificationArea {
public:
    virtual ~IIdentificationArea() = default;
    virtual void SetLine1(const std::wstring& text) = 0;
    virtual void SetLine2(const std::wstring& text) = 0;
    virtual void SetLine3(const std::wstring& text) = 0;
    // Line 3 with the first occurrence of italicPart in italics; answers the rich edit's answer.
    virtual int SetLine3Italic(const std::wstring& text, const std::wstring& italicPart) = 0;
    virtual void SetLeftLogo(HBITMAP bitmap) = 0;
    virtual void SetLeftLogoFromResource(int bitmapId) = 0;
    virtual void SetLeftLogoFromFile(const std::wstring& path) = 0;
    virtual void SetRightLogo(HBITMAP bitmap) = 0;
    virtual void SetRightLogoFromResource(int bitmapId) = 0;
    virtual void SetRightLogoFromFile(const std::wstring& path) = 0;
};
