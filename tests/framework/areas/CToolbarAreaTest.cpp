/*
 * Runs a real tool bar in a host window and checks it from both sides: clicks are sent as mouse
 * messages and read back from a recording controller, while buttons, images and texts are read
 * from the control. The host returns notifications to the tool bar, which closes the path from a
 * click through the area to the controller. A button is addressed by its command in most calls and
 * by its position in a few, and the two must not be mixed up.
 */
#include "framework/areas/CToolbarArea.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "AreaTestResources.h"
#include "TestBitmaps.h"
#include "framework/support/CTextProvider.h"
#include "tests/framework/support/ScratchFolder.h"
#include "tests/support/RecordingController.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RecordingController;
using testing_support::RectInParent;

// Sends its children's notifications back to them, as the control's dialog window does.
class ReflectingHost : public HostWindow {
protected:
    // A tool bar control reports to its parent window, so an area that handles its own
    // notifications hears of them only when the parent passes them back.
    win::Result OnMessage(const win::Message& message) override { return win::ReflectNotification(message); }
};

HICON AnIcon() {
    // This is a shared system icon, so no test has to destroy it.
    return LoadIconW(nullptr, IDI_APPLICATION);
}

class CToolbarAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(toolbar.Create(host.Hwnd()), nullptr);
        toolbar.SetUIController(&controller);
        toolbar.SetTextResource(&texts);
        // The bar needs a width that shows the buttons, since Click aims at their rectangles.
        MoveWindow(toolbar.Hwnd(), 0, 0, 400, toolbar.GetHeight(), TRUE);
    }

    // Presses and releases the left button over the command's button.
    void Click(int command) {
        RECT rect{};
        // TB_GETRECT takes the command id, whereas TB_GETITEMRECT takes a position. The click goes
        // to the middle of the rectangle: a button from 0 to 24 is hit at 12.
        ASSERT_TRUE(SendMessageW(toolbar.Hwnd(), TB_GETRECT, command, reinterpret_cast<LPARAM>(&rect)));
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        SendMessageW(toolbar.Hwnd(), WM_MOUSEMOVE, 0, point);
        SendMessageW(toolbar.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(toolbar.Hwnd(), WM_LBUTTONUP, 0, point);
        // Lets posted messages arrive before the caller looks at what was raised.
        testing_support::PumpMessages();
    }

    // The tooltip the frame would get for the command, or nothing when the tool bar answers 0.
    std::optional<std::wstring> ToolTip(int command) {
        NMTTDISPINFOW request{};
        // A non-null instance would mean that lpszText names a string resource in that module. It
        // is set here so that the check below proves the tool bar clears it when it supplies the
        // text itself.
        request.hinst = GetModuleHandleW(nullptr);
        if (toolbar.GetToolTipText(command, &request) == 0) {
            return std::nullopt;
        }
        EXPECT_EQ(request.hinst, nullptr);
        return std::wstring(request.lpszText);
    }

    TBBUTTON ButtonAt(int index) {
        TBBUTTON button{};
        EXPECT_TRUE(SendMessageW(toolbar.Hwnd(), TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button)));
        return button;
    }

    int Count() { return static_cast<int>(SendMessageW(toolbar.Hwnd(), TB_BUTTONCOUNT, 0, 0)); }

    // The tool bar holds pointers to the controller and the texts and lives in the host window, so
    // it is declared after them and destroyed before them.
    ReflectingHost host;
    RecordingController controller;
    CTextProvider texts;
    CToolbarArea toolbar;
    test::ScratchFolder scratch{L"toolbar-area"};
};

TEST_F(CToolbarAreaTest, ClicksRaiseTheCommandWithTheNewCheckState) {
    // first and second are the check states reported by the first and the second click, not the
    // state the button starts with. A button added checked therefore reports Unchecked first.
    struct Case {
        const char* name;
        ToolbarButtonType type;
        ActionCheckState first;
        ActionCheckState second;
    };
    const Case cases[] = {
        {"check button", ToolbarButtonType::CheckButton, ActionCheckState::Checked,
         ActionCheckState::Unchecked},
        {"checked check button", ToolbarButtonType::CheckedCheckButton, ActionCheckState::Unchecked,
         ActionCheckState::Checked},
        {"push button", ToolbarButtonType::PushButton, ActionCheckState::NotCheckable,
         ActionCheckState::NotCheckable},
    };
    // The buttons of earlier rows stay in the bar, so each row needs a command of its own: 11, 12
    // and 13.
    int command = 11;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_GE(toolbar.AddButton(command, AnIcon(), test.type, L"tip"), 0);
        controller.raised.clear();
        Click(command);
        Click(command);
        ASSERT_EQ(controller.raised.size(), 2u);
        EXPECT_EQ(controller.raised[0].type, UIEventType::Action);
        EXPECT_EQ(controller.raised[0].id, command);
        EXPECT_EQ(controller.raised[0].checkState, test.first);
        EXPECT_EQ(controller.raised[1].checkState, test.second);
        ++command;
    }
}

TEST_F(CToolbarAreaTest, ADisabledButtonRaisesNothingUntilEnabled) {
    // A type outside the three gives a disabled push button.
    ASSERT_GE(toolbar.AddButton(15, AnIcon(), static_cast<ToolbarButtonType>(3), L"Hex"), 0);
    Click(15);
    EXPECT_TRUE(controller.raised.empty());
    toolbar.EnableButton(15, true);
    Click(15);
    ASSERT_EQ(controller.raised.size(), 1u);
    EXPECT_EQ(controller.raised[0].checkState, ActionCheckState::NotCheckable);

    toolbar.EnableButton(15, false);
    Click(15);
    EXPECT_EQ(controller.raised.size(), 1u);

    // Without a controller a click on an enabled button is dropped; the count stays at the one
    // event recorded before.
    toolbar.SetUIController(nullptr);
    toolbar.EnableButton(15, true);
    Click(15);
    EXPECT_EQ(controller.raised.size(), 1u);
}

TEST_F(CToolbarAreaTest, AHandlerMayDestroyTheToolbarDuringAClick) {
    toolbar.AddButton(11, AnIcon(), ToolbarButtonType::CheckButton, L"Compare");
    // The window disappears while its own mouse message is still being handled. Once the
    // controller returns, the code that raised the event must not use the window any more.
    controller.onRaise = [&](CUIEventBase*) { toolbar.DestroyWindowNow(); };
    Click(11);
    EXPECT_EQ(controller.raised.size(), 1u);
    EXPECT_FALSE(toolbar.IsWindow());
}

TEST_F(CToolbarAreaTest, ButtonsAndSeparatorsAppearInTheOrderAdded) {
    const std::wstring file = scratch.Path() + L"tool.bmp";
    ASSERT_TRUE(area_tests::WriteBitmapFile(area_tests::MakeBitmap(16, 16, RGB(0, 128, 0), 0).Get(), file));
    // The result is the image index and not the position: the button added after the separator
    // stands at position 3 but returns 2.
    EXPECT_EQ(toolbar.AddButton(11, AnIcon(), ToolbarButtonType::PushButton, L"Compare"), 0);
    EXPECT_EQ(toolbar.AddButtonFromResource(12, IDB_AREA_TEST_TOOL, ToolbarButtonType::PushButton, L"Export"),
              1);
    toolbar.AddSeparator();
    EXPECT_EQ(toolbar.AddButtonFromFile(13, file, ToolbarButtonType::CheckButton, L"Print"), 2);
    ASSERT_EQ(Count(), 4);
    const int commands[] = {11, 12, 0, 13};
    // The -1 marks the separator, which has no image, and makes the loop skip the image check for
    // it.
    const int images[] = {0, 1, -1, 2};
    for (int index = 0; index < 4; ++index) {
        const TBBUTTON button = ButtonAt(index);
        EXPECT_EQ(button.idCommand, commands[index]) << index;
        EXPECT_EQ((button.fsStyle & BTNS_SEP) != 0, index == 2) << index;
        if (images[index] >= 0) {
            EXPECT_EQ(button.iBitmap, images[index]) << index;
        }
    }

    // An image added alone can be given to a button later.
    const int image = toolbar.AddImage(AnIcon());
    EXPECT_EQ(image, 3);
    toolbar.SetButtonImage(11, image);
    EXPECT_EQ(SendMessageW(toolbar.Hwnd(), TB_GETBITMAP, 11, 0), image);

    toolbar.RemoveButton(12);
    // An unknown command is ignored, so four items less one leaves three. The separator stays
    // although the button before it is gone.
    toolbar.RemoveButton(99);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(ButtonAt(0).idCommand, 11);
    EXPECT_EQ(ButtonAt(1).fsStyle & BTNS_SEP, BTNS_SEP);
    // The remaining buttons keep their tooltips.
    EXPECT_EQ(ToolTip(13), L"Print");
}

TEST_F(CToolbarAreaTest, EmptiedAndFilledAgainTheBarHoldsOneSetOfButtonsImagesAndTexts) {
    // The texts the control's string pool holds, by index, until it answers that there is no more.
    const auto pooled = [&] {
        std::vector<std::wstring> texts;
        std::array<wchar_t, 64> buffer{};
        for (int index = 0;; ++index) {
            // The low word is the buffer size in bytes, 128 here for 64 characters, and the high
            // word the string index. The answer is the length without the terminator, or a
            // negative number past the last string.
            const LRESULT length =
                SendMessageW(toolbar.Hwnd(), TB_GETSTRINGW, MAKEWPARAM(sizeof buffer, index),
                             reinterpret_cast<LPARAM>(buffer.data()));
            if (length < 0) {
                return texts;
            }
            texts.emplace_back(buffer.data(), static_cast<std::size_t>(length));
        }
    };
    const auto fill = [&](const wchar_t* compareTip) {
        toolbar.AddButton(11, AnIcon(), ToolbarButtonType::PushButton, compareTip);
        toolbar.AddSeparator();
        toolbar.AddButton(13, AnIcon(), ToolbarButtonType::CheckButton, L"Print");
        // This image belongs to no button, so a filled bar has three images for two buttons.
        toolbar.AddImage(AnIcon());
    };
    const auto images = [&] {
        return ImageList_GetImageCount(
            reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar.Hwnd(), TB_GETIMAGELIST, 0, 0)));
    };
    // Repeating the round makes leftovers add up, so a bar that was only partly emptied would be
    // noticed.
    for (int round = 0; round < 3; ++round) {
        fill(L"Compare");
        toolbar.RemoveAllButtons();
        EXPECT_EQ(Count(), 0);
        EXPECT_EQ(images(), 0);
    }
    fill(L"Compare with the device");
    ASSERT_EQ(Count(), 3);
    // Image indexes start again at 0 after emptying, and the button at position 2 has image 1
    // because the separator between takes none.
    EXPECT_EQ(ButtonAt(0).iBitmap, 0);
    EXPECT_EQ(ButtonAt(2).iBitmap, 1);
    EXPECT_EQ(images(), 3);
    EXPECT_EQ(ToolTip(11), L"Compare with the device");
    EXPECT_EQ(ToolTip(13), L"Print");
    // Removing buttons doesn't empty the string pool, so "Compare" is still there although no
    // button uses it. Four fills leave three entries only because a known text is looked up before
    // it is added.
    EXPECT_EQ(pooled(), (std::vector<std::wstring>{L"Compare", L"Print", L"Compare with the device"}))
        << "a text added again reuses its entry";
}

TEST_F(CToolbarAreaTest, WhatCannotBeAddedAddsNoButton) {
    EXPECT_EQ(toolbar.AddButton(11, nullptr, ToolbarButtonType::PushButton, L"tip"), -1);
    EXPECT_EQ(
        toolbar.AddButtonFromFile(12, scratch.Path() + L"missing.bmp", ToolbarButtonType::PushButton, L"tip"),
        -1);
    EXPECT_EQ(toolbar.AddButtonFromResource(13, IDB_AREA_TEST_MISSING, ToolbarButtonType::PushButton, L"tip"),
              -1);
    EXPECT_EQ(toolbar.AddImage(nullptr), -1);
    // A failed call must leave neither a button nor an image behind; a stray image would shift the
    // indexes of those added later.
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(ImageList_GetImageCount(
                  reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar.Hwnd(), TB_GETIMAGELIST, 0, 0))),
              0);

    // Nor does anything before the window exists.
    CToolbarArea unmade;
    EXPECT_EQ(unmade.AddButton(11, AnIcon(), ToolbarButtonType::PushButton, L"tip"), -1);
    EXPECT_EQ(unmade.AddButtonFromResource(12, IDB_AREA_TEST_TOOL, ToolbarButtonType::PushButton, L"tip"),
              -1);
    unmade.AddSeparator();
    NMTTDISPINFOW request{};
    EXPECT_EQ(unmade.GetToolTipText(11, &request), 0);
}

TEST_F(CToolbarAreaTest, TooltipsKeep255CharactersAndDisabledButtonsSaySo) {
    const std::wstring exact(255, L'x');
    const std::wstring longer = std::wstring(255, L'a') + std::wstring(45, L'b');
    toolbar.AddButton(11, AnIcon(), ToolbarButtonType::PushButton, L"Compare with the device");
    toolbar.AddButton(12, AnIcon(), ToolbarButtonType::CheckButton, exact);
    toolbar.AddButton(13, AnIcon(), ToolbarButtonType::PushButton, longer);
    toolbar.AddButton(14, AnIcon(), ToolbarButtonType::PushButton, L"");
    toolbar.AddButton(15, AnIcon(), ToolbarButtonType::PushButton, L"Help");
    toolbar.AddSeparator();

    EXPECT_EQ(ToolTip(11), L"Compare with the device");
    EXPECT_EQ(ToolTip(12), exact);
    // Of 300 characters the first 255 are kept and three dots follow, 258 in all. A text of
    // exactly 255 characters gets no dots.
    EXPECT_EQ(ToolTip(13), std::wstring(255, L'a') + L"...");
    // No text: nothing is answered, and the next button's text is not borrowed.
    EXPECT_EQ(ToolTip(14), std::nullopt);
    EXPECT_EQ(ToolTip(15), L"Help");
    // A separator has command 0, so this asks for the separator's tip. It gets no answer, just
    // like the unknown command 99.
    EXPECT_EQ(ToolTip(0), std::nullopt);
    EXPECT_EQ(ToolTip(99), std::nullopt);

    toolbar.EnableButton(11, false);
    EXPECT_EQ(ToolTip(11), L"This button is currently disabled!");
    toolbar.SetTextResource(nullptr);
    // The note for disabled buttons comes from the text resource, so without one it is empty, yet
    // the request still counts as answered. The button's own tip is kept by the tool bar and
    // returns once the button is enabled.
    EXPECT_EQ(ToolTip(11), L"");
    toolbar.EnableButton(11, true);
    EXPECT_EQ(ToolTip(11), L"Compare with the device");
}

TEST_F(CToolbarAreaTest, TheToolbarKeepsThePlaceTheFrameGivesIt) {
    EXPECT_GT(toolbar.GetHeight(), 16);
    // A tool bar control by default fits itself to its parent's width and picks its own height.
    // The frame stacks its areas itself, so the given place and size have to survive.
    MoveWindow(toolbar.Hwnd(), 0, 40, 333, 31, TRUE);
    const RECT rect = RectInParent(toolbar.Hwnd());
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right - rect.left, 333);
    EXPECT_EQ(rect.bottom - rect.top, 31);
}

}  // namespace
