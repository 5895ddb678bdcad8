#pragma once
// Builds the device controls of a page from the ControlData nodes of its first view data: one control per
// node, numbered 10001, 10002 ... over all nodes (also those of types that are not built), given its type's
// settings and tag, created on the page and registered with it. A control the page does not take is
// destroyed at once, and a row whose id the page holds already is not built again, so a repeated run after
// a failed one builds only what is missing and leaves one control per id and no stray windows or tips.

#include <memory>
#include <string>
#include <vector>

#include "framework/contracts/IFdtControl.h"
#include "framework/controls/CBitEnumerator.h"
#include "framework/support/Msxml.h"
#include "platform/core/DeferredDelete.h"

class IApplicationView;
class IUIController;

constexpr int kFirstDeviceControlId = 10001;

// How far a run got: the ControlData nodes of the data, and how many of them, in document order, the page
// had room for. The rest are left out: the process may make no more windows for them.
struct RowCount {
    long rows = 0;
    long shown = 0;
};

// False when an error ended the run (the controls registered before stay with the page); true otherwise,
// also for a text that is not XML or holds no ControlData, and for a run that left rows out.
bool CreateQVXControls(const std::wstring& viewData, int pageKind, IApplicationView* page,
                       IUIController* controller);
// The same for view data the caller has parsed; a null document builds nothing.
bool CreateQVXControls(IXMLDOMDocument2* viewData, int pageKind, IApplicationView* page,
                       IUIController* controller, RowCount* count = nullptr);

// Gives the control to the page when the page is of the class the kind names and takes it; otherwise the
// control stays with the caller. A null control takes no effect.
bool RegisterControlWithPage(int pageKind, IApplicationView* page, platform::Owned<IFdtControl>& control);

// The builders: the new control, created on the page and tagged, or null for a null node. A missing
// required attribute or one that does not convert raises com::Error.
platform::Owned<IFdtControl> CreateQVXParamControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                   IUIController* controller);
platform::Owned<IFdtControl> CreateQVXDiagnosisParamControl(IXMLDOMNode* node, int controlId,
                                                            IApplicationView* page,
                                                            IUIController* controller);
platform::Owned<IFdtControl> CreateQVXTextControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                  IUIController* controller);
platform::Owned<IFdtControl> CreateQVXButtonControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                    IUIController* controller);
platform::Owned<IFdtControl> CreateQVXValueControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                   IUIController* controller);
platform::Owned<IFdtControl> CreateQVXLabelControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                   IUIController* controller);
platform::Owned<IFdtControl> CreateQVXBitEnumeratedControl(IXMLDOMNode* node, int controlId,
                                                           IApplicationView* page, IUIController* controller);
platform::Owned<IFdtControl> CreateQVXEnumControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                  IUIController* controller);

// The BitEnumerator elements at any depth below node, in document order: mask (the leading digits of
// "value"), label and tooltip.
CBitEnumeratorList ParseBitEnumerators(IXMLDOMNode* node);
