/*
 * Shows a 32-bit mask as a label, a status icon and a column of check boxes, each standing for
 * some of its bits. CreateRow builds the windows but sets no checks; ApplyControlData loads value
 * and state from an XML node, and OnBoxToggled takes a click into value_, out as an event and back
 * onto the boxes. The boxes mirror value_ through SetChecks, and both paths end in UpdateStatus,
 * which validates and picks the icon.
 */
#include "framework/controls/CBitControlBase.h"

#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/CBlockEvents.h"
#include "framework/controls/CValidatorFactory.h"
#include "framework/controls/ElementReader.h"
#include "framework/controls/WindowPlacement.h"
#include "framework/support/Conversions.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"

namespace {

constexpr int kDecimal = 10;
// The row's metrics before a layout changes them; each box is control width by control height.
constexpr int kLabelHeight = 32;
constexpr int kLabelToIconGap = 0;
constexpr int kIconToBoxGap = 10;
constexpr int kBoxWidth = 160;
constexpr int kBoxHeight = 16;

}  // namespace

CBitControlBase::CBitControlBase(int controlId, IApplicationView* hostView, IUIController* controller,
                                 bool iconTooltips)
    : CRowControlBase(controlId, hostView, controller, iconTooltips) {
    labelWidth_ = DefaultLabelWidth;
    labelHeight_ = kLabelHeight;
    labelToIconGap_ = kLabelToIconGap;
    iconToControlGap_ = kIconToBoxGap;
    controlWidth_ = kBoxWidth;
    controlHeight_ = kBoxHeight;
}

CBitControlBase::~CBitControlBase() {
    // A control freed before its view (refused, or never shown) takes its windows with it.
    DestroyRowWindows();
}

void CBitControlBase::DestroyRowWindows() noexcept {
    DestroyBoxes();
    DestroyIfWindow(labelWindow_);
    DestroyIfWindow(iconWindow_);
}

void CBitControlBase::DestroyBoxes() noexcept {
    boxes_.clear();
}

// Starts by dropping the old row, so a second call rebuilds it. Boxes share one left edge and
// stack downwards: with height 16 and a rowGap_ of 4, their tops are at 0, 20 and 40.
void CBitControlBase::CreateRow(const RowStyles& styles, const std::vector<BoxContent>& boxes) {
    DestroyRowWindows();
    const HWND parent = HostWindow();
    const int x = CreateLabelAndIcon(styles.label, styles.icon, labelWindow_, iconWindow_);
    int y = 0;
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        const BoxContent& content = boxes[index];
        platform::Owned<CBitCheckBox> box = MakeBox(index, content);
        box->Create(win::WindowClass::Superclass(L"BUTTON"),
                    {parent, RECT{x, y, x + controlWidth_, y + controlHeight_}, styles.box, 0, L"", 0});
        SendMessageW(box->Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        // The label is shortened to the client width, so it is set only once the window has its
        // size and font.
        box->SetLabel(content.label);
        if (!content.tooltip.empty() && hostView_ != nullptr) {
            hostView_->SetToolTip(box->Hwnd(), content.tooltip);
        }
        boxes_.push_back(std::move(box));
        y += controlHeight_ + rowGap_;
    }
}

HWND CBitControlBase::GetBoxWindow(std::size_t index) const noexcept {
    return index < boxes_.size() ? boxes_[index]->Hwnd() : nullptr;
}

HWND CBitControlBase::RefusalIconOf(HWND window) {
    // A null window is turned away first, because GetBoxWindow may answer null too and would then
    // match it.
    if (status_ != kStatusInvalid || window == nullptr) {
        return nullptr;
    }
    for (std::size_t index = 0; index < boxes_.size(); ++index) {
        if (GetBoxWindow(index) == window) {
            return iconWindow_;
        }
    }
    return nullptr;
}

// The validator goes in first because UpdateStatus uses it at the end. Only the text "0" makes the
// control unavailable, which forces the value to 0; without a value attribute the present value
// stays.
void CBitControlBase::ApplyControlData(IXMLDOMNode* node) {
    const CBlockEvents block(&eventsBlocked_);
    const ElementReader reader(node);
    ApplyValidator(node);
    ApplyTooltip(node, labelWindow_);
    ApplyLabel(node, labelWindow_);
    available_ = reader.Text(L"available") != L"0";
    if (!available_) {
        SetValue(0);
    } else if (const auto value = reader.Attribute(L"value")) {
        value_ = static_cast<std::uint32_t>(ParseULong(*value, kDecimal));
        platform::DropErrors([&] { SetChecks(); });
    }
    ApplyInconsistentFlag(reader);
    ApplyEnabled(reader);
    ApplyModified(node);
    UpdateStatus();
}

void CBitControlBase::ApplyValidator(IXMLDOMNode* node) {
    SetValidator(CValidatorFactory::GetInstance().CreateValidator(
        node, controller_ != nullptr ? controller_->GetTextResource() : nullptr));
}

void CBitControlBase::ApplyInconsistentFlag(const ElementReader& reader) {
    if (const auto text = reader.Attribute(L"inconsistentFlag")) {
        SetSemanticError(*text);
    } else {
        // A missing flag also clears an error that an event handler reported in OnBoxToggled.
        ClearSemanticError();
    }
}

void CBitControlBase::ApplyEnabled(const ElementReader& reader) {
    const auto enabled = reader.Attribute(L"enabled");
    enabled_ = enabled ? ParseBool(*enabled) : true;
    UpdateEnableState();
}

void CBitControlBase::SetValue(std::uint32_t value) {
    value_ = value;
    SetChecks();
}

void CBitControlBase::UpdateEnableState() {
    // A read-only control's boxes are left in whatever enabled state they have.
    if (!readOnly_) {
        EnableBoxes(IsEditable());
    }
}

void CBitControlBase::EnableBoxes(bool enable) {
    for (const auto& box : boxes_) {
        if (box->IsWindow()) {
            EnableWindow(box->Hwnd(), enable ? TRUE : FALSE);
        }
    }
}

void CBitControlBase::SetChecks() {
    for (const auto& box : boxes_) {
        // All bits of the mask must be set: value 5 checks the boxes for masks 4 and 5, but not 6,
        // since 5 & 6 is 4.
        box->SetChecked((value_ & box->Mask()) == box->Mask());
    }
}

bool CBitControlBase::Validate() {
    if (!validator_) {
        return true;
    }
    // The value is an unsigned 32-bit number: with bit 31 set it must not read as a negative one.
    const bool valid = validator_->Validate(FormatULong(value_));
    validatorError_ = valid ? std::wstring() : validator_->GetErrorText();
    return valid;
}

void CBitControlBase::UpdateStatus() {
    // Validates afresh rather than reusing OnBoxToggled's verdict, as the handler may have changed
    // the value since.
    StatusFacts facts;
    facts.available = available_;
    if (!Validate()) {
        facts.refusal = validatorError_;
    }
    facts.modified = modified_;
    ShowStatus(ChooseStatus(facts, StatusOrder::AvailabilityFirst), iconWindow_, true);
}

void CBitControlBase::OnBoxToggled(std::uint32_t mask, bool checked) {
    // From value 5, checking mask 6 gives 7; unchecking it again gives 1, not 5, because bit 2
    // belongs to the mask.
    const std::uint32_t next = checked ? (value_ | mask) : (value_ & ~mask);
    if (next != value_) {
        value_ = next;
        if (controller_ != nullptr && !eventsBlocked_) {
            const bool valid = Validate();
            // The new value is stored before the event goes out, and an invalid one is sent too,
            // marked as such. The event lives on the stack, so a handler must not keep its
            // pointer. With bit 31 set, the int it carries is negative.
            CBitEnumSetEventImpl event(viewId_, controlId_, EventTag(), static_cast<int>(value_), valid);
            controller_->RaiseEvent(&event);
            // The handler may have replaced the view; this object lives on until the dispatch ends, its
            // windows perhaps not, and every step below copes with that.
            if (event.HasError()) {
                SetSemanticError(event.GetErrorText());
            }
        }
    }
    // Every box shows the value that was sent, also boxes whose masks overlap the toggled one.
    SetChecks();
    UpdateStatus();
}

std::vector<HWND> CBitControlBase::RowWindows() const {
    std::vector<HWND> windows{labelWindow_, iconWindow_};
    for (const auto& box : boxes_) {
        windows.push_back(box->Hwnd());
    }
    return windows;
}

std::vector<HWND> CBitControlBase::BoundingWindows() const {
    // Boxes share their left and right edges, so the last one, reaching furthest down, stands for
    // the whole column; without boxes its entry is null.
    return {labelWindow_, iconWindow_, boxes_.empty() ? nullptr : boxes_.back()->Hwnd()};
}
