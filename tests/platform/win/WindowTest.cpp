#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win/Window.h"

namespace {

class Counter : public win::Window {
public:
    int created = 0;

protected:
    win::Result OnMessage(const win::Message& message) override {
        if (message.id == WM_CREATE) {
            ++created;
        }
        return win::NotHandled();
    }
};

TEST(WindowTest, OwnClassWindowIsBoundFromItsFirstMessage) {
    Counter window;
    ASSERT_NE(window.Create(win::WindowClass::Own(L"Counter"), {.style = WS_POPUP}), nullptr);
    EXPECT_EQ(window.created, 1);
    EXPECT_EQ(win::Window::FromHandle(window.Hwnd()), &window);
}

}  // namespace
