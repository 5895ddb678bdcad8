#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <span>
#include <string>

#include "diagnosis/controls/CQVXValueControl.h"
#include "diagnosis/controls/AlertTooltipKeys.h"
#include "diagnosis/controls/RowResources.h"
#include "platform/win/Handles.h"

// What the two parameter rows share: a value, an icon and a text per alert side its mode has (low: PreLow
// and Low; high: PreHigh and High), and the address display.
// Icons and texts are set again only when the alert status differs from the one shown.
class CQVXParamRowControl : public CQVXValueControl {
public:
    enum Side : std::size_t { kFirst = 0, kSecond = 1 };

    CQVXParamRowControl(unsigned long alertMode, int controlId, IApplicationView* hostView,
                        IUIController* controller, bool isAddress, bool isTag, bool columnTitle,
                        bool iconTooltips);
    ~CQVXParamRowControl() override;

    // A row that is dropped takes its alert windows along at once.
    void Destroy() override;
    // Applies the alert status first: a missing or malformed one raises before the value is touched.
    void ApplyControlData(IXMLDOMNode* node) override;
    // The alert level of the last alert status.
    int GetStatus() override;

    unsigned long GetAlertMode() const noexcept { return alertMode_; }
    bool HasColumnTitle() const noexcept { return columnTitle_; }
    bool IsTag() const noexcept { return isTag_; }
    int GetAlertStatus() const noexcept { return alertStatus_; }
    bool HasLowSide() const noexcept;
    bool HasHighSide() const noexcept;
    HWND GetAlertIconWindow(Side side) const noexcept { return alertIconWindows_[side]; }
    HWND GetAlertTextWindow(Side side) const noexcept { return alertTextWindows_[side]; }

    void ShowAlertIcons(int alertStatus);
    void ShowAlertTexts(int alertStatus, IXMLDOMNode* node);

protected:
    // An address shows in hexadecimal while the display is so switched, with the unit of its form.
    std::wstring ShownValue(const std::wstring& value) const override;
    std::optional<std::wstring> ShownUnit(std::optional<std::wstring> unit) const override;
    // The value row, its label right-aligned and its edit read-only unless it follows the edit permission.
    void CreateValueRow();
    // The alert icon and text windows of the alert mode; textFirst creates each text before its icon.
    void CreateAlertWindows(bool textFirst);
    // The column windows come to row y, above the row: rects are their rectangles before anything moved.
    static void MoveColumnTitlesTo(std::span<const HWND> columns, std::span<const RECT> rects, int y);
    // Label, value, unit and status icon of the row at y under the label and value columns (their
    // rectangles in the page's client coordinates); answers the unit's rectangle after the move.
    RECT PlaceValueRow(const RECT& labelColumn, const RECT& valueColumn, int y);
    // Whether the row shows the alert texts it writes and hides the empty ones.
    virtual bool ShowsOnlyWrittenTexts() const { return false; }
    // Destroys a window of the row that is still a child of the page it was made on. The page's window
    // takes its children with it; a row freed later leaves alone whatever window the handle names then.
    void DestroyRowChild(HWND& window) const noexcept;

    HWND parent_ = nullptr;  // the page's window at Create

private:
    void DestroyAlertWindows() noexcept;
    void SetAlertIcon(HWND window, HICON icon, const std::wstring& key);

    unsigned long alertMode_;
    bool isAddress_;
    bool isTag_;
    bool columnTitle_;
    int alertStatus_ = 0;
    std::shared_ptr<const RowResources> icons_;
    std::array<HWND, 2> alertIconWindows_{};
    std::array<HWND, 2> alertTextWindows_{};
    // Text keys of the alert icons' tooltips: PreLow, Low, PreHigh, High.
    AlertTooltipKeys tooltipKeys_;
};
