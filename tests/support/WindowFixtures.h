#pragma once
// Small helpers for tests that need real windows: a top-level host window and message pumping.

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/win/Window.h"

namespace testing_support {

// A plain top-level window of our own class, destroyed with the object.
class HostWindow : public win::Window {
public:
    explicit HostWindow(int width = 640, int height = 480);
    ~HostWindow() override { DestroyWindowNow(); }
};

// Dispatches the messages waiting in this thread's queue.
void PumpMessages();

// Pumps messages until condition holds or timeoutMs passes; answers the condition.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// The window's rectangle in the client coordinates of its parent.
RECT RectInParent(HWND window);

// Every window below parent, at any depth: how many, and which, parents before their children.
int CountChildWindows(HWND parent);
std::vector<HWND> DescendantWindows(HWND parent);

}  // namespace testing_support
