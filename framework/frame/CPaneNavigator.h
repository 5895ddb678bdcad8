#pragma once
#include <windows.h>

// Moves the keyboard focus between the frame's panes (separate dialogs) on Tab and Shift+Tab, and gives
// each pane's other key messages to its dialog keyboard handling, through one per-thread message hook.
// Alt keys pass on to the host's loop (mnemonics come through the control's accelerator handling), and
// while the host's menu or a move or size loop has the keyboard the hook leaves every key alone.
// Each navigator object owns five pane slots; the frame uses 0 navigation host, 1 active view, 2 actions,
// 3 the tool bar. A pane without windows inside is one stop itself.
class CPaneNavigator {
public:
    static constexpr unsigned kSlots = 5;

    CPaneNavigator() = default;
    ~CPaneNavigator();
    CPaneNavigator(const CPaneNavigator&) = delete;
    CPaneNavigator& operator=(const CPaneNavigator&) = delete;

    bool RegisterPane(unsigned index, HWND window);
    void UnregisterPane(unsigned index);

    // The stop that Tab goes to from window, skipping what is disabled: the next one in its pane, or the
    // next pane's first; from null, the first stop of the first pane. Null when window is in none of this
    // navigator's panes or nothing else takes it.
    HWND NextStop(HWND from) const;
    // Whether Tab (or Shift+Tab) at focus would come round to the start of the panes' order: the last stop
    // of the last pane that takes the focus (the first stop of the first, backwards).
    bool AtTabEdge(HWND focus, bool backwards) const;
    // Moves the focus on from focus as Tab (Shift+Tab) does; false when focus is in none of the panes.
    bool MoveTab(HWND focus, bool backwards);
};

LRESULT CALLBACK PaneNavigationHookProc(int code, WPARAM wParam, LPARAM lParam);
