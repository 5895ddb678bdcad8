#pragma once

// The page classes that take device controls. The views name them by page kind; a page says which one it
// is, so that the control factory gives its controls only to a page of the class the kind names.
enum class DevicePageClass {
    SegmentParam,
    SegmentDiagnosis,
    DeviceParam,
    DeviceDiagnosis,
    Resource,
};

class IDevicePage {
public:
    virtual ~IDevicePage() = default;
    virtual DevicePageClass GetDevicePageClass() const = 0;
    // Whether the windows of one more row may still be made on the page.
    virtual bool HasRoomForRow() const = 0;
};
