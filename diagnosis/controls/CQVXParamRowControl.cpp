#include "diagnosis/controls/CQVXParamRowControl.h"

#include <cstdio>

#include "diagnosis/controls/AlertTooltipKeys.h"
#include "diagnosis/controls/ColumnPlacement.h"
#include "diagnosis/model/HexDisplay.h"
#include "framework/contracts/AlertStatus.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "framework/support/LibraryIconCache.h"
#include "platform/core/Module.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kUnitGap = 5;
constexpr int kUnitWidth = 30;
constexpr unsigned long kLowSide = AlertStatus::kPreLow | AlertStatus::kLow;
constexpr unsigned long kHighSide = AlertStatus::kPreHigh | AlertStatus::kHigh;

HWND CreatePlainStatic(HWND parent, DWORD style, int width, int height) {
    return CreateWindowExW(0, L"STATIC", L"", style | SS_NOPREFIX, 0, 0, width, height, parent, nullptr,
                           platform::ThisModule(), nullptr);
}

}  // namespace

CQVXParamRowControl::CQVXParamRowControl(unsigned long alertMode, int controlId, IApplicationView* hostView,
                                         IUIController* controller, bool isAddress, bool isTag,
                                         bool columnTitle, bool iconTooltips)
    : CQVXValueControl(controlId, hostView, controller, iconTooltips),
      alertMode_(alertMode),
      isAddress_(isAddress),
      isTag_(isTag),
      columnTitle_(columnTitle),
      icons_(RowResources::Shared()) {}

// A row that is refused, or freed before its page, takes its alert windows along.
CQVXParamRowControl::~CQVXParamRowControl() {
    DestroyAlertWindows();
}

void CQVXParamRowControl::Destroy() {
    CQVXValueControl::Destroy();
    DestroyAlertWindows();
}

void CQVXParamRowControl::DestroyAlertWindows() noexcept {
    for (HWND& window : alertIconWindows_) {
        DestroyRowChild(window);
    }
    for (HWND& window : alertTextWindows_) {
        DestroyRowChild(window);
    }
}

void CQVXParamRowControl::DestroyRowChild(HWND& window) const noexcept {
    if (window != nullptr && ::IsWindow(parent_) && GetParent(window) == parent_) {
        ::DestroyWindow(window);
    }
    window = nullptr;
}

bool CQVXParamRowControl::HasLowSide() const noexcept {
    return (alertMode_ & kLowSide) != 0;
}

bool CQVXParamRowControl::HasHighSide() const noexcept {
    return (alertMode_ & kHighSide) != 0;
}

void CQVXParamRowControl::CreateValueRow() {
    parent_ = HostWindow();
    CreateValueWindows(SS_RIGHT, isTag_ ? 0 : ES_READONLY);
}

void CQVXParamRowControl::CreateAlertWindows(bool textFirst) {
    if (alertMode_ == 0) {
        return;
    }
    const std::size_t pairs = HasLowSide() && HasHighSide() ? 2 : 1;
    for (std::size_t side = 0; side < pairs; ++side) {
        const auto makeIcon = [&] {
            alertIconWindows_[side] =
                CreatePlainStatic(parent_, WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY, kIconSize, kIconSize);
            SetStatusIcon(alertIconWindows_[side], GetLibraryIcon(LibraryIcon::Normal));
        };
        const auto makeText = [&] {
            alertTextWindows_[side] =
                CreatePlainStatic(parent_, WS_CHILD | WS_VISIBLE | SS_ENDELLIPSIS, 0, 0);
            SendMessageW(alertTextWindows_[side], WM_SETFONT,
                         reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
        };
        if (textFirst) {
            makeText();
            makeIcon();
        } else {
            makeIcon();
            makeText();
        }
    }
}

void CQVXParamRowControl::MoveColumnTitlesTo(std::span<const HWND> columns, std::span<const RECT> rects,
                                             int y) {
    for (std::size_t index = 0; index < columns.size() && index < rects.size(); ++index) {
        PlaceWindow(columns[index], rects[index].left, y, Width(rects[index]), Height(rects[index]));
    }
}

RECT CQVXParamRowControl::PlaceValueRow(const RECT& label, const RECT& value, int y) {
    PlaceLabelAndIcon(labelWindow_, iconWindow_, label, value, y);
    PlaceWindow(Hwnd(), value.left, y, Width(value), Height(value));
    PlaceWindow(unitWindow_, value.right + kUnitGap, y, kUnitWidth, Height(value));
    return ColumnRect(unitWindow_);
}

void CQVXParamRowControl::ApplyControlData(IXMLDOMNode* node) {
    const ElementReader reader(node);
    tooltipKeys_ = ReadAlertTooltipKeys(reader);
    const int alertStatus = static_cast<int>(ParseLong(reader.Text(L"alertStatus"), 10));
    ShowAlertIcons(alertStatus);
    ShowAlertTexts(alertStatus, node);
    alertStatus_ = alertStatus;
    CQVXValueControl::ApplyControlData(node);
    ApplyLabel(node, labelWindow_);
}

int CQVXParamRowControl::GetStatus() {
    return AlertLevel(static_cast<unsigned long>(alertStatus_));
}

void CQVXParamRowControl::SetAlertIcon(HWND window, HICON icon, const std::wstring& key) {
    SetStatusIcon(window, icon);
    if (hostView_ != nullptr && ::IsWindow(window) && !key.empty()) {
        hostView_->SetToolTip(window, TextOfKey(key));
    }
}

void CQVXParamRowControl::ShowAlertIcons(int alertStatus) {
    if (alertStatus == alertStatus_) {
        return;
    }
    for (const HWND window : alertIconWindows_) {
        if (::IsWindow(window)) {
            if (hostView_ != nullptr) {
                hostView_->RemoveToolTip(window);
            }
            SetStatusIcon(window, GetLibraryIcon(LibraryIcon::Normal));
        }
    }
    const auto bits = static_cast<unsigned long>(alertStatus);
    Side side = kFirst;
    if ((bits & AlertStatus::kLow) != 0) {
        SetAlertIcon(GetAlertIconWindow(kFirst), icons_->AlertIcon(), tooltipKeys_[kKeyLow]);
        side = kSecond;
    } else if ((bits & AlertStatus::kPreLow) != 0) {
        SetAlertIcon(GetAlertIconWindow(kFirst), icons_->PreAlertIcon(), tooltipKeys_[kKeyPreLow]);
        side = kSecond;
    }
    if ((bits & AlertStatus::kHigh) != 0) {
        SetAlertIcon(GetAlertIconWindow(side), icons_->AlertIcon(), tooltipKeys_[kKeyHigh]);
    } else if ((bits & AlertStatus::kPreHigh) != 0) {
        SetAlertIcon(GetAlertIconWindow(side), icons_->PreAlertIcon(), tooltipKeys_[kKeyPreHigh]);
    }
    for (const HWND window : alertIconWindows_) {
        if (::IsWindow(window)) {
            InvalidateRect(window, nullptr, TRUE);
        }
    }
}

void CQVXParamRowControl::ShowAlertTexts(int alertStatus, IXMLDOMNode* node) {
    if (alertStatus == alertStatus_) {
        return;
    }
    for (const HWND window : alertTextWindows_) {
        WriteWindowText(window, L"");
    }
    const ElementReader reader(node);
    const auto bits = static_cast<unsigned long>(alertStatus);
    std::array<bool, 2> written{};
    Side side = kFirst;
    if ((bits & kLowSide) != 0) {
        WriteWindowText(GetAlertTextWindow(kFirst), reader.Text(L"lowAlertText"));
        written[kFirst] = true;
        side = kSecond;
    }
    if ((bits & kHighSide) != 0) {
        WriteWindowText(GetAlertTextWindow(side), reader.Text(L"highAlertText"));
        written[side] = true;
    }
    if (!ShowsOnlyWrittenTexts()) {
        return;
    }
    for (std::size_t index = 0; index < written.size(); ++index) {
        const HWND window = alertTextWindows_[index];
        if (written[index] && ::IsWindow(window)) {
            ShowWindow(window, ReadWindowText(window).empty() ? SW_HIDE : SW_SHOW);
        }
    }
}

std::wstring CQVXParamRowControl::ShownValue(const std::wstring& value) const {
    if (!isAddress_ || !HexDisplay) {
        return value;
    }
    wchar_t text[16];
    swprintf(text, 16, L"%#lx", ParseULongLenient(value));
    return text;
}

std::optional<std::wstring> CQVXParamRowControl::ShownUnit(std::optional<std::wstring> unit) const {
    if (!isAddress_) {
        return unit;
    }
    return TextOfKey(HexDisplay ? L"HEX_FORMAT" : L"DEC_FORMAT");
}
