#pragma once

// What a page asks of the view that shows it: to hide what surrounds the page (the segment view's tab
// strip and graph) when a parameter row is clicked, and to show it again.
class IPageHost {
public:
    virtual ~IPageHost() = default;
    virtual void SetHidden(int hide, int, int parameterId) = 0;
};
