#pragma once
#include "platform/win/VerticalSplitter.h"

// The frame's splitter: navigation host on the left, the active view on the right. Only a tracking bar
// follows a drag, a double click never sends the bar back to the middle, and the right pane is repainted
// after a drag.
class CFdtSplitterWindow : public win::VerticalSplitter {
public:
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    static constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE;

    HWND Create(HWND parent);

protected:
    win::Result OnMessage(const win::Message& message) override;
};
