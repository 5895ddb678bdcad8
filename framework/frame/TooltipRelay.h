#pragma once
#include <windows.h>

// Hands the mouse messages over a view's controls to that view's tooltip control, through one per-thread
// message hook, so that the controls' tooltips appear.
// True when the caller is now a user of the hook, which it must then give back; false when no hook could
// be installed.
bool InstallTooltipRelayHook();
void UninstallTooltipRelayHook();
bool RegisterTooltipRelay(HWND owner, HWND tooltip);
bool UnregisterTooltipRelay(HWND tooltip);
LRESULT CALLBACK TooltipRelayHookProc(int code, WPARAM wParam, LPARAM lParam);
