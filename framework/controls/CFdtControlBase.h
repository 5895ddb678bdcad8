#pragma once
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "framework/contracts/ControlStatus.h"
#include "framework/contracts/IFdtControl.h"
#include "framework/contracts/ILayoutItem.h"
#include "framework/support/LibraryIcon.h"

class IApplicationView;
class IUIController;

// The label column width every field control starts with; a layout description that sizes its labels
// changes it while its controls are constructed.
extern int DefaultLabelWidth;
constexpr int kDefaultLabelWidth = 160;

// The largest size or coordinate that a document gives a field control's window: what GDI's 16-bit
// coordinates hold, so that a row's parts add up far inside int.
constexpr int kMostWindowExtent = 32767;
constexpr int BoundedExtent(long long value) noexcept {
    return static_cast<int>(std::clamp<long long>(value, -kMostWindowExtent, kMostWindowExtent));
}

// What every field control shares: its ids, host view and controller, its tag, the flags that its
// ControlData sets, the metrics of a labelled row, its status, and the readers of the common attributes.
class CFdtControlBase : public IFdtControl, public ILayoutItem {
public:
    CFdtControlBase(int controlId, IApplicationView* hostView, IUIController* controller, bool iconTooltips);
    ~CFdtControlBase() override = default;
    CFdtControlBase(const CFdtControlBase&) = delete;
    CFdtControlBase& operator=(const CFdtControlBase&) = delete;

    int GetControlId() override { return controlId_; }
    std::wstring GetTag() override { return tag_; }
    void SetViewId(int viewId) override { viewId_ = viewId; }
    void ApplyControlData(IXMLDOMNode*) override {}
    int GetStatus() override { return status_; }
    void UpdateEnableState() override {}
    // The data side allows editing and so does the controller (user level, registration).
    bool IsEditable() override;
    void SetStatusIcon(HWND window, HICON icon) override;

    void SetTag(const std::wstring& tag) { tag_ = tag; }
    void SetModified(bool modified) noexcept { modified_ = modified; }
    void SetAvailable(bool available) noexcept { available_ = available; }
    bool IsAvailable() const noexcept { return available_; }
    void SetAttached(bool attached) noexcept { attached_ = attached; }
    bool IsAttached() const noexcept { return attached_; }
    void SetReadOnly(bool readOnly) noexcept { readOnly_ = readOnly; }
    bool HasSemanticError() const noexcept { return semanticError_; }
    std::wstring GetSemanticError() const { return semanticErrorText_; }
    unsigned long GetParameterId() const noexcept { return parameterId_; }
    void SetControlWidth(int width) noexcept { controlWidth_ = BoundedExtent(width); }
    void SetControlHeight(int height) noexcept { controlHeight_ = BoundedExtent(height); }
    void SetSemanticError(const std::wstring& text);
    void ClearSemanticError();
    void SetLabelLines(unsigned lines);
    void UpdateLabelHeight();
    int GetTextHeight(const std::wstring& text) const;
    // The numbered text of Modified, Refreshing and NotAvailable; "" for every other status.
    std::wstring GetStatusText(int status) const;

    // Readers of the common ControlData attributes.
    void ApplyModified(IXMLDOMNode* node);
    void ApplyAvailable(IXMLDOMNode* node);
    void ApplyRefreshing(IXMLDOMNode* node);
    void ApplySemanticError(IXMLDOMNode* node);
    void ApplyParameterId(IXMLDOMNode* node);
    void ApplyTooltip(IXMLDOMNode* node, HWND window);
    void ApplyUnit(IXMLDOMNode* node, HWND unitWindow);
    void ApplyLabel(IXMLDOMNode* node, HWND labelWindow);

    static void UnionWindowRect(RECT& rect, HWND window);
    // Moves window by (dx, dy) from its screen position, as a position in its parent's client area.
    static void OffsetWindow(HWND window, int dx, int dy);
    // A refresh touches only what changed: a window whose text, icon, read-only state or visibility is
    // already the one wanted gets no message, so it neither repaints nor loses its caret, selection or
    // scroll position. Each answers whether it changed the window.
    static bool WriteWindowText(HWND window, const std::wstring& text);
    // A label's text as it fits its window: a one-line label ends in "..." by its style, one that wraps
    // shows the whole lines that fit, the last ending in "..." when more follows.
    static bool WriteLabelText(HWND label, const std::wstring& text);
    static bool SetEditReadOnly(HWND edit, bool readOnly);
    static std::wstring ReadWindowText(HWND window);

protected:
    // What decides a control's status; a fact a control does not have stays empty.
    struct StatusFacts {
        bool available = true;
        std::optional<bool> refreshing;       // controls that read the refreshing flag
        std::optional<std::wstring> refusal;  // a validator refused the value, with its message
        bool modified = false;
    };
    enum class StatusOrder {
        AvailabilityFirst,  // not available, refreshing, invalid, semantic error, modified
        ValidityFirst,      // invalid, semantic error, not available, refreshing, modified
    };
    struct StatusChoice {
        int status = kStatusNormal;
        LibraryIcon icon = LibraryIcon::Normal;
        std::wstring tooltip;
    };

    // The host view's window, which parents the control's windows; null without a host view.
    HWND HostWindow() const;
    // The metrics of a row of label, status icon, 150 x 24 input window and unit, with the label column as
    // wide as DefaultLabelWidth is now.
    void SetFieldRowMetrics() noexcept;
    // Makes a row's label and its small status icon (showing Normal) in the host view, and answers the x
    // where the row's input window starts.
    int CreateLabelAndIcon(DWORD labelStyle, DWORD iconStyle, HWND& label, HWND& icon);

    // The one place that orders the status rules.
    StatusChoice ChooseStatus(const StatusFacts& facts, StatusOrder order);
    // The icon's tooltip text for Modified, Refreshing and NotAvailable; device controls may give their own.
    virtual std::wstring IconTooltipFor(int status) { return GetStatusText(status); }
    // Shows the choice on the status-icon window and its tooltip; stores the status and, when asked and it
    // changed, tells the host view.
    // Answers whether the icon changed.
    bool ShowStatus(const StatusChoice& choice, HWND iconWindow, bool tellHost);

    IApplicationView* hostView_;
    IUIController* controller_;
    int controlId_;
    int viewId_ = 0;
    std::wstring tag_;
    bool semanticError_ = false;
    std::wstring semanticErrorText_;
    bool modified_ = false;
    bool available_ = true;
    bool attached_ = false;
    bool refreshing_ = false;
    bool enabled_ = true;
    bool readOnly_ = false;
    int labelWidth_ = 0;
    int labelHeight_ = 0;
    int labelToIconGap_ = 0;
    int iconToControlGap_ = 0;
    int controlWidth_ = 0;
    int controlHeight_ = 0;
    int controlToUnitGap_ = 0;
    int unitWidth_ = 0;
    int unitHeight_ = 0;
    unsigned labelLines_ = 1;
    int status_ = kStatusNormal;
    bool iconTooltips_;
    unsigned long parameterId_ = 0;
};
