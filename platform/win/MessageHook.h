#pragma once
// A per-thread WH_GETMESSAGE hook whose body runs guarded: no exception leaves it, it counts as a
// dispatch (objects removed inside are freed after it), and the next hook is always called.

#include <windows.h>

#include "platform/win/Handles.h"

namespace win {

// The body sees each message that the thread's loop takes from its queue, and may change it.
using GetMessageHandler = void (*)(WPARAM removal, MSG& message);

// The whole work of a hook procedure: call it as `return win::RunGetMessageHook(code, wParam, lParam,
// Body);`.
LRESULT RunGetMessageHook(int code, WPARAM wParam, LPARAM lParam, GetMessageHandler handler) noexcept;

// Installs procedure as a WH_GETMESSAGE hook of the calling thread, from this module.
UniqueHook InstallGetMessageHook(HOOKPROC procedure) noexcept;

}  // namespace win
