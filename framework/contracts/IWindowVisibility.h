#pragma once

// Whether an optional frame pane takes part in the layout; the caller shows or hides its window.
class IWindowVisibility {
public:
    virtual ~IWindowVisibility() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
};
