#include "framework/controls/CFdtControlBase.h"

#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/TextId.h"
#include "framework/controls/ElementReader.h"
#include "framework/controls/WindowPlacement.h"
#include "framework/support/LibraryIconCache.h"
#include "platform/win/FittedText.h"
#include "platform/win/Handles.h"

int DefaultLabelWidth = kDefaultLabelWidth;

namespace {
constexpr wchar_t kLabelHeightSample[] = L"(";
constexpr int kStatusIconSize = 16;
// A labelled row's metrics before a layout changes them.
constexpr int kRowLabelHeight = 32;
constexpr int kRowLabelToIconGap = 0;
constexpr int kRowIconToControlGap = 10;
constexpr int kRowControlWidth = 150;
constexpr int kRowControlHeight = 24;
constexpr int kRowControlToUnitGap = 10;
constexpr int kRowUnitWidth = 50;
constexpr int kRowUnitHeight = 24;
}  // namespace

CFdtControlBase::CFdtControlBase(int controlId, IApplicationView* hostView, IUIController* controller,
                                 bool iconTooltips)
    : hostView_(hostView), controller_(controller), controlId_(controlId), iconTooltips_(iconTooltips) {}

HWND CFdtControlBase::HostWindow() const {
    return hostView_ != nullptr ? hostView_->GetHwnd() : nullptr;
}

void CFdtControlBase::SetFieldRowMetrics() noexcept {
    labelWidth_ = DefaultLabelWidth;
    labelHeight_ = kRowLabelHeight;
    labelToIconGap_ = kRowLabelToIconGap;
    iconToControlGap_ = kRowIconToControlGap;
    controlWidth_ = kRowControlWidth;
    controlHeight_ = kRowControlHeight;
    controlToUnitGap_ = kRowControlToUnitGap;
    unitWidth_ = kRowUnitWidth;
    unitHeight_ = kRowUnitHeight;
}

int CFdtControlBase::CreateLabelAndIcon(DWORD labelStyle, DWORD iconStyle, HWND& label, HWND& icon) {
    const HWND parent = HostWindow();
    // A label on one line ends in "..." where it is longer than its window.
    const DWORD ellipsis = (labelStyle & SS_CENTERIMAGE) != 0 ? SS_ENDELLIPSIS : 0;
    label = CreateRowStatic(parent, labelStyle | ellipsis, 0, labelWidth_, labelHeight_);
    const int iconX = labelWidth_ + labelToIconGap_;
    icon = CreateRowStatic(parent, iconStyle, iconX, kStatusIconSize, kStatusIconSize);
    SetStatusIcon(icon, GetLibraryIcon(LibraryIcon::Normal));
    return iconX + kStatusIconSize + iconToControlGap_;
}

bool CFdtControlBase::IsEditable() {
    return enabled_ && controller_ != nullptr && controller_->CanEdit();
}

void CFdtControlBase::SetStatusIcon(HWND window, HICON icon) {
    if (::IsWindow(window) && reinterpret_cast<HICON>(SendMessageW(window, STM_GETICON, 0, 0)) != icon) {
        SendMessageW(window, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
}

void CFdtControlBase::SetSemanticError(const std::wstring& text) {
    semanticError_ = true;
    semanticErrorText_ = text;
}

void CFdtControlBase::ClearSemanticError() {
    semanticErrorText_.clear();
    semanticError_ = false;
}

void CFdtControlBase::SetLabelLines(unsigned lines) {
    labelLines_ = lines;
    UpdateLabelHeight();
}

void CFdtControlBase::UpdateLabelHeight() {
    // One line keeps the height the control chose; more take a text line's height each.
    if (labelLines_ > 1) {
        // However many lines a document asks for, the label is no taller than a window can be.
        labelHeight_ = BoundedExtent(static_cast<long long>(GetTextHeight(kLabelHeightSample)) * labelLines_);
    }
}

int CFdtControlBase::GetTextHeight(const std::wstring& text) const {
    const win::WindowDC dc(HostWindow());
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cy;
}

std::wstring CFdtControlBase::GetStatusText(int status) const {
    ITextResource* texts = controller_ != nullptr ? controller_->GetTextResource() : nullptr;
    if (texts == nullptr) {
        return {};
    }
    switch (status) {
        case kStatusModified: return texts->GetTextById(kTextValueModified);
        case kStatusRefreshing: return texts->GetTextById(kTextValueReadPeriodically);
        case kStatusNotAvailable: return texts->GetTextById(kTextValueNotAvailable);
        default: return {};
    }
}

void CFdtControlBase::ApplyModified(IXMLDOMNode* node) {
    modified_ = ElementReader(node).Text(L"modified") == L"1";
}

void CFdtControlBase::ApplyAvailable(IXMLDOMNode* node) {
    available_ = ElementReader(node).Text(L"available") != L"0";
}

void CFdtControlBase::ApplyRefreshing(IXMLDOMNode* node) {
    refreshing_ = ElementReader(node).Text(L"refreshing") == L"1";
}

void CFdtControlBase::ApplySemanticError(IXMLDOMNode* node) {
    if (const auto text = ElementReader(node).Attribute(L"semanticError")) {
        SetSemanticError(*text);
    } else {
        ClearSemanticError();
    }
}

void CFdtControlBase::ApplyParameterId(IXMLDOMNode* node) {
    const ElementReader reader(node);
    if (reader.Has(L"parameterID")) {
        parameterId_ = reader.AutomationUInt32(L"parameterID");
    }
}

void CFdtControlBase::ApplyTooltip(IXMLDOMNode* node, HWND window) {
    const auto text = ElementReader(node).Attribute(L"tooltip");
    if (!text || hostView_ == nullptr) {
        return;
    }
    if (text->empty()) {
        hostView_->RemoveToolTip(window);
    } else {
        hostView_->SetToolTip(window, *text);
    }
}

void CFdtControlBase::ApplyUnit(IXMLDOMNode* node, HWND unitWindow) {
    if (const auto text = ElementReader(node).Attribute(L"unit")) {
        WriteWindowText(unitWindow, *text);
    }
}

void CFdtControlBase::ApplyLabel(IXMLDOMNode* node, HWND labelWindow) {
    if (const auto text = ElementReader(node).Attribute(L"label")) {
        WriteLabelText(labelWindow, *text);
    }
}

void CFdtControlBase::UnionWindowRect(RECT& rect, HWND window) {
    if (!::IsWindow(window)) {
        return;
    }
    RECT own{};
    GetWindowRect(window, &own);
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) {
        rect = own;
    } else {
        UnionRect(&rect, &rect, &own);
    }
}

void CFdtControlBase::OffsetWindow(HWND window, int dx, int dy) {
    if (!::IsWindow(window)) {
        return;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    MoveWindow(window, rect.left + dx, rect.top + dy, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

bool CFdtControlBase::WriteWindowText(HWND window, const std::wstring& text) {
    if (!::IsWindow(window) || ReadWindowText(window) == text) {
        return false;
    }
    SetWindowTextW(window, text.c_str());
    return true;
}

bool CFdtControlBase::WriteLabelText(HWND label, const std::wstring& text) {
    if (!::IsWindow(label)) {
        return false;
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(label, GWL_STYLE));
    const bool oneLine = (style & (SS_CENTERIMAGE | SS_ELLIPSISMASK)) != 0;
    return WriteWindowText(label, oneLine ? text : win::FittedLines(label, text, 0));
}

bool CFdtControlBase::SetEditReadOnly(HWND edit, bool readOnly) {
    if (!::IsWindow(edit) || ((GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0) == readOnly) {
        return false;
    }
    SendMessageW(edit, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    return true;
}

std::wstring CFdtControlBase::ReadWindowText(HWND window) {
    if (!::IsWindow(window)) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

CFdtControlBase::StatusChoice CFdtControlBase::ChooseStatus(const StatusFacts& facts, StatusOrder order) {
    const auto withTip = [this](int status, LibraryIcon icon) {
        return StatusChoice{status, icon, iconTooltips_ ? IconTooltipFor(status) : std::wstring()};
    };
    const auto invalid = [&]() -> std::optional<StatusChoice> {
        if (facts.refusal) {
            return StatusChoice{kStatusInvalid, LibraryIcon::Invalid, *facts.refusal};
        }
        if (semanticError_) {
            return StatusChoice{kStatusInvalid, LibraryIcon::Invalid, semanticErrorText_};
        }
        return std::nullopt;
    };
    const auto unavailableOrRefreshing = [&]() -> std::optional<StatusChoice> {
        if (!facts.available) {
            return withTip(kStatusNotAvailable, LibraryIcon::NotAvailable);
        }
        if (facts.refreshing.value_or(false)) {
            return withTip(kStatusRefreshing, LibraryIcon::Refreshing);
        }
        return std::nullopt;
    };
    const auto first = order == StatusOrder::AvailabilityFirst ? unavailableOrRefreshing() : invalid();
    if (first) {
        return *first;
    }
    const auto second = order == StatusOrder::AvailabilityFirst ? invalid() : unavailableOrRefreshing();
    if (second) {
        return *second;
    }
    return facts.modified ? withTip(kStatusModified, LibraryIcon::Modified)
                          : StatusChoice{kStatusNormal, LibraryIcon::Normal, {}};
}

bool CFdtControlBase::ShowStatus(const StatusChoice& choice, HWND iconWindow, bool tellHost) {
    const HICON icon = GetLibraryIcon(choice.icon);
    const bool iconChanged = ::IsWindow(iconWindow) &&
                             reinterpret_cast<HICON>(SendMessageW(iconWindow, STM_GETICON, 0, 0)) != icon;
    SetStatusIcon(iconWindow, icon);
    if (hostView_ != nullptr) {
        if (!choice.tooltip.empty()) {
            hostView_->SetToolTip(iconWindow, choice.tooltip);
        } else {
            hostView_->RemoveToolTip(iconWindow);
        }
    }
    if (choice.status != status_) {
        status_ = choice.status;
        if (tellHost && hostView_ != nullptr) {
            hostView_->RefreshStatus(controlId_);
        }
    }
    return iconChanged;
}
