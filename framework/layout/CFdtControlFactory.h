#pragma once
#include <vector>

#include "framework/contracts/IFdtControl.h"
#include "framework/support/Msxml.h"
#include "platform/core/DeferredDelete.h"

class IApplicationView;
class IUIController;
class ICustomFdtControlFactory;

// Makes a field control of one element of a layout description. The element's name chooses a builder, which
// reads the attributes in a fixed order and sets the control up; a name the library does not know goes to the
// installed custom factory. One object serves the process.
class CFdtControlFactory {
public:
    static CFdtControlFactory& GetInstance();

    // Installs an extension; a null argument is ignored. The latest installed extension that is still
    // installed serves, so that several user interfaces in one process can come and go in any order.
    void SetCustomFactory(ICustomFdtControlFactory* factory);
    // An extension that goes away takes itself back, so that the factory never points into it.
    void ForgetCustomFactory(ICustomFdtControlFactory* factory) noexcept;
    ICustomFdtControlFactory* GetCustomFactory() const noexcept;

    // The control for node, created on view's window and given its configuration; null for a null node, a
    // node that is no element and a name that neither the library nor the extension knows. A strict
    // attribute that does not read raises out of here, and the control made so far goes with its windows.
    platform::Owned<IFdtControl> CreateControl(IXMLDOMNode* node, IApplicationView* view,
                                               IUIController* controller) const;

private:
    CFdtControlFactory() = default;
    std::vector<ICustomFdtControlFactory*> customFactories_;
};
