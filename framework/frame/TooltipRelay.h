#pragma once
#include <windows.h>

// Hands the mouse messages over a view's controls to that view's tooltip control, through one per-thread
// message hook, so that the controls' tooltips appear.
void InstallTooltipRelayHook();
void UninstallTooltipRelayHook();
bool RegisterTooltipRelay(HWND owner, HWND tooltip);
bool UnregisterTooltipRelay(HWND tooltip);
LRESULT CALLBACK TooltipRelayHookProc(int code, WPARAM wParam, LPARAM lParam);
