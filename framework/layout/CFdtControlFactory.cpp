#include "framework/layout/CFdtControlFactory.h"

#include <algorithm>
#include <string>

#include "framework/contracts/IUIController.h"
#include "framework/controls/CFdtTextControl.h"
#include "framework/controls/CValidatorFactory.h"
#include "framework/controls/ElementReader.h"
#include "framework/layout/ControlElementReaders.h"
#include "framework/layout/ICustomFdtControlFactory.h"

namespace {

// What a builder gets: the element and where its control goes.
struct ControlElement {
    IXMLDOMNode* node;
    const ElementReader& reader;
    IApplicationView* view;
    IUIController* controller;
    bool iconTooltips;  // the document's enableIconTooltip
};

using ControlBuilder = platform::Owned<IFdtControl> (*)(const ControlElement& element);

// The rows whose control classes are not part of the library yet: their elements make no control until
// the class and its builder arrive.
constexpr ControlBuilder kBuilderNotYetAvailable = nullptr;

void PlaceUnlessAtOrigin(ILayoutItem& item, POINT location) {
    // (0, 0) cannot be asked for: it leaves the control where Create put it.
    if (location.x != 0 || location.y != 0) {
        item.SetLocation(location.x, location.y);
    }
}

// A labelled edit row: the text control and the controls derived from it.
template <class Control>
platform::Owned<IFdtControl> BuildTextRow(const ControlElement& element) {
    const ElementReader& reader = element.reader;
    auto control = platform::MakeOwned<Control>(ReadControlId(reader), element.view, element.controller,
                                                element.iconTooltips);
    if (const int width = ReadControlWidth(reader); width >= 0) {
        control->SetControlWidth(width);
    }
    if (const int height = ReadControlHeight(reader); height >= 0) {
        control->SetControlHeight(height);
    }
    if (const int lines = ReadLabelLines(reader); lines > 1) {
        control->SetLabelLines(static_cast<unsigned>(lines));
    }
    control->Create();
    const bool enabled = ReadEnabled(reader);
    if (!enabled) {
        SendMessageW(control->GetEditWindow(), EM_SETREADONLY, TRUE, 0);
    }
    control->SetReadOnly(!enabled);
    control->SetLabel(ReadLabel(reader));
    control->SetTag(ReadTag(reader));
    control->SetUnit(ReadUnit(reader));
    PlaceUnlessAtOrigin(*control, ReadLocation(reader));
    if (const int length = ReadStringLength(reader); length > 0) {
        control->SetStringLength(length);
    }
    control->SetGroupType(ReadGroupType(reader));
    control->SetValidator(CValidatorFactory::GetInstance().CreateValidator(
        element.node, element.controller != nullptr ? element.controller->GetTextResource() : nullptr));
    return control;
}

struct BuilderRow {
    const wchar_t* element;
    ControlBuilder build;
};

// Compared in this order, exactly; the first equal name decides.
constexpr BuilderRow kBuilders[] = {
    {L"FdtTextControl", &BuildTextRow<CFdtTextControl>},
    {L"FdtPackedAsciiControl", kBuilderNotYetAvailable},  // the text row's steps, on its own class
    {L"FdtButtonControl", kBuilderNotYetAvailable},
    {L"FdtComboBoxControl", kBuilderNotYetAvailable},
    {L"FdtImageControl", kBuilderNotYetAvailable},
    {L"FdtBitEnumControl", kBuilderNotYetAvailable},
    {L"FdtBitEnumeratedControl", kBuilderNotYetAvailable},
    {L"FdtCaptionControl", kBuilderNotYetAvailable},
    {L"FdtStaticTextControl", kBuilderNotYetAvailable},
};

}  // namespace

CFdtControlFactory& CFdtControlFactory::GetInstance() {
    static CFdtControlFactory factory;
    return factory;
}

void CFdtControlFactory::SetCustomFactory(ICustomFdtControlFactory* factory) {
    if (factory != nullptr) {
        customFactories_.push_back(factory);
    }
}

void CFdtControlFactory::ForgetCustomFactory(ICustomFdtControlFactory* factory) noexcept {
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
    const bool iconTooltips = ReadEnableIconTooltip(node);
    const std::optional<std::wstring> name = ElementName(node);
    if (!name) {
        return nullptr;
    }
    const auto row = std::find_if(std::begin(kBuilders), std::end(kBuilders),
                                  [&](const BuilderRow& candidate) { return *name == candidate.element; });
    if (row != std::end(kBuilders)) {
        if (row->build == nullptr) {
            return nullptr;
        }
        const ElementReader reader(node);
        return row->build({node, reader, view, controller, iconTooltips});
    }
    ICustomFdtControlFactory* custom = GetCustomFactory();
    return custom != nullptr ? custom->CreateControl(node, view, controller) : nullptr;
}
