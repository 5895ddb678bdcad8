#pragma once

// The kinds of update that the business object pushes through IUpdateUI (and the navigation host through
// the controller). Kinds that no receiver knows are passed on all the same.
enum class UpdateKind : int {
    StateChanged = 1,
    DataChanged = 100,
    SuppressedDuringMethod = 120,
    ApplyEnable = 502,
    ClearStatus = 503,
    ViewMode = 1000,
    MethodViewAlt = 1600,
    MethodEndAlt = 1601,
    MethodView = 5000,
    MethodEnd = 5001,
    OperationDone = 6004,
    StopTimers = 6011,
    ErrorMessage = 6013,
    Progress = 6014,
};
