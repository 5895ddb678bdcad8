#include "diagnosis/controls/CCustomControlFactory.h"

#include "diagnosis/controls/CFdtNumericControl.h"
#include "framework/contracts/IUIController.h"
#include "framework/controls/CValidatorFactory.h"
#include "framework/controls/ElementReader.h"
#include "framework/layout/CFdtControlFactory.h"
#include "framework/layout/ControlElementReaders.h"

namespace {
constexpr wchar_t kNumericControlElement[] = L"FdtNumericControl";
}

CCustomControlFactory::~CCustomControlFactory() {
    CFdtControlFactory::GetInstance().ForgetCustomFactory(this);
}

platform::Owned<IFdtControl> CCustomControlFactory::CreateControl(IXMLDOMNode* node, IApplicationView* view,
                                                                  IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    const bool iconTooltips = ReadEnableIconTooltip(node);
    if (ElementName(node) != kNumericControlElement) {
        return nullptr;
    }
    const ElementReader reader(node);
    auto control =
        platform::MakeOwned<CFdtNumericControl>(ReadControlId(reader), view, controller, iconTooltips);
    // The default metrics: no size or label lines are read for this element.
    control->Create();
    control->SetLabel(reader.Text(L"label"));
    control->SetTag(reader.Text(L"tag"));
    if (const std::wstring format = reader.Text(L"editFormat"); !format.empty()) {
        control->SetEditFormat(format);
    }
    // Made read-only here, the control stays so whatever its data say later.
    const bool enabled = ReadEnabled(reader);
    SendMessageW(control->GetEditWindow(), EM_SETREADONLY, enabled ? FALSE : TRUE, 0);
    control->SetReadOnly(!enabled);
    control->SetValidator(CValidatorFactory::GetInstance().CreateValidator(
        node, controller != nullptr ? controller->GetTextResource() : nullptr));
    if (const POINT location = ReadLocation(reader); location.x != 0 || location.y != 0) {
        control->SetLocation(location.x, location.y);
    }
    return control;
}
