/*
 * Has the host let go of the control while a call from the control into the business object is
 * still running. Each case pairs the business object's method to release in with a trigger that
 * leads the control to call it: a direct UpdateUI, a button click or an IDispatch call.
 * ExpectReleaseDuring brings the two together on a newly opened control.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/end_to_end/ControlFixture.h"

namespace end_to_end {

namespace {

class ReentryTest : public ControlFixture {};

TEST_F(ReentryTest, AHostThatReleasesTheControlFromInsideACallLeavesNothingBehind) {
    const auto click = [](const wchar_t* caption) {
        return [caption](HostedControl& control) {
            const HWND button = FindButton(control.Frame().action, caption);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(IsWindowEnabled(button));
            // SendMessageW returns only when the click has been handled, so the trigger is still
            // on the stack while the button's handler runs.
            SendMessageW(button, BM_CLICK, 0, 0);
        };
    };
    const struct {
        const char* name;
        // The call during which the business object has the host let go of the control.
        const wchar_t* during;
        std::function<void(HostedControl&)> trigger;
    } cases[] = {
        {"an update refreshing the view", L"Data.GetViewData",
         [](HostedControl& control) {
             EXPECT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument({})), S_OK);
         }},
        {"the Cancel button asking to close", L"Services2.RequestCloseUI", click(L"Cancel")},
        {"the Help button", L"Help.ShowHelp", click(L"Help")},
        {"a late-bound update", L"Data.GetUpdateData",
         [](HostedControl& control) {
             // Through a pointer that the caller does not hold for the call.
             IDispatch* const dispatch = com::Query<IDispatch>(control.Unknown()).Get();
             // Invoke takes its arguments last to first: arguments[1] is the first parameter,
             // kDataChanged, and arguments[0] the second, 3.
             VARIANT arguments[2] = {};
             arguments[0].vt = VT_I4;
             arguments[0].lVal = 3;
             arguments[1].vt = VT_I4;
             arguments[1].lVal = kDataChanged;
             DISPPARAMS parameters{arguments, nullptr, 2, 0};
             EXPECT_EQ(dispatch->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                                        nullptr, nullptr, nullptr),
                       S_OK);
         }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        auto control = std::make_unique<HostedControl>();
        Open(*control);
        ExpectReleaseDuring(*control, item.during, item.trigger);
    }
}

}  // namespace

}  // namespace end_to_end
