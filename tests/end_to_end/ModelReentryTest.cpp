#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/end_to_end/ControlFixture.h"

namespace end_to_end {

namespace {

const std::wstring kStep = LayoutDocument({{1,
                                            L"<FdtCaptionControl label='Step one'/>"
                                            L"<FdtButtonControl label='Go on' tag='next'/>"}});
const std::wstring kNextStep = LayoutDocument({{1, L"<FdtButtonControl label='Finish' tag='finish'/>"}});
const std::wstring kRows = LayoutDocument({{1, L"<FdtCaptionControl label='Method'/>"},
                                           {kLayoutView,
                                            L"<FdtTextControl label='Limit' tag='4711'/>"
                                            L"<FdtButtonControl label='Reset' tag='Reset'/>"}});

class ModelReentryTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        business_->answers.navigation = ModuleNavigation();
    }

public:
    // Brings the control to the point where a trigger can be pulled.
    void ShowStep(HostedControl& control) {
        StartMethod(control);
        ASSERT_EQ(control.UpdateUI(kMethodView, kStep), S_OK);
        business_->ClearCalls();
    }
    void ShowRows(HostedControl& control) {
        ASSERT_NO_FATAL_FAILURE(BuildViews(control, kRows));
        ASSERT_TRUE(SelectTreeItem(control.Frame().tree, kLayoutEntry));
    }

    static HWND ButtonOf(HostedControl& control, const wchar_t* caption) {
        const HWND view = FindView(control.Frame().splitter, caption);
        return view != nullptr ? FindButton(view, caption) : nullptr;
    }
};

TEST_F(ModelReentryTest, TheNextStepOrTheEndPushedWhileAPressIsSentReplaceTheView) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    ASSERT_NO_FATAL_FAILURE(ShowStep(control));
    const FrameWindows frame = control.Frame();
    const HWND first = FindView(frame.splitter, L"Step one");
    ASSERT_NE(first, nullptr);

    bool pushed = false;
    business_->onCall = [&](const std::wstring& call) {
        if (!pushed && call.starts_with(L"Method.SendMethodData")) {
            pushed = true;
            EXPECT_EQ(control.UpdateUI(kMethodView, kNextStep), S_OK);
        }
    };
    Click(ButtonOf(control, L"Go on"));
    ASSERT_TRUE(pushed);
    EXPECT_FALSE(IsWindow(first)) << "the pressed button's view is gone";
    const HWND finish = ButtonOf(control, L"Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(IsWindowVisible(finish));
    EXPECT_TRUE(IsWindowEnabled(finish)) << "the new step takes input";

    bool ended = false;
    business_->onCall = [&](const std::wstring& call) {
        if (!ended && call.starts_with(L"Method.SendMethodData")) {
            ended = true;
            EXPECT_EQ(control.UpdateUI(kMethodEnd, L""), S_OK);
        }
    };
    Click(finish);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(IsWindowVisible(frame.home));
    EXPECT_TRUE(Eventually([&] { return IsWindowVisible(frame.navigationHost) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(FindButton(frame.action, L"Apply")));
    business_->onCall = nullptr;
}

TEST_F(ModelReentryTest, AHostThatReleasesTheControlFromInsideAModelCallLeavesNothingBehind) {
    const auto click = [](const wchar_t* caption) {
        return [caption](HostedControl& control) {
            const HWND action = FindButton(control.Frame().action, caption);
            Click(action != nullptr ? action : ButtonOf(control, caption));
        };
    };
    const auto noSetUp = [](ModelReentryTest&, HostedControl&) {};
    const struct {
        const char* name;
        // The call during which the business object has the host let go of the control.
        const wchar_t* during;
        const wchar_t* state;
        std::function<void(ModelReentryTest&, HostedControl&)> setUp;
        std::function<void(HostedControl&)> trigger;
    } cases[] = {
        {"a method step's press", L"Method.SendMethodData", L"Disconnected",
         [](ModelReentryTest& test, HostedControl& control) { test.ShowStep(control); }, click(L"Go on")},
        {"a method's start", L"Method.StartMethod", L"Disconnected", noSetUp,
         [](HostedControl& control) { StartMethod(control); }},
        {"a value write", L"Data.WriteValue", L"Disconnected",
         [](ModelReentryTest& test, HostedControl& control) { test.ShowRows(control); },
         [](HostedControl& control) {
             const HWND view = FindView(control.Frame().splitter, L"Limit");
             Type(FieldWindows(view, L"EDIT").at(0), L"15");
         }},
        {"a reset", L"Data.ExecuteCommand", L"Disconnected",
         [](ModelReentryTest& test, HostedControl& control) { test.ShowRows(control); }, click(L"Reset")},
        {"the download question", L"MessageBox.ShowMessageBox", L"Online", noSetUp, click(L"Apply")},
        {"the close request of OK", L"Services2.RequestCloseUI", L"Disconnected", noSetUp, click(L"OK")},
        {"the apply command of OK", L"Data.ExecuteCommand", L"Disconnected", noSetUp, click(L"OK")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        business_->answers.navigation = ModuleNavigation();
        business_->answers.dtmInfo = DtmInfoDocument({.state = item.state});
        auto control = std::make_unique<HostedControl>();
        ASSERT_NO_FATAL_FAILURE(Open(*control));
        ASSERT_NO_FATAL_FAILURE(item.setUp(*this, *control));
        ExpectReleaseDuring(*control, item.during, item.trigger);
    }
}

}  // namespace

}  // namespace end_to_end
