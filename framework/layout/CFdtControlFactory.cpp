/*
 * Turns one XML element into a live field control. CreateControl looks the element's name up in a
 * fixed table, and the builder found there makes the control, calls Create on it and finishes its
 * configuration from the attributes. The builders differ in what they set before Create and what
 * after it, so lines cannot be moved across that call freely. A name outside the table goes to the
 * custom factory installed last. Those factories are held as raw pointers between calls, so each
 * must stay alive until it is forgotten.
 */
#include "framework/layout/CFdtControlFactory.h"

#include <algorithm>
#include <memory>
#include <string>

#include "framework/contracts/IUIController.h"
#include "framework/controls/CFdtBitEnumControl.h"
#include "framework/controls/CFdtBitEnumeratedControl.h"
#include "framework/controls/CFdtButtonControl.h"
#include "framework/controls/CFdtCaptionControl.h"
#include "framework/controls/CFdtComboBoxControl.h"
#include "framework/controls/CFdtImageControl.h"
#include "framework/controls/CFdtPackedAsciiControl.h"
#include "framework/controls/CFdtStaticTextControl.h"
#include "framework/controls/CFdtTextControl.h"
#include "framework/controls/CValidatorFactory.h"
#include "framework/controls/ElementReader.h"
#include "framework/layout/ControlElementReaders.h"
#include "framework/layout/ICustomFdtControlFactory.h"

namespace {

// What a builder gets: the element and where its control goes.
struct ControlElement {
    // All members are borrowed. The reader is a local of CreateControl, so a builder must not keep
    // this struct, or a reference into it, after it returns.
    IXMLDOMNode* node;
    const ElementReader& reader;
    IApplicationView* view;
    // May be null; ReadValidator tests for that before it asks for the text resource.
    IUIController* controller;
    bool iconTooltips;  // the document's enableIconTooltip
};

using ControlBuilder = platform::Owned<IFdtControl> (*)(const ControlElement& element);

// Whether an overwritten size of 0 is taken: the edit rows take it, the other controls keep their default.
enum class ZeroSize { Taken, Ignored };

// A missing size reads as -1, which is below both limits, so the control's default stands. A width
// of 0 passes with Taken (0 >= 0) and fails with Ignored (0 >= 1). Width and height are judged
// apart, so an element can override just one of them.
void ApplyControlSize(CFdtControlBase& control, const ElementReader& reader, ZeroSize zero) {
    const int least = zero == ZeroSize::Taken ? 0 : 1;
    if (const int width = ReadControlWidth(reader); width >= least) {
        control.SetControlWidth(width);
    }
    if (const int height = ReadControlHeight(reader); height >= least) {
        control.SetControlHeight(height);
    }
}

// A missing attribute reads as 1, and 1, 0 and negative counts all leave the control as it was.
// The test also keeps a negative number from turning into a huge unsigned one in the cast.
void ApplyLabelLines(CFdtControlBase& control, const ElementReader& reader) {
    if (const int lines = ReadLabelLines(reader); lines > 1) {
        control.SetLabelLines(static_cast<unsigned>(lines));
    }
}

void ApplyLabelAndTag(CFdtControlBase& control, const ElementReader& reader) {
    control.SetLabel(ReadLabel(reader));
    control.SetTag(ReadTag(reader));
}

void PlaceUnlessAtOrigin(ILayoutItem& item, POINT location) {
    // (0, 0) cannot be asked for: it leaves the control where Create put it.
    if (location.x != 0 || location.y != 0) {
        // One coordinate other than 0 is enough to get here, and then both are set: (0, 40) asks
        // for x 0 as well as y 40.
        item.SetLocation(BoundedExtent(location.x), BoundedExtent(location.y));
    }
}

// A picture is loaded at the size asked for, so its sides are bounded by what a screen shows rather than by
// what a window can have: the bitmap's bytes stay far inside what one allocation may hold.
constexpr int kMostImageSide = 4096;
// Limits both directions: 10000 becomes 4096 and -10000 becomes -4096. A 0, which is what a
// missing side reads as, passes through unchanged.
int BoundedImageSide(int side) noexcept {
    return std::clamp(side, -kMostImageSide, kMostImageSide);
}

void ApplyGroupType(ILayoutItem& item, const ElementReader& reader) {
    item.SetGroupType(ReadGroupType(reader));
}

// The element's Validator child, null when there is none.
std::unique_ptr<IValidator> ReadValidator(const ControlElement& element) {
    // Without a controller there is no text resource to take, and the validator factory gets null
    // in its place.
    return CValidatorFactory::GetInstance().CreateValidator(
        element.node, element.controller != nullptr ? element.controller->GetTextResource() : nullptr);
}

void SetWindowEnabled(HWND window, bool enabled) {
    EnableWindow(window, enabled ? TRUE : FALSE);
}

// A labelled edit row: the text control and the controls derived from it.
template <class Control>
platform::Owned<IFdtControl> BuildTextRow(const ControlElement& element) {
    const ElementReader& reader = element.reader;
    // The id is settled before the row's other attributes are read, so an element without a
    // controlId uses up an automatic id even when a later strict attribute raises an error.
    auto control = platform::MakeOwned<Control>(ReadControlId(reader), element.view, element.controller,
                                                element.iconTooltips);
    ApplyControlSize(*control, reader, ZeroSize::Taken);
    ApplyLabelLines(*control, reader);
    control->Create();
    const bool enabled = ReadEnabled(reader);
    // A row that is not enabled gets a read-only edit window rather than a disabled one, so its
    // text can still be selected and copied. The message is sent just for that case, while
    // SetReadOnly tells the control either way.
    if (!enabled) {
        SendMessageW(control->GetEditWindow(), EM_SETREADONLY, TRUE, 0);
    }
    control->SetReadOnly(!enabled);
    ApplyLabelAndTag(*control, reader);
    control->SetUnit(ReadUnit(reader));
    PlaceUnlessAtOrigin(*control, ReadLocation(reader));
    // A missing length reads as -1; that, 0 and other negative numbers leave the control's own
    // length alone.
    if (const int length = ReadStringLength(reader); length > 0) {
        control->SetStringLength(length);
    }
    ApplyGroupType(*control, reader);
    control->SetValidator(ReadValidator(element));
    return control;
}

// This builder does not read OverwriteSize or OverwriteLabelLines, and it sets no validator.
platform::Owned<IFdtControl> BuildButton(const ControlElement& element) {
    const ElementReader& reader = element.reader;
    auto control =
        platform::MakeOwned<CFdtButtonControl>(ReadControlId(reader), element.view, element.controller);
    control->Create();
    // The button's own window is disabled here, unlike a text row, which stays enabled and turns
    // read-only.
    SetWindowEnabled(control->Hwnd(), ReadEnabled(reader));
    ApplyLabelAndTag(*control, reader);
    PlaceUnlessAtOrigin(*control, ReadLocation(reader));
    // The element's own enabled, label and tooltip then count as the button's control data.
    control->ApplyControlData(element.node);
    ApplyGroupType(*control, reader);
    return control;
}

platform::Owned<IFdtControl> BuildComboBox(const ControlElement& element) {
    const ElementReader& reader = element.reader;
    auto control = platform::MakeOwned<CFdtComboBoxControl>(ReadControlId(reader), element.view,
                                                            element.controller, element.iconTooltips);
    ApplyControlSize(*control, reader, ZeroSize::Ignored);
    ApplyLabelLines(*control, reader);
    control->Create();
    const bool enabled = ReadEnabled(reader);
    // Disabling acts on the list window; the read-only flag that follows tells the control itself.
    // Both come from one reading of the attribute.
    SetWindowEnabled(control->GetListWindow(), enabled);
    control->SetReadOnly(!enabled);
    ApplyLabelAndTag(*control, reader);
    control->SetUnit(ReadUnit(reader));
    PlaceUnlessAtOrigin(*control, ReadLocation(reader));
    control->SetChoices(ReadChoices(reader));
    ApplyGroupType(*control, reader);
    return control;
}

// The picture's source, size and action id are all set before Create, since the bitmap is checked
// for as soon as Create returns.
platform::Owned<IFdtControl> BuildImage(const ControlElement& element) {
    const ElementReader& reader = element.reader;
    auto control =
        platform::MakeOwned<CFdtImageControl>(ReadControlId(reader), element.view, element.controller);
    control->SetImagePath(ReadImagePath(reader));
    control->SetResourceId(ReadResourceId(reader));
    const SIZE size = ReadImageSize(reader);
    control->SetSize(BoundedImageSide(size.cx), BoundedImageSide(size.cy));
    control->SetActionId(ReadActionId(reader));
    control->Create();
    // An image without a bitmap is given up: the local owner lets the control go and the caller
    // gets null, as for an unknown name.
    if (!control->HasBitmap()) {
        return nullptr;  // the id it took stays used
    }
    PlaceUnlessAtOrigin(*control, ReadLocation(reader));
    ApplyGroupType(*control, reader);
    return control;
}

// The entries of the two bit controls, set before Create.
void SetEntries(CFdtBitEnumControl& control, const ElementReader& reader) {
    // BuildBitRow reaches this by overload: the control's type decides whether Bit or
    // BitEnumerator elements are read.
    control.SetBits(ReadBits(reader));
}

void SetEntries(CFdtBitEnumeratedControl& control, const ElementReader& reader) {
    control.SetEnumerators(ReadBitEnumerators(reader));
}

// A column of check boxes over a bit field, one per bit or per mask.
template <class Control>
platform::Owned<IFdtControl> BuildBitRow(const ControlElement& element) {
    const ElementReader& reader = element.reader;
    auto control = platform::MakeOwned<Control>(ReadControlId(reader), element.view, element.controller,
                                                element.iconTooltips);
    ApplyLabelLines(*control, reader);
    SetEntries(*control, reader);
    control->Create();
    ApplyLabelAndTag(*control, reader);
    PlaceUnlessAtOrigin(*control, ReadLocation(reader));
    const bool enabled = ReadEnabled(reader);
    // The boxes and the read-only flag are set as opposites from one reading, so they cannot
    // disagree.
    control->EnableBoxes(enabled);
    control->SetReadOnly(!enabled);
    control->SetValidator(ReadValidator(element));
    ApplyGroupType(*control, reader);
    return control;
}

// The enabled, groupType and label line settings are not read for a caption.
platform::Owned<IFdtControl> BuildCaption(const ControlElement& element) {
    const ElementReader& reader = element.reader;
    auto control =
        platform::MakeOwned<CFdtCaptionControl>(ReadControlId(reader), element.view, element.controller);
    ApplyControlSize(*control, reader, ZeroSize::Ignored);
    control->Create();
    ApplyLabelAndTag(*control, reader);
    PlaceUnlessAtOrigin(*control, ReadLocation(reader));
    return control;
}

// Set up like a caption, with label lines and group type added; enabled is not read here either.
platform::Owned<IFdtControl> BuildStaticText(const ControlElement& element) {
    const ElementReader& reader = element.reader;
    auto control =
        platform::MakeOwned<CFdtStaticTextControl>(ReadControlId(reader), element.view, element.controller);
    ApplyControlSize(*control, reader, ZeroSize::Ignored);
    ApplyLabelLines(*control, reader);
    control->Create();
    ApplyLabelAndTag(*control, reader);
    PlaceUnlessAtOrigin(*control, ReadLocation(reader));
    ApplyGroupType(*control, reader);
    return control;
}

struct BuilderRow {
    const wchar_t* element;
    ControlBuilder build;
};

// Compared in this order, exactly; the first equal name decides.
constexpr BuilderRow kBuilders[] = {
    {L"FdtTextControl", &BuildTextRow<CFdtTextControl>},
    {L"FdtPackedAsciiControl", &BuildTextRow<CFdtPackedAsciiControl>},
    {L"FdtButtonControl", &BuildButton},
    {L"FdtComboBoxControl", &BuildComboBox},
    {L"FdtImageControl", &BuildImage},
    {L"FdtBitEnumControl", &BuildBitRow<CFdtBitEnumControl>},
    {L"FdtBitEnumeratedControl", &BuildBitRow<CFdtBitEnumeratedControl>},
    {L"FdtCaptionControl", &BuildCaption},
    {L"FdtStaticTextControl", &BuildStaticText},
};

}  // namespace

CFdtControlFactory& CFdtControlFactory::GetInstance() {
    // Constructed on the first call, and once only, even when several threads arrive together.
    static CFdtControlFactory factory;
    return factory;
}

void CFdtControlFactory::SetCustomFactory(ICustomFdtControlFactory* factory) {
    if (factory != nullptr) {
        // Installed again, it moves to the end: each extension is held once.
        std::erase(customFactories_, factory);
        // With A and B installed, installing A again leaves B, A, so A serves; once A is
        // forgotten, B serves again.
        customFactories_.push_back(factory);
    }
}

void CFdtControlFactory::ForgetCustomFactory(ICustomFdtControlFactory* factory) noexcept {
    // Forgetting a factory that is not in the list changes nothing.
    std::erase(customFactories_, factory);
}

ICustomFdtControlFactory* CFdtControlFactory::GetCustomFactory() const noexcept {
    return customFactories_.empty() ? nullptr : customFactories_.back();
}

platform::Owned<IFdtControl> CFdtControlFactory::CreateControl(IXMLDOMNode* node, IApplicationView* view,
                                                               IUIController* controller) const {
    if (node == nullptr) {
        return nullptr;
    }
    // This is a setting of the whole document, looked up again for each node, before the node is
    // known to be an element.
    const bool iconTooltips = ReadEnableIconTooltip(node);
    const std::optional<std::wstring> name = ElementName(node);
    // Text and comments between the elements end here with null, which the layout parser skips.
    if (!name) {
        return nullptr;
    }
    const auto row = std::find_if(std::begin(kBuilders), std::end(kBuilders),
                                  [&](const BuilderRow& candidate) { return *name == candidate.element; });
    if (row != std::end(kBuilders)) {
        // The reader must live until the builder returns, because ControlElement holds a reference
        // to it.
        const ElementReader reader(node);
        return row->build({node, reader, view, controller, iconTooltips});
    }
    // Only names outside the table get this far, so an extension can add element names but not
    // replace a built-in one. A builder that answers null, such as the one for an image without a
    // bitmap, does not lead here either.
    ICustomFdtControlFactory* custom = GetCustomFactory();
    return custom != nullptr ? custom->CreateControl(node, view, controller) : nullptr;
}
