#pragma once
#include <windows.h>

// Moves the keyboard focus between the frame's panes (separate dialogs) on Tab and Shift+Tab, and gives
// each pane's other key messages to its dialog keyboard handling, through one per-thread message hook.
// Each navigator object owns five pane slots; the frame uses 0 navigation host, 1 active view, 2 actions.
class CPaneNavigator {
public:
    static constexpr unsigned kSlots = 5;

    CPaneNavigator() = default;
    ~CPaneNavigator();
    CPaneNavigator(const CPaneNavigator&) = delete;
    CPaneNavigator& operator=(const CPaneNavigator&) = delete;

    bool RegisterPane(unsigned index, HWND window);
    void UnregisterPane(unsigned index);
};

LRESULT CALLBACK PaneNavigationHookProc(int code, WPARAM wParam, LPARAM lParam);
