// The four frame areas stacked as the frame stacks them, filled as the device application fills them: every
// text fits its window, nothing overlaps, and a picture of it is left for a person when asked for.

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AreaTestResources.h"
#include "TestBitmaps.h"
#include "framework/areas/CActionArea.h"
#include "framework/areas/CIdentificationArea.h"
#include "framework/areas/CStatusArea.h"
#include "framework/areas/CToolbarArea.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/LibraryIconCache.h"
#include "resource.h"
#include "tests/framework/support/ScratchFolder.h"
#include "tests/support/RecordingController.h"
#include "tests/support/WindowFixtures.h"
#include "tests/support/WindowImage.h"

namespace {

using testing_support::HostWindow;
using testing_support::RectInParent;

// Stack shares out exactly this client size, and the view's place gets whatever height the other
// areas leave.
constexpr int kWidth = 1000;
constexpr int kHeight = 560;

// A host whose client area is kWidth x kHeight, as the control's window would be.
class ReflectingHost : public HostWindow {
public:
    ReflectingHost() {
        RECT frame{0, 0, kWidth, kHeight};
        // The rectangle goes in as the client area and comes out as the outer frame, with left and
        // top usually below zero, so the outer size is a difference: -8 to 1008 gives a width of
        // 1016.
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SetWindowPos(Hwnd(), HWND_TOP, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_SHOWWINDOW);
    }

protected:
    win::Result OnMessage(const win::Message& message) override { return win::ReflectNotification(message); }
};

std::wstring TextOf(HWND window) {
    // One character more than the length leaves room for the terminator, and the resize then cuts
    // to the number really copied: "OK" gets a buffer of three and ends with two.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The text's size in the font, on one line, as a static or a button draws it.
SIZE Extent(HWND window, HFONT font, const std::wstring& text) {
    const win::WindowDC dc(window);
    // Declared after the device context, so the old font is selected back before the context is
    // released.
    const win::SelectObjectScope select(dc.Get(), font);
    RECT rect{};
    // DT_CALCRECT only measures and draws nothing. DT_NOPREFIX counts an ampersand as a visible
    // character, which matters for the second identification line.
    DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return {rect.right, rect.bottom};
}

HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// Rectangles that merely touch don't overlap: from 0 to 10 and from 10 to 20 have an empty
// intersection, for which IntersectRect returns FALSE.
bool Overlap(const RECT& a, const RECT& b) {
    RECT common{};
    return IntersectRect(&common, &a, &b) != FALSE;
}

// A round emblem on white for the left logo.
win::UniqueBitmap DrawEmblem(int size) {
    win::UniqueBitmap bitmap = area_tests::MakeBitmap(size, size, RGB(255, 255, 255), RGB(255, 255, 255));
    const win::WindowDC screen(nullptr);
    const HDC dc = CreateCompatibleDC(screen.Get());
    {
        // The inner block ends before DeleteDC, so the bitmap and the brush are no longer selected
        // when the context goes and the bitmap is handed out. Within the block the brush outlives
        // its selection, because it is declared first.
        const win::SelectObjectScope selectBitmap(dc, bitmap.Get());
        const win::UniqueBrush blue(CreateSolidBrush(RGB(32, 96, 160)));
        const win::SelectObjectScope selectBrush(dc, blue.Get());
        Ellipse(dc, 2, 2, size - 2, size - 2);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        RECT rect{0, 0, size, size};
        DrawTextW(dc, L"Q", 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DeleteDC(dc);
    return bitmap;
}

// Both tests start from the same complete window: SetUp creates the areas, Fill gives them content
// and Stack places them. The areas come after the host, the controller and the texts, so they are
// destroyed before what they refer to.
class FrameAreasImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fill takes its tool bar icons from the library, so they have to be acquired before it
        // runs.
        AcquireLibraryIcons();
        ASSERT_NE(identification.Create(host.Hwnd()), nullptr);
        ASSERT_NE(toolbar.Create(host.Hwnd()), nullptr);
        toolbar.SetUIController(&controller);
        toolbar.SetTextResource(&texts);
        // A plain white static control takes the place of the view. It has no size until Stack
        // moves it.
        viewPlace.Reset(CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", L"",
                                        WS_CHILD | WS_VISIBLE | SS_WHITERECT, 0, 0, 0, 0, host.Hwnd(),
                                        nullptr, nullptr, nullptr));
        ASSERT_NE(action.Create(host.Hwnd()), nullptr);
        action.SetUIController(&controller);
        ASSERT_NE(status.Create(host.Hwnd()), nullptr);
        status.SetTextResource(&texts);
        // An ASSERT that fails in Fill leaves only Fill, so SetUp still goes on to stack the
        // areas.
        Fill();
        Stack();
    }
    void TearDown() override { ReleaseLibraryIcons(); }

    void Fill() {
        identification.SetLine1(L"R512K Fieldbus Diagnostic Module");
        identification.SetLine2(L"Version 2.3.0 & Hardware Rev. B");
        // The second argument repeats the end of the first and names the part to be set in
        // italics.
        identification.SetLine3Italic(L"Physical layer diagnostics (Engineering release)",
                                      L"(Engineering release)");
        const win::UniqueBitmap emblem = DrawEmblem(48);
        identification.SetLeftLogo(emblem.Get());
        const std::wstring banner = scratch.Path() + L"banner.bmp";
        ASSERT_TRUE(area_tests::WriteBitmapFile(
            area_tests::MakeBitmap(160, 100, RGB(224, 112, 32), RGB(120, 60, 20)).Get(), banner));
        identification.SetRightLogoFromFile(banner);

        toolbar.AddButton(11, GetLibraryIcon(LibraryIcon::Modified), ToolbarButtonType::CheckButton,
                          L"Compare");
        toolbar.AddButton(12, GetLibraryIcon(LibraryIcon::Export), ToolbarButtonType::PushButton, L"Export");
        toolbar.AddButton(13, GetLibraryIcon(LibraryIcon::DataSet), ToolbarButtonType::PushButton, L"Print");
        toolbar.AddButton(15, GetLibraryIcon(LibraryIcon::Device), ToolbarButtonType::CheckedCheckButton,
                          L"Hexadecimal display");
        toolbar.AddSeparator();
        toolbar.AddButton(14, GetLibraryIcon(LibraryIcon::NotAvailable), ToolbarButtonType::PushButton,
                          L"Help");

        LOGFONTW font{};
        wcscpy_s(font.lfFaceName, L"Arial");
        // The font's height is left at zero. The first test measures the caption at the pane's
        // height less 20, so that is the size the area is expected to choose.
        font.lfWeight = FW_BOLD;
        action.SetCaption(L"Diagnosis", &font, RGB(0, 64, 128));
        const wchar_t* captions[] = {L"Apply",        L"Cancel",        L"OK",  L"Next >", L"< Back",
                                     L"Go to device", L"Go to segment", L"Help"};
        for (int index = 0; index < 8; ++index) {
            // The ids run from 1 to 8 in the order of the captions; the second test removes
            // buttons by these numbers. The last argument puts a button at the right with false
            // and at the left with true.
            action.AddButton(index + 1, captions[index], false);
        }

        status.SetConnectionState(ConnectionState::Online);
        status.SetCommunicating(true);
        status.SetDataSource(DataSource::DeviceLocked);
        status.SetDataSetState(DataSetState::ValidModified);
        status.SetModifiedInDevice(true);
        status.SetDirectMode(true);
        status.SetDeviceStatus(DeviceStatus::MaintenanceRequired);
        status.ShowProgress(true, 60);
        status.SetStatusText(L"Reading the parameters of segment 3...");
    }

    // Top to bottom: identification, tool bar, the view's place, actions, status.
    void Stack() {
        const int statusHeight = status.GetHeight();
        const int identificationHeight = identification.GetHeight();
        const int toolbarHeight = toolbar.GetHeight();
        const int actionHeight = action.GetHeight();
        // The view gets the remainder, so the five heights add up to kHeight exactly. With heights
        // of 22, 60, 30 and 40 for the areas it would be 560 - 152 = 408.
        const int viewHeight = kHeight - statusHeight - identificationHeight - toolbarHeight - actionHeight;
        MoveWindow(identification.Hwnd(), 0, 0, kWidth, identificationHeight, TRUE);
        MoveWindow(toolbar.Hwnd(), 0, identificationHeight, kWidth, toolbarHeight, TRUE);
        MoveWindow(viewPlace.Get(), 0, identificationHeight + toolbarHeight, kWidth, viewHeight, TRUE);
        MoveWindow(action.Hwnd(), 0, identificationHeight + toolbarHeight + viewHeight, kWidth, actionHeight,
                   TRUE);
        // Counting up from the bottom gives the same place as adding the four heights above,
        // because the view's height was computed as the remainder.
        status.Move(0, kHeight - statusHeight, kWidth, statusHeight, true);
    }

    std::vector<HWND> ChildrenOf(HWND parent) const {
        std::vector<HWND> children;
        // GW_CHILD and GW_HWNDNEXT visit only the direct children, in z-order from the top, so
        // callers must not rely on the order on screen.
        for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            children.push_back(child);
        }
        return children;
    }

    // Declared first and so destroyed last, which keeps the picture files in place as long as the
    // areas exist.
    test::ScratchFolder scratch{L"frame-areas"};
    ReflectingHost host;
    testing_support::RecordingController controller;
    CTextProvider texts;
    CIdentificationArea identification;
    CToolbarArea toolbar;
    win::UniqueWindow viewPlace;
    CActionArea action;
    CStatusArea status;
};

TEST_F(FrameAreasImageTest, EveryTextFitsItsWindowAndNothingOverlaps) {
    const HWND panel = identification.Hwnd();
    std::vector<RECT> texts;
    RECT logos[2]{};
    int logo = 0;
    for (const HWND child : ChildrenOf(panel)) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        const RECT rect = RectInParent(child);
        // The style's type bits tell a logo from a text line. The bound protects the array: a
        // third bitmap would be treated as a text and upset the count below.
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP && logo < 2) {
            logos[logo++] = rect;
            EXPECT_LE(rect.bottom, identification.GetHeight());
            continue;
        }
        // The italic line writes in line three's font.
        const HFONT font =
            FontOf(child) != nullptr ? FontOf(child) : FontOf(GetDlgItem(panel, IDC_IDENT_LINE3));
        const std::wstring text = TextOf(child);
        const SIZE extent = Extent(child, font, text);
        EXPECT_LE(extent.cx, rect.right - rect.left) << testing::PrintToString(text);
        EXPECT_LE(extent.cy, rect.bottom - rect.top) << testing::PrintToString(text);
        texts.push_back(rect);
    }
    ASSERT_EQ(logo, 2);
    // The exact counts keep the loops from passing for lack of anything to compare, for instance
    // if a line or a logo were hidden.
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (const RECT& other : logos) {
            EXPECT_FALSE(Overlap(texts[a], other)) << "line " << a << " and a logo";
        }
        // Starting at a + 1 checks each pair once and never a line against itself.
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            EXPECT_FALSE(Overlap(texts[a], texts[b])) << "lines " << a << " and " << b;
        }
    }

    // Every tool-bar button inside the bar.
    const int toolbarButtons = static_cast<int>(SendMessageW(toolbar.Hwnd(), TB_BUTTONCOUNT, 0, 0));
    // Five buttons and one separator; the control counts both.
    ASSERT_EQ(toolbarButtons, 6);
    for (int index = 0; index < toolbarButtons; ++index) {
        RECT rect{};
        SendMessageW(toolbar.Hwnd(), TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        EXPECT_LE(rect.bottom, toolbar.GetHeight()) << "button " << index;
    }

    // Action buttons: captions fit, no two meet, and the first stays clear of the caption.
    const std::vector<HWND> buttons = ChildrenOf(action.Hwnd());
    ASSERT_EQ(buttons.size(), 8u);
    LOGFONTW font{};
    wcscpy_s(font.lfFaceName, L"Arial");
    font.lfWeight = FW_BOLD;
    // The test builds the caption's font again to learn its width. A positive height is the height
    // of the character cell, so a pane 40 pixels high gives a caption of 20.
    font.lfHeight = action.GetHeight() - 20;
    const win::UniqueFont captionFont(CreateFontIndirectW(&font));
    // The caption starts 10 pixels from the left edge, so its end is that margin plus its measured
    // width.
    const int captionEnd = 10 + Extent(action.Hwnd(), captionFont.Get(), L"Diagnosis").cx;
    RECT client{};
    GetClientRect(action.Hwnd(), &client);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const RECT rect = RectInParent(buttons[index]);
        const std::wstring caption = TextOf(buttons[index]);
        // The eight extra pixels are room for the button's edges on top of the text, so a caption
        // that only just fits the window isn't enough.
        EXPECT_LE(Extent(buttons[index], FontOf(buttons[index]), caption).cx + 8, rect.right - rect.left)
            << testing::PrintToString(caption);
        EXPECT_GE(rect.left, captionEnd) << testing::PrintToString(caption);
        EXPECT_GE(rect.top, 0);
        EXPECT_LE(rect.bottom, client.bottom);
        for (std::size_t other = index + 1; other < buttons.size(); ++other) {
            EXPECT_FALSE(Overlap(rect, RectInParent(buttons[other]))) << testing::PrintToString(caption);
        }
    }

    // Status panes with a text: icon and text inside the pane.
    const HWND bar = status.GetHwnd();
    // These two panes are the connection and the data source, which show both an icon and a text
    // here. The message pane has no icon and takes the width that is left.
    for (const int pane : {0, 2}) {
        wchar_t text[128] = {};
        SendMessageW(bar, SB_GETTEXTW, pane, reinterpret_cast<LPARAM>(text));
        RECT rect{};
        SendMessageW(bar, SB_GETRECT, pane, reinterpret_cast<LPARAM>(&rect));
        const int needed = GetSystemMetrics(SM_CXSMICON) + Extent(bar, FontOf(bar), text).cx + 6;
        EXPECT_LE(needed, rect.right - rect.left) << testing::PrintToString(std::wstring(text));
    }

    const std::wstring folder = testing_support::ImageFolder();
    // An empty folder name means that no picture was asked for, so an ordinary run writes no
    // image.
    if (!folder.empty()) {
        EXPECT_TRUE(testing_support::SaveWindowImage(host.Hwnd(), folder + L"frame-areas.png"));
    }
}

TEST_F(FrameAreasImageTest, APictureAndLeftButtonsShareTheActionPane) {
    const int captionHeight = action.GetHeight() - 20;
    const std::wstring picture = scratch.Path() + L"picture.bmp";
    // The picture is twice as high as the caption space and has sides of 3 to 2, so it must be
    // scaled down with its proportions kept: for a caption height of 20 it shrinks from 60 x 40 to
    // 30 x 20.
    ASSERT_TRUE(area_tests::WriteBitmapFile(
        area_tests::MakeBitmap(3 * captionHeight, 2 * captionHeight, RGB(32, 96, 160), RGB(255, 0, 255), 6)
            .Get(),
        picture));
    ASSERT_TRUE(action.SetImage(picture));
    // A dialog's set: three buttons at the right, two at the left.
    for (int id = 4; id <= 8; ++id) {
        // Removes the last five of the eight buttons from Fill and leaves Apply, Cancel and OK at
        // the right.
        action.RemoveButton(id);
    }
    action.AddButton(21, L"Export", true);
    action.AddButton(22, L"Print", true);
    // Nothing in this test checks the tall logo; it shows only in the saved picture.
    identification.SetRightLogoFromResource(IDB_AREA_TEST_TALL_LOGO);

    // The picture is halved to 1.5 caption heights; the left buttons follow it, the right ones stay.
    const int pictureEnd = 10 + 3 * captionHeight / 2;
    const std::vector<HWND> buttons = ChildrenOf(action.Hwnd());
    // Three buttons are left from Fill and two were added at the left.
    ASSERT_EQ(buttons.size(), 5u);
    for (std::size_t a = 0; a < buttons.size(); ++a) {
        const RECT rect = RectInParent(buttons[a]);
        // At least 13 pixels must lie between the picture and any button. With a caption height of
        // 20 the picture ends at 40, so no button may start before 53.
        EXPECT_GE(rect.left, pictureEnd + 13) << testing::PrintToString(TextOf(buttons[a]));
        for (std::size_t b = a + 1; b < buttons.size(); ++b) {
            EXPECT_FALSE(Overlap(rect, RectInParent(buttons[b])))
                << testing::PrintToString(TextOf(buttons[a])) << " and "
                << testing::PrintToString(TextOf(buttons[b]));
        }
    }
    // The pixel lies half a caption height inside the picture's top left corner, away from its
    // edge, so it shows the fill colour only if the picture was really drawn at (10, 10).
    EXPECT_EQ(area_tests::ScreenPixel(action.Hwnd(), 10 + captionHeight / 2, 10 + captionHeight / 2),
              RGB(32, 96, 160));

    const std::wstring folder = testing_support::ImageFolder();
    if (!folder.empty()) {
        EXPECT_TRUE(testing_support::SaveWindowImage(host.Hwnd(), folder + L"frame-areas-picture.png"));
    }
}

}  // namespace
