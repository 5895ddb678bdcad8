#include "diagnosis/controls/CQVXTextControl.h"

#include "diagnosis/controls/AlertTooltipKeys.h"
#include "diagnosis/controls/ColumnPlacement.h"
#include "diagnosis/controls/RightAlignedText.h"
#include "diagnosis/controls/RowResources.h"
#include "framework/contracts/AlertStatus.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IUIController.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "framework/support/GuiFont.h"
#include "framework/support/LibraryIconCache.h"
#include "platform/core/Module.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kTextWidth = 400;
constexpr int kTextHeight = 200;
constexpr wchar_t kHidden[] = L"0";

}  // namespace

CQVXTextControl::CQVXTextControl(int controlId, IApplicationView* hostView, IUIController* controller)
    : CFdtControlBase(controlId, hostView, controller, true),
      icons_(RowResources::Shared()),
      normalIcon_(GetLibraryIcon(LibraryIcon::Normal)) {
    controlWidth_ = kTextWidth;
    controlHeight_ = kTextHeight;
}

CQVXTextControl::~CQVXTextControl() {
    Destroy();
}

void CQVXTextControl::Create() {
    parent_ = HostWindow();
    Window::Create(win::WindowClass::Superclass(L"STATIC"),
                   {parent_, RECT{0, 0, controlWidth_, controlHeight_},
                    WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | SS_NOTIFY | SS_RIGHT | SS_NOPREFIX, 0, L"", 0});
    font_ = CreateGuiFont();
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
    iconWindow_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_ICON, 0, 0,
                                  kIconSize, kIconSize, parent_, nullptr, platform::ThisModule(), nullptr);
    SetStatusIcon(iconWindow_, normalIcon_);
}

void CQVXTextControl::Destroy() {
    // Only a window that is still on the page it was made on: a handle may name another window later.
    if (iconWindow_ != nullptr && ::IsWindow(parent_) && GetParent(iconWindow_) == parent_) {
        ::DestroyWindow(iconWindow_);
    }
    iconWindow_ = nullptr;
    DestroyWindowNow();
}

void CQVXTextControl::ApplyControlData(IXMLDOMNode* node) {
    const ElementReader reader(node);
    if (const auto label = reader.Attribute(L"label")) {
        SetLabel(*label);
    }
    const int show = reader.Text(L"visible") == kHidden ? SW_HIDE : SW_SHOW;
    for (const HWND window : {Hwnd(), iconWindow_}) {
        if (::IsWindow(window)) {
            ShowWindow(window, show);
        }
    }
    tooltipKeys_ = ReadAlertTooltipKeys(reader);
    skipAlarmIcon_ = reader.Text(L"skipAlarmIcon", L"0") != L"0";
    ShowAlertIcons(static_cast<int>(ParseLong(reader.Text(L"alertStatus"), 10)));
    ApplyTooltip(node, Hwnd());
}

int CQVXTextControl::GetStatus() {
    return AlertLevel(static_cast<unsigned long>(alertStatus_));
}

void CQVXTextControl::ShowIcon(HICON icon, const std::wstring* tooltipKey) {
    SetStatusIcon(iconWindow_, icon);
    if (hostView_ == nullptr) {
        return;
    }
    if (tooltipKey == nullptr || tooltipKey->empty()) {
        hostView_->RemoveToolTip(iconWindow_);
        return;
    }
    ITextResource* texts = controller_ != nullptr ? controller_->GetTextResource() : nullptr;
    hostView_->SetToolTip(iconWindow_, texts != nullptr ? texts->GetTextByKey(*tooltipKey) : std::wstring());
}

void CQVXTextControl::ShowAlertIcons(int alertStatus) {
    alertStatus_ = alertStatus;
    if (iconWindow_ == nullptr) {
        return;
    }
    const auto bits = static_cast<unsigned long>(alertStatus);
    if (skipAlarmIcon_ || bits == 0) {
        ShowIcon(normalIcon_, nullptr);
    } else if ((bits & AlertStatus::kAlertBits) != 0) {
        ShowIcon(icons_->AlertIcon(), &tooltipKeys_[(bits & AlertStatus::kLow) != 0 ? kKeyLow : kKeyHigh]);
    } else if ((bits & AlertStatus::kPreAlertBits) != 0) {
        ShowIcon(icons_->PreAlertIcon(),
                 &tooltipKeys_[(bits & AlertStatus::kPreLow) != 0 ? kKeyPreLow : kKeyPreHigh]);
    }
    // Any other bits (the failure bit alone) leave icon and tooltip as they were.
}

void CQVXTextControl::AlignToColumns(HWND labelColumn, HWND valueColumn, int y) {
    const RECT label = ColumnRect(labelColumn, parent_);
    const RECT value = ColumnRect(valueColumn, parent_);
    PlaceWindow(Hwnd(), label.left, y, Width(label), Height(label));
    PlaceWindow(iconWindow_, value.left + Width(value) / 2 - kIconSize / 2, y, kIconSize, kIconSize);
}

win::Result CQVXTextControl::OnMessage(const win::Message& message) {
    const win::Result text = text_.OnMessage(message);
    return text.handled ? text : win::Window::OnMessage(message);
}
