/*
 * Lets callers push states into a status bar's panes through an abstract interface; it has no
 * getters, so a caller that needs a state later must keep it itself.
 */
#pragma once
#include <string>

enum class ConnectionState : int {
    Online = 0,
    Disconnected = 1,
    GoingOnline = 2,
    GoingOffline = 3,
    Aborted = 4
};
// Here 0 is a named state, while DataSource and DeviceStatus start at 1, so a zero-initialized
// variable of those two matches none of their enumerators.
enum class DataSetState : int { Default = 0, ValidModified = 1, InvalidModified = 2, AllDataLoaded = 3 };
enum class DataSource : int { DataSet = 1, DataSetLocked = 2, Device = 3, DeviceLocked = 4 };
enum class DeviceStatus : int {
    Failure = 1,
    FunctionalCheck = 2,
    OffSpecification = 3,
    MaintenanceRequired = 4,
    Ok = 5,
};

// The status bar's panes.
class IStatusArea {
public:
    virtual ~IStatusArea() = default;
    virtual void SetStatusText(const std::wstring& text) = 0;
    virtual void SetConnectionState(ConnectionState state) = 0;
    virtual void SetDataSetState(DataSetState state) = 0;
    virtual void SetDataSource(DataSource source) = 0;
    virtual void SetDeviceStatus(DeviceStatus status) = 0;
    virtual void SetCommunicating(bool communicating) = 0;
    virtual void SetModifiedInDevice(bool modified) = 0;
    virtual void SetDirectMode(bool direct) = 0;
    virtual void ShowProgress(bool show, int position) = 0;
};
