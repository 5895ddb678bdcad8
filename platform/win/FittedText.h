#pragma once
#include <windows.h>

#include <string>

namespace win {

// The text as it fits on one line of a push button: whole when it does, else as much of its start as fits
// before "...", so that a caption longer than its button never loses both ends.
std::wstring FittedButtonCaption(HWND button, const std::wstring& caption);

}  // namespace win
