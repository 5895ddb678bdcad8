#pragma once

// What a page asks of the view that shows it: to hide what surrounds the page (the segment view's tab
// strip and graph) when a parameter row is clicked, and to show it again; and whether the device is online,
// which decides whether its rows and buttons may act on it.
class IPageHost {
public:
    virtual ~IPageHost() = default;
    virtual void SetHidden(int hide, int, int parameterId) = 0;
    virtual bool IsDeviceOnline() = 0;
};
