#pragma once
// The status icons of the resource library, by their icon resource ids. The library holds ids 1 to 37;
// these are the ones the user interface shows.

enum class LibraryIcon : int {
    // Connection state, in the status bar.
    Aborted = 1,
    Disconnected = 2,
    GoingOffline = 3,
    GoingOnline = 4,
    Connected = 5,
    // Data source, in the status bar.
    DataSet = 6,
    DataSetLocked = 7,
    Device = 8,
    DeviceLocked = 9,
    // Device status, in the status bar.
    MaintenanceRequired = 11,
    Failure = 12,
    FunctionalCheck = 13,
    DirectMode = 15,
    // Status of a field control or navigation entry; also communication in progress in the status bar.
    Refreshing = 16,
    Export = 17,
    NotAvailable = 29,
    // Also the data-set states invalid-modified and valid-modified in the status bar.
    Invalid = 30,
    Modified = 31,
    Normal = 34,
    OffSpecification = 35,
    DeviceOk = 36,
    ModifiedInDevice = 37,
};

// The range of ids that the icon cache loads.
inline constexpr int kFirstLibraryIconId = 1;
inline constexpr int kLastLibraryIconId = 37;
