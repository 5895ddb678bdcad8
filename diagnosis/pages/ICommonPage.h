#pragma once
#include <string>

#include "framework/support/Msxml.h"

class CApplicationViewCore;

// What a device view sees of its data page.
class ICommonPage {
public:
    virtual ~ICommonPage() = default;
    // The page as the dialog view it is.
    virtual CApplicationViewCore& View() noexcept = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void SetAlertStatus(int bits) = 0;
    virtual int GetAlertStatus() = 0;
    virtual void SetControlsCreated(bool created) = 0;
    virtual bool AreControlsCreated() = 0;
    // Lays the device controls out and sets the scroll size.
    virtual void ArrangeControls() = 0;
    // Reads the monitor-only settings of the first view data.
    virtual bool InitFromViewData(const std::wstring& viewData) = 0;
    // The same for view data the caller has parsed; a null document does not read.
    virtual bool InitFromViewDocument(IXMLDOMDocument2* viewData) = 0;
    // The page shows only its first rows: it says so in a line below them.
    virtual void ShowRowsLeftOut(long shown, long rows) = 0;
};
