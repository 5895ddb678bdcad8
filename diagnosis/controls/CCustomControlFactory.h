#pragma once
#include "framework/layout/ICustomFdtControlFactory.h"

// The device application's extension of the control factory: it builds the numeric control. Its owner
// installs it with CFdtControlFactory::SetCustomFactory; it takes itself back from the factory when it goes,
// so that the factory never points into a user interface that has closed.
class CCustomControlFactory : public ICustomFdtControlFactory {
public:
    CCustomControlFactory() = default;
    ~CCustomControlFactory() override;
    CCustomControlFactory(const CCustomControlFactory&) = delete;
    CCustomControlFactory& operator=(const CCustomControlFactory&) = delete;

    // A numeric control for an element named exactly "FdtNumericControl", else null. A format width too big
    // for 32 bits raises; the half-made control and its windows are discarded.
    platform::Owned<IFdtControl> CreateControl(IXMLDOMNode* node, IApplicationView* view,
                                               IUIController* controller) override;
};
