#pragma once

// What a field control, a view or a navigation entry reports; a view reports the largest of its controls.
enum ControlStatus : int {
    kStatusNormal = 0,
    kStatusModified = 1,
    kStatusPreAlert = 2,
    kStatusAlert = 3,
    kStatusInvalid = 4,
    kStatusRefreshing = 5,
    kStatusNotAvailable = 6,
    kStatusFailure = 7,
};
