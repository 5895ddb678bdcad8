// The demo frame with the real control inside, driven through the frame's own message loop: what a user at
// the keyboard of the demo gets is what a container passing keys as documented gets.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/frame/ControlSite.h"
#include "demo/frame/DemoApplication.h"
#include "demo/frame/DemoWindow.h"
#include "demo/frame/MessagePump.h"
#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/support/WindowFixtures.h"

namespace {

constexpr DWORD kPatienceMs = 5000;
constexpr LPARAM kAltDown = 1L << 29;
constexpr LPARAM kReleased = 3L << 30;

bool Heard(demo::BusinessObject& business, std::wstring_view prefix) {
    const std::vector<std::wstring>& calls = business.Calls();
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::wstring& call) { return call.rfind(prefix, 0) == 0; });
}

// The module's own class object, offered by this process under the control's class id, so that the demo
// frame creates the real control as a frame application does.
class DemoKeysTest : public testing::Test {
protected:
    void SetUp() override {
        com::Ptr<IUnknown> factory;
        ASSERT_EQ(
            end_to_end::DiagnosisModule::Get().GetClassObject(
                end_to_end::ControlClassId(), IID_IUnknown, reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
        ASSERT_EQ(CoRegisterClassObject(end_to_end::ControlClassId(), factory.Get(), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &registration_),
                  S_OK);
    }
    void TearDown() override {
        CoRevokeClassObject(registration_);
        testing_support::PumpMessages();
    }

    DWORD registration_ = 0;
};

TEST_F(DemoKeysTest, AltWithAnActionsLetterPressesItThroughTheFramesLoop) {
    demo::DemoWindow window(false);
    window.Open(end_to_end::ControlClassId(), demo::ProgramFolder(), SW_SHOWNORMAL);
    ASSERT_NE(window.Site(), nullptr);
    demo::MessagePump pump;
    demo::FilterFor(pump, window);
    ASSERT_TRUE(pump.PumpUntil(
        [&] {
            SetForegroundWindow(window.Hwnd());
            return window.Site()->HasFocus();
        },
        kPatienceMs))
        << "the control has the keyboard once it has started";

    // Alt+H as the keyboard queues it, for the window with the focus (the tree, not the action pane).
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_SYSKEYDOWN, VK_MENU, kAltDown | 1);
    PostMessageW(focus, WM_SYSKEYDOWN, 'H', kAltDown | 1);
    PostMessageW(focus, WM_SYSKEYUP, 'H', kAltDown | kReleased | 1);
    PostMessageW(focus, WM_KEYUP, VK_MENU, kReleased | 1);
    EXPECT_TRUE(pump.PumpUntil([&] { return Heard(*window.Business(), L"ShowHelp"); }, kPatienceMs))
        << "Help was not pressed";
    EXPECT_TRUE(window.Site()->HasFocus()) << "the frame's menu took the keyboard";
    EXPECT_TRUE(window.Close());
}

}  // namespace
