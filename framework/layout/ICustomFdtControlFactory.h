#pragma once
#include "framework/contracts/IFdtControl.h"
#include "framework/support/Msxml.h"
#include "platform/core/DeferredDelete.h"

class IApplicationView;
class IUIController;

// The application's extension of the control factory: it builds the field controls whose element names the
// library does not know.
class ICustomFdtControlFactory {
public:
    virtual ~ICustomFdtControlFactory() = default;
    // The control for the element, or null when the extension does not know it either.
    virtual platform::Owned<IFdtControl> CreateControl(IXMLDOMNode* node, IApplicationView* view,
                                                       IUIController* controller) = 0;
};
