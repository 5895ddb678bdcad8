#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Guard.h"
#include "platform/win/MessageHook.h"
#include "tests/support/WindowFixtures.h"

namespace {

constexpr UINT kCounted = WM_APP + 10;
constexpr UINT kFailing = WM_APP + 11;
int seen = 0;

void CountAndFail(WPARAM removal, MSG& message) {
    if (removal != PM_REMOVE) {
        return;
    }
    if (message.message == kCounted) {
        ++seen;
        message.message = WM_NULL;  // the loop then dispatches nothing
    }
    if (message.message == kFailing) {
        throw std::runtime_error("hook body failure");
    }
}

LRESULT CALLBACK HookProcedure(int code, WPARAM wParam, LPARAM lParam) {
    return win::RunGetMessageHook(code, wParam, lParam, CountAndFail);
}

TEST(MessageHookTest, HookSeesRemovedMessagesAndSurvivesAFailingBody) {
    testing_support::HostWindow host;
    win::UniqueHook hook = win::InstallGetMessageHook(HookProcedure);
    ASSERT_TRUE(hook);
    seen = 0;
    const long dropped = platform::DroppedExceptionCount();
    PostMessageW(host.Hwnd(), kFailing, 0, 0);
    PostMessageW(host.Hwnd(), kCounted, 0, 0);
    ASSERT_TRUE(testing_support::PumpUntil([] { return seen == 1; }));
    EXPECT_EQ(platform::DroppedExceptionCount(), dropped + 1);
    hook.Reset();
    PostMessageW(host.Hwnd(), kCounted, 0, 0);
    testing_support::PumpMessages();
    EXPECT_EQ(seen, 1);
}

}  // namespace
