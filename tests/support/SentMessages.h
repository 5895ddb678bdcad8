#pragma once
// A record of what the test's own thread sends to windows, taken through a thread message hook, for tests
// that show which windows a step leaves alone.

#include <windows.h>

#include <algorithm>
#include <vector>

namespace testing_support {

// The messages this thread sends while it lives, with the window each went to.
class SentMessages {
public:
    SentMessages() {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &SentMessages::Record, nullptr, GetCurrentThreadId());
    }
    ~SentMessages() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;

    // How many messages went to any window.
    int Count() const { return static_cast<int>(sent_.size()); }
    // How many messages went to the window, of one kind or of any.
    int To(HWND window) const {
        return static_cast<int>(std::count_if(sent_.begin(), sent_.end(),
                                              [&](const Sent& sent) { return sent.window == window; }));
    }
    int To(HWND window, UINT message) const {
        return static_cast<int>(std::count_if(sent_.begin(), sent_.end(), [&](const Sent& sent) {
            return sent.window == window && sent.message == message;
        }));
    }
    // How many notifications of this code went to the window in a WM_COMMAND.
    int Commands(HWND window, WORD code) const {
        return static_cast<int>(std::count_if(sent_.begin(), sent_.end(), [&](const Sent& sent) {
            return sent.window == window && sent.message == WM_COMMAND && HIWORD(sent.wParam) == code;
        }));
    }
    // The windows among candidates that received message.
    std::vector<HWND> Receivers(UINT message, const std::vector<HWND>& candidates) const {
        std::vector<HWND> found;
        for (const auto& [window, id, wParam] : sent_) {
            if (id == message &&
                std::find(candidates.begin(), candidates.end(), window) != candidates.end() &&
                std::find(found.begin(), found.end(), window) == found.end()) {
                found.push_back(window);
            }
        }
        return found;
    }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) noexcept {
        if (code == HC_ACTION && current_ != nullptr) {
            const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
            current_->sent_.push_back({sent->hwnd, sent->message, sent->wParam});
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    struct Sent {
        HWND window;
        UINT message;
        WPARAM wParam;
    };
    static inline SentMessages* current_ = nullptr;
    HHOOK hook_ = nullptr;
    std::vector<Sent> sent_;
};

}  // namespace testing_support
