#include "framework/areas/CActionArea.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBitmaps.h"
#include "tests/framework/support/ScratchFolder.h"
#include "tests/support/RecordingController.h"
#include "tests/support/WindowFixtures.h"

namespace {

using area_tests::MakeBitmap;
using area_tests::ScreenPixel;
using area_tests::WriteBitmapFile;
using testing_support::HostWindow;
using testing_support::RecordingController;
using testing_support::RectInParent;

constexpr int kWidth = 900;
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlue = RGB(32, 96, 160);

std::wstring TextOf(HWND window) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

class CActionAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(area.Create(host.Hwnd()), nullptr);
        area.SetUIController(&controller);
        MoveWindow(area.Hwnd(), 0, 0, kWidth, area.GetHeight(), TRUE);
    }

    // The area's buttons, in creation order.
    std::vector<HWND> Buttons() const {
        std::vector<HWND> buttons;
        for (HWND child = GetWindow(area.Hwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            buttons.push_back(child);
        }
        return buttons;
    }

    HWND ButtonNamed(const std::wstring& caption) const {
        for (const HWND button : Buttons()) {
            if (TextOf(button) == caption) {
                return button;
            }
        }
        return nullptr;
    }

    int Top() const {
        RECT client{};
        GetClientRect(area.Hwnd(), &client);
        return client.bottom / 2 - 14;
    }

    void ExpectButtonAt(const std::wstring& caption, int x) const {
        const HWND button = ButtonNamed(caption);
        ASSERT_NE(button, nullptr) << "no button " << testing::PrintToString(caption);
        const RECT rect = RectInParent(button);
        EXPECT_EQ(rect.left, x) << testing::PrintToString(caption);
        EXPECT_EQ(rect.top, Top()) << testing::PrintToString(caption);
        EXPECT_EQ(rect.right - rect.left, 100) << testing::PrintToString(caption);
        EXPECT_EQ(rect.bottom - rect.top, 28) << testing::PrintToString(caption);
    }

    // A blue picture in a wide magenta frame, so that the frame stays magenta when the picture is halved.
    std::wstring WritePicture(SIZE size) {
        std::wstring path = scratch.Path() + L"picture.bmp";
        EXPECT_TRUE(WriteBitmapFile(MakeBitmap(size.cx, size.cy, kBlue, kMagenta, 6).Get(), path));
        return path;
    }

    test::ScratchFolder scratch{L"action-area"};
    HostWindow host{kWidth + 40, 300};
    RecordingController controller;
    CActionArea area;
};

TEST_F(CActionAreaTest, RightAlignedButtonsLineUpInTheirOrderEndingTenPixelsFromTheEdge) {
    EXPECT_GT(area.GetHeight(), 28);
    const wchar_t* captions[] = {L"Apply", L"Cancel", L"OK",      L"Next",
                                 L"Back",  L"Device", L"Segment", L"Help"};
    for (int index = 0; index < 8; ++index) {
        EXPECT_TRUE(area.AddButton(index + 1, captions[index], false));
    }
    for (int index = 0; index < 8; ++index) {
        ExpectButtonAt(captions[index], kWidth - (8 - index) * 110);
    }
    EXPECT_EQ(RectInParent(ButtonNamed(L"Help")).right, kWidth - 10);

    // The layout follows the width, and a removed button closes its gap.
    MoveWindow(area.Hwnd(), 0, 0, kWidth + 50, area.GetHeight(), TRUE);
    ExpectButtonAt(L"Apply", kWidth + 50 - 8 * 110);
    EXPECT_TRUE(area.RemoveButton(3));
    EXPECT_EQ(ButtonNamed(L"OK"), nullptr);
    ExpectButtonAt(L"Apply", kWidth + 50 - 7 * 110);
    ExpectButtonAt(L"Next", kWidth + 50 - 5 * 110);
    EXPECT_FALSE(area.RemoveButton(3));
}

TEST_F(CActionAreaTest, LeftAlignedButtonsStartAfterTheCaption) {
    area.AddButton(1, L"Left one", true);
    area.AddButton(2, L"Right", false);
    area.AddButton(3, L"Left two", true);
    ExpectButtonAt(L"Left one", 10);
    ExpectButtonAt(L"Left two", 120);
    ExpectButtonAt(L"Right", kWidth - 110);

    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    const std::wstring caption = L"Diagnosis";
    EXPECT_TRUE(area.SetCaption(caption, &font, RGB(0, 0, 128)));
    // The caption is measured at the caption height (the pane less 20) and gets 3 pixels more.
    font.lfHeight = area.GetHeight() - 20;
    const win::UniqueFont measured(CreateFontIndirectW(&font));
    SIZE extent{};
    {
        const win::WindowDC dc(area.Hwnd());
        const win::SelectObjectScope select(dc.Get(), measured.Get());
        GetTextExtentPoint32W(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    }
    const int left = 10 + extent.cx + 3 + 13;
    ExpectButtonAt(L"Left one", left);
    ExpectButtonAt(L"Left two", left + 110);
    ExpectButtonAt(L"Right", kWidth - 110);

    // An empty caption takes no room.
    EXPECT_TRUE(area.SetCaption(L"", &font, 0));
    ExpectButtonAt(L"Left one", 10);
}

TEST_F(CActionAreaTest, AButtonIdIsTakenOnce) {
    EXPECT_TRUE(area.AddButton(7, L"First", false));
    EXPECT_FALSE(area.AddButton(7, L"Second", true));
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(TextOf(Buttons()[0]), L"First");
    ExpectButtonAt(L"First", kWidth - 110);

    EXPECT_TRUE(area.SetButtonText(L"Renamed", 7));
    EXPECT_EQ(TextOf(Buttons()[0]), L"Renamed");
    EXPECT_FALSE(area.SetButtonText(L"Nobody", 8));
}

TEST_F(CActionAreaTest, ControlIdsStayFewHoweverOftenThePaneIsMadeAgain) {
    const auto controlIds = [&] {
        std::vector<int> ids;
        for (const HWND button : Buttons()) {
            ids.push_back(GetDlgCtrlID(button));
        }
        return ids;
    };
    const auto addThree = [&] {
        for (const int id : {1, 2, 3}) {
            area.AddButton(id, L"Button " + std::to_wstring(id), false);
        }
    };
    addThree();
    const std::vector<int> first = controlIds();
    ASSERT_EQ(first, (std::vector<int>{1000, 1001, 1002}));
    // A container deactivates and activates the control again and again: each time the pane is made anew.
    for (int again = 0; again < 3; ++again) {
        area.DestroyWindowNow();
        ASSERT_NE(area.Create(host.Hwnd()), nullptr);
        addThree();
    }
    EXPECT_EQ(controlIds(), first);
    // A button taken away leaves its id to the next one.
    ASSERT_TRUE(area.RemoveButton(2));
    ASSERT_TRUE(area.AddButton(9, L"Button 9", false));
    EXPECT_EQ(GetDlgCtrlID(ButtonNamed(L"Button 9")), 1001);
}

TEST_F(CActionAreaTest, ButtonsAreEnabledOneByOneOrAllTogether) {
    area.AddButton(1, L"One", false);
    area.AddButton(2, L"Two", false);
    area.EnableButton(2, false);
    area.EnableButton(9, false);
    EXPECT_TRUE(IsWindowEnabled(ButtonNamed(L"One")));
    EXPECT_FALSE(IsWindowEnabled(ButtonNamed(L"Two")));
    area.EnableAllButtons(false);
    EXPECT_FALSE(IsWindowEnabled(ButtonNamed(L"One")));
    area.EnableAllButtons(true);
    EXPECT_TRUE(IsWindowEnabled(ButtonNamed(L"Two")));

    area.RemoveAllButtons();
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(area.AddButton(1, L"One again", false));
}

TEST_F(CActionAreaTest, ACaptionLongerThanItsButtonEndsInAnEllipsis) {
    const auto inkWidth = [](HWND button) {
        const HDC dc = GetDC(button);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
        const std::wstring text = TextOf(button);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(button, dc);
        return extent.cx;
    };
    const std::wstring longCaption = L"Go to the segment of this device now";
    area.AddButton(1, L"Go to segment", false);
    area.AddButton(2, longCaption, false);
    EXPECT_NE(ButtonNamed(L"Go to segment"), nullptr) << "a caption that fits is shown whole";
    const HWND button = Buttons().at(1);
    const std::wstring shown = TextOf(button);
    EXPECT_TRUE(shown.ends_with(L"...")) << testing::PrintToString(shown);
    EXPECT_TRUE(longCaption.starts_with(shown.substr(0, shown.size() - 3))) << testing::PrintToString(shown);
    EXPECT_GT(shown.size(), 6u) << "as much as fits is kept";
    EXPECT_LT(inkWidth(button), 100 - 8) << "the text stays clear of the button's frame";

    // A new caption is fitted anew, and one that fits is whole again.
    ASSERT_TRUE(area.SetButtonText(longCaption + L" and then", 1));
    EXPECT_TRUE(TextOf(Buttons().at(0)).ends_with(L"..."));
    ASSERT_TRUE(area.SetButtonText(L"Back", 2));
    EXPECT_EQ(TextOf(button), L"Back");
}

TEST_F(CActionAreaTest, ADisabledButtonRaisesNothingHoweverItIsPressed) {
    area.AddButton(2, L"Cancel", false);
    const HWND button = ButtonNamed(L"Cancel");
    area.EnableButton(2, false);
    SendMessageW(button, BM_CLICK, 0, 0);
    SendMessageW(area.Hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_TRUE(controller.raised.empty());
    area.EnableButton(2, true);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(controller.raised.size(), 1u);
}

TEST_F(CActionAreaTest, AClickRaisesAnActionWithTheButtonsIdAndGivesItTheFocus) {
    area.AddButton(3, L"OK", false);
    area.AddButton(2, L"Cancel", false);
    SetFocus(host.Hwnd());
    SendMessageW(ButtonNamed(L"Cancel"), BM_CLICK, 0, 0);
    ASSERT_EQ(controller.raised.size(), 1u);
    EXPECT_EQ(controller.raised[0].type, UIEventType::Action);
    EXPECT_EQ(controller.raised[0].id, 2);
    EXPECT_EQ(controller.raised[0].checkState, ActionCheckState::NotCheckable);
    EXPECT_EQ(controller.raised[0].tag, L"");
    EXPECT_EQ(GetFocus(), ButtonNamed(L"Cancel"));

    // Without a controller nothing is raised.
    area.SetUIController(nullptr);
    SendMessageW(ButtonNamed(L"OK"), BM_CLICK, 0, 0);
    EXPECT_EQ(controller.raised.size(), 1u);
}

TEST_F(CActionAreaTest, AHandlerMayRemoveTheButtonsOrThePaneWhileAClickIsHandled) {
    area.AddButton(1, L"Clear", false);
    area.AddButton(2, L"Close", false);
    controller.onRaise = [&](CUIEventBase* event) {
        if (static_cast<CActionEvent*>(event)->GetActionId() == 1) {
            area.RemoveAllButtons();
        } else {
            area.DestroyWindowNow();
        }
    };
    SendMessageW(ButtonNamed(L"Clear"), BM_CLICK, 0, 0);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(area.IsWindow());

    area.AddButton(2, L"Close", false);
    SendMessageW(ButtonNamed(L"Close"), BM_CLICK, 0, 0);
    EXPECT_FALSE(area.IsWindow());
    EXPECT_EQ(controller.raised.size(), 2u);
}

TEST_F(CActionAreaTest, HelpRequestsGoToTheControllerWithTheirContext) {
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.dwContextId = 11;
    EXPECT_TRUE(SendMessageW(area.Hwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help)));
    ASSERT_EQ(controller.helpRequests.size(), 1u);
    EXPECT_EQ(controller.helpRequests[0], std::make_pair(0, 11));
}

TEST_F(CActionAreaTest, APictureIsScaledToTheCaptionHeightAndDrawnWithoutItsCornerColour) {
    const int captionHeight = area.GetHeight() - 20;
    area.AddButton(1, L"Left", true);
    EXPECT_TRUE(area.SetImage(WritePicture({4 * captionHeight, 2 * captionHeight})));
    // Scaled to half: twice as wide as the caption is high; the buttons keep 13 pixels from it.
    const int pictureWidth = 2 * captionHeight;
    ExpectButtonAt(L"Left", 10 + pictureWidth + 13);

    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ScreenPixel(area.Hwnd(), 10 + pictureWidth / 2, 10 + captionHeight / 2), kBlue);
    // The border has the colour of the corner pixel, so it is transparent.
    EXPECT_EQ(ScreenPixel(area.Hwnd(), 10, 10), background);
    EXPECT_EQ(ScreenPixel(area.Hwnd(), 10 + pictureWidth - 1, 10 + captionHeight - 1), background);
}

TEST_F(CActionAreaTest, ASmallPictureKeepsItsSizeAndABadOneIsRefused) {
    area.AddButton(1, L"Left", true);
    EXPECT_TRUE(area.SetImage(WritePicture({30, 12})));
    ExpectButtonAt(L"Left", 10 + 30 + 13);

    EXPECT_FALSE(area.SetImage(scratch.Path() + L"missing.bmp"));
    const std::wstring notABitmap = scratch.Path() + L"text.bmp";
    {
        const win::UniqueKernelHandle file(CreateFileW(notABitmap.c_str(), GENERIC_WRITE, 0, nullptr,
                                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file.Get(), "not a bitmap", 12, &written, nullptr));
    }
    EXPECT_FALSE(area.SetImage(notABitmap));
    // The picture set before stays.
    area.AddButton(2, L"Left two", true);
    ExpectButtonAt(L"Left two", 10 + 30 + 13 + 110);
}

}  // namespace
