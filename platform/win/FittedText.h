#pragma once
#include <windows.h>

#include <string>

namespace win {

// The text as it fits on one line of a push button: whole when it does, else as much of its start as fits
// before "...", so that a caption longer than its button never loses both ends.
std::wstring FittedButtonCaption(HWND button, const std::wstring& caption);

// The text as it fits on one line of `room` pixels in the window's font: whole when it does, else as much
// of its start as fits before "...".
std::wstring FittedLine(HWND window, const std::wstring& text, int room);

// The text as it fits a window that wraps it at word breaks (a multi-line button or a static): whole when
// its lines fit the window's height, else broken into the lines that fit, the last of them ending in "...",
// so that no line is cut through its middle. `inset` is kept clear on each side, as a button's frame needs.
std::wstring FittedLines(HWND window, const std::wstring& text, int inset);

// How far a button keeps its text from each side, clear of its frame and focus mark.
inline constexpr int kButtonTextInset = 6;

}  // namespace win
