/*
 * Gives tests a real top-level window, runs the calling thread's message queue by hand, and reads
 * where windows lie and what is below them. Messages posted to a test window wait until its own
 * thread pumps, so the pumps must be called on the thread that created it.
 */
#include "tests/support/WindowFixtures.h"

namespace testing_support {

HostWindow::HostWindow(int width, int height) {
    Create(win::WindowClass::Own(L"TestHost"),
           {nullptr, RECT{0, 0, width, height}, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0,
            L"Test host", 0});
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        // The deadline is looked at after the condition, so a timeout of 0 still tests the
        // condition once.
        if (GetTickCount64() >= deadline) {
            return false;
        }
        PumpMessages();
        // Waits at most 10 ms, so a condition that changes without any message is still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

RECT RectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // The RECT is passed as two points, its corners.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

namespace {

BOOL CALLBACK CountOne(HWND, LPARAM counter) {
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

BOOL CALLBACK AddOne(HWND window, LPARAM found) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

}  // namespace

int CountChildWindows(HWND parent) {
    int count = 0;
    EnumChildWindows(parent, &CountOne, reinterpret_cast<LPARAM>(&count));
    return count;
}

std::vector<HWND> DescendantWindows(HWND parent) {
    std::vector<HWND> windows;
    EnumChildWindows(parent, &AddOne, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace testing_support
