#include <windows.h>

#include <gtest/gtest.h>

#include "framework/controls/CFdtButtonControl.h"
#include "platform/win/Dialog.h"
#include "platform/core/Module.h"
#include "tests/framework/controls/ControlHarness.h"

namespace {

class CFdtButtonControlTest : public testing_support::ControlHarness {
protected:
    CFdtButtonControl* Button(int id, const std::wstring& tag) {
        CFdtButtonControl* button = Add<CFdtButtonControl>(id, tag);
        button->SetLabel(L"Start");
        return button;
    }
};

TEST_F(CFdtButtonControlTest, EachClickRaisesActionMinusOneWithTheButtonsTag) {
    CFdtButtonControl* start = Button(31, L"start");
    CFdtButtonControl* stop = Button(32, L"stop");
    stop->SetLocation(0, 50);
    EXPECT_EQ(stop->GetPosition().y, 50);
    EXPECT_EQ(stop->GetSize().cx, 300);
    EXPECT_EQ(stop->GetSize().cy, 40);
    EXPECT_EQ(TextOf(start->Hwnd()), L"Start");

    SendMessageW(start->Hwnd(), BM_CLICK, 0, 0);
    SendMessageW(stop->Hwnd(), BM_CLICK, 0, 0);
    SendMessageW(start->Hwnd(), BM_CLICK, 0, 0);
    ASSERT_EQ(raised.size(), 3u);
    const wchar_t* tags[] = {L"start", L"stop", L"start"};
    for (std::size_t i = 0; i < raised.size(); ++i) {
        EXPECT_EQ(raised[i].type, UIEventType::Action);
        EXPECT_EQ(raised[i].actionId, -1);
        EXPECT_EQ(raised[i].tag, tags[i]);
    }
}

TEST_F(CFdtButtonControlTest, ControlDataSetsTooltipEnableStateAndLabel) {
    CFdtButtonControl* button = Button(31, L"start");
    Apply(button, L"enabled='0' tooltip='Starts the test' label='Run'");
    EXPECT_FALSE(IsWindowEnabled(button->Hwnd()));
    EXPECT_EQ(TipOf(button->Hwnd()), L"Starts the test");
    EXPECT_EQ(TextOf(button->Hwnd()), L"Run");

    Apply(button, L"");  // no enabled: enabled again; no tooltip or label: both kept
    EXPECT_TRUE(IsWindowEnabled(button->Hwnd()));
    EXPECT_EQ(TipOf(button->Hwnd()), L"Starts the test");
    EXPECT_EQ(TextOf(button->Hwnd()), L"Run");

    Apply(button, L"tooltip=''");
    EXPECT_EQ(TipOf(button->Hwnd()), L"");

    // A malformed enabled text ends the application after the tooltip; the flag and the label stay.
    Apply(button, L"enabled='0'");
    EXPECT_THROW(Apply(button, L"tooltip='Again' enabled='yes' label='Never'"), std::exception);
    EXPECT_EQ(TipOf(button->Hwnd()), L"Again");
    EXPECT_EQ(TextOf(button->Hwnd()), L"Run");
    button->UpdateEnableState();
    EXPECT_FALSE(IsWindowEnabled(button->Hwnd()));
}

TEST_F(CFdtButtonControlTest, AnObserverGetsADisabledButtonAndALongLabelWraps) {
    CFdtButtonControl* button = Button(31, L"start");
    EXPECT_TRUE(GetWindowLongPtrW(button->Hwnd(), GWL_STYLE) & BS_MULTILINE);
    controller.SetUserLevel(L"observer");
    model.canEdit = false;
    Apply(button, L"enabled='1'");
    EXPECT_FALSE(IsWindowEnabled(button->Hwnd()));
}

TEST_F(CFdtButtonControlTest, AnAttachedButtonWorksOnTheDialogsItemAndLeavesIt) {
    win::Dialog dialog;
    ASSERT_NE(dialog.Create(platform::ThisModule(), IDD_TEST_DIALOG, view.Hwnd()), nullptr);
    const HWND item = GetDlgItem(dialog.Hwnd(), IDC_TEST_BUTTON);
    const LONG_PTR procedure = GetWindowLongPtrW(item, GWLP_WNDPROC);
    {
        CFdtButtonControl button(40, &view, &controller);
        button.AttachToDialogItem(item);
        button.SetTag(L"attached");
        EXPECT_TRUE(button.IsAttached());
        button.Create();
        EXPECT_EQ(button.Hwnd(), item);
        // The dialog reflects nothing, so the click arrives as the view would send it back.
        SendMessageW(item, win::Reflected(WM_COMMAND), MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(item));
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].tag, L"attached");
        button.Destroy();
        EXPECT_TRUE(IsWindow(item));
    }
    EXPECT_TRUE(IsWindow(item));
    EXPECT_EQ(GetWindowLongPtrW(item, GWLP_WNDPROC), procedure);
}

TEST_F(CFdtButtonControlTest, WithoutAControllerAClickDoesNothing) {
    auto made = platform::MakeOwned<CFdtButtonControl>(31, &view, nullptr);
    made->Create();
    SendMessageW(made->Hwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(model.events.empty());
}

}  // namespace
