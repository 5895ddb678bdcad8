#pragma once
// Checks of what a person would see on a page: no two shown windows overlap, no text is cut off by its
// window, and no text shows the "##" mark of a key without a text.

#include <windows.h>

#include <string>
#include <vector>

namespace device_testing {

// One line per problem found among the shown child windows of window; empty when there is none.
std::vector<std::wstring> LayoutProblems(HWND window);

}  // namespace device_testing
