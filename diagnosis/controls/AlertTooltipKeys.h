#pragma once
#include <windows.h>

#include <array>
#include <cstddef>
#include <string>

class ElementReader;

// The text keys of the tooltips that a row's alert icons show, one for each alert bit.
enum AlertTooltipKey : std::size_t { kKeyPreLow, kKeyLow, kKeyPreHigh, kKeyHigh };
using AlertTooltipKeys = std::array<std::wstring, 4>;

// The keys that a ControlData node names; "" for each it leaves out.
AlertTooltipKeys ReadAlertTooltipKeys(const ElementReader& reader);
// A module icon at the 16 x 16 pixels of a row's alert icons; the caller owns it.
HICON LoadSmallModuleIcon(int id);
