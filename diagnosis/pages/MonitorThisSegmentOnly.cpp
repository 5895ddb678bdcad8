#include "diagnosis/pages/MonitorThisSegmentOnly.h"

#include "diagnosis/model/DtmCommand.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"

void RaiseMonitorThisSegOnly(IUIController* controller, bool checked) {
    if (controller == nullptr) {
        return;
    }
    CActionEventImpl action(kActionMonitorSegment);
    action.SetTag(checked ? L"SetMonitorThisSegOnly" : L"ResetMonitorThisSegOnly");
    controller->RaiseEvent(&action);
}
