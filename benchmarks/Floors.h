#pragma once
// What a refresh cannot do without, measured beside it: one MSXML parse of the page's text and the texts
// of plain edit windows set, on a visible window of their own, painted.

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/WindowFixtures.h"

namespace bench {

// Creates an MSXML 3.0 document and parses text into it; raises when it does not parse.
void ParseOnce(const std::wstring& text);

class EditWindows {
public:
    EditWindows(int count, int width, int height);
    // Sets every edit's text and paints them.
    void SetTexts(int generation);

private:
    testing_support::HostWindow host_;
    std::vector<HWND> edits_;
};

}  // namespace bench
