#pragma once

class IUIController;

// Tells the edit model that the user switched monitoring of the shown segment alone on or off: an action
// event with the check box's id and "SetMonitorThisSegOnly" or "ResetMonitorThisSegOnly". Nothing without
// a controller.
void RaiseMonitorThisSegOnly(IUIController* controller, bool checked);
