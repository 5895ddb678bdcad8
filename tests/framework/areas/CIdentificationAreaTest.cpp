#include "framework/areas/CIdentificationArea.h"

#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AreaTestResources.h"
#include "TestBitmaps.h"
#include "platform/win/Handles.h"
#include "resource.h"
#include "tests/framework/support/ScratchFolder.h"
#include "tests/support/SentMessages.h"
#include "tests/support/WindowFixtures.h"
#include "tests/support/WindowImage.h"

namespace {

using area_tests::BitmapSize;
using area_tests::MakeBitmap;
using area_tests::ScreenPixel;
using area_tests::WriteBitmapFile;
using testing_support::HostWindow;
using testing_support::RectInParent;

constexpr int kWidth = 600;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(32, 96, 160);
constexpr COLORREF kGrey = RGB(90, 90, 90);
constexpr SIZE kTallLogoResource{40, 200};

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

SIZE SizeOf(HWND window) {
    const RECT rect = RectInParent(window);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The two bitmap statics of a panel, left one first.
std::pair<HWND, HWND> LogoWindows(HWND panel) {
    std::vector<HWND> logos;
    for (const HWND child : Children(panel)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
            logos.push_back(child);
        }
    }
    if (logos.size() != 2) {
        ADD_FAILURE() << "the panel has " << logos.size() << " logo windows";
        return {nullptr, nullptr};
    }
    if (RectInParent(logos[0]).left > RectInParent(logos[1]).left) {
        std::swap(logos[0], logos[1]);
    }
    return {logos[0], logos[1]};
}

HWND ItalicLine(HWND panel) {
    for (const HWND child : Children(panel)) {
        if (ClassOf(child).find(L"RichEdit20W") != std::wstring::npos) {
            return child;
        }
    }
    return nullptr;
}

HBITMAP Shown(HWND logo) {
    return reinterpret_cast<HBITMAP>(SendMessageW(logo, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// The three lines stand in one column: x and width as given, 4 pixels apart, from y 10.
void ExpectTextColumn(HWND panel, int x, int width) {
    const HWND italic = ItalicLine(panel);
    const HWND lines[] = {GetDlgItem(panel, IDC_IDENT_LINE1), GetDlgItem(panel, IDC_IDENT_LINE2),
                          italic != nullptr ? italic : GetDlgItem(panel, IDC_IDENT_LINE3)};
    const int lineHeight = SizeOf(lines[0]).cy;
    EXPECT_GT(lineHeight, 0);
    for (int index = 0; index < 3; ++index) {
        const RECT rect = RectInParent(lines[index]);
        EXPECT_EQ(rect.left, x) << "line " << index + 1;
        EXPECT_EQ(rect.right - rect.left, width) << "line " << index + 1;
        EXPECT_EQ(rect.top, 10 + index * (lineHeight + 4)) << "line " << index + 1;
        EXPECT_EQ(rect.bottom - rect.top, lineHeight) << "line " << index + 1;
    }
}

// Whether the characters [start, end) of a rich edit are all italic (true) or all upright (false).
std::optional<bool> ItalicRange(HWND richEdit, LONG start, LONG end) {
    CHARRANGE range{start, end};
    SendMessageW(richEdit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(richEdit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    if ((format.dwMask & CFM_ITALIC) == 0) {
        return std::nullopt;  // mixed
    }
    return (format.dwEffects & CFE_ITALIC) != 0;
}

class CIdentificationAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = MakePanel();
        ASSERT_NE(panel, nullptr);
        logoHeight = area->GetHeight() - 20;
    }

    HWND MakePanel() {
        area = std::make_unique<CIdentificationArea>();
        if (area->Create(host.Hwnd()) == nullptr) {
            return nullptr;
        }
        MoveWindow(area->Hwnd(), 0, 0, kWidth, area->GetHeight(), TRUE);
        return area->Hwnd();
    }

    std::wstring WriteLogo(const wchar_t* name, SIZE size) {
        std::wstring path = scratch.Path() + name;
        EXPECT_TRUE(WriteBitmapFile(MakeBitmap(size.cx, size.cy, kBlue, kGrey).Get(), path));
        return path;
    }

    HWND Item(int id) const { return GetDlgItem(panel, id); }

    test::ScratchFolder scratch{L"identification-area"};
    HostWindow host{800, 300};
    std::unique_ptr<CIdentificationArea> area;
    HWND panel = nullptr;
    int logoHeight = 0;
};

TEST_F(CIdentificationAreaTest, WithoutLogosTheTextColumnSpansThePanelLessItsMargins) {
    for (const int id : {IDC_IDENT_LINE1, IDC_IDENT_LINE2, IDC_IDENT_LINE3}) {
        EXPECT_EQ(GetWindowTextLengthW(Item(id)), 0) << "a new panel shows no text in item " << id;
    }
    EXPECT_EQ(area->GetHeight(), SizeOf(panel).cy);
    EXPECT_GT(logoHeight, 0);
    ExpectTextColumn(panel, 20, kWidth - 40);

    MoveWindow(panel, 0, 0, kWidth + 100, area->GetHeight(), TRUE);
    ExpectTextColumn(panel, 20, kWidth + 60);
}

TEST_F(CIdentificationAreaTest, LogosAreFittedToTheLogoHeightAndFrameTheTextColumn) {
    enum class Source { Handle, File, Resource };
    struct Case {
        const char* name;
        Source source;
        bool left;
        SIZE bitmap;
        SIZE shown;
    };
    const int high = 2 * logoHeight;
    // The resource is scaled by its height over the logo height, each side truncated.
    const double factor = static_cast<double>(kTallLogoResource.cy) / logoHeight;
    const SIZE fittedResource{static_cast<int>(kTallLogoResource.cx / factor),
                              static_cast<int>(kTallLogoResource.cy / factor)};
    const Case cases[] = {
        {"small handle, left", Source::Handle, true, {30, 20}, {30, 20}},
        {"twice as high handle, right", Source::Handle, false, {64, high}, {32, logoHeight}},
        {"as high as the logo height, from a file, right",
         Source::File,
         false,
         {45, logoHeight},
         {45, logoHeight}},
        {"twice as high file, left", Source::File, true, {90, high}, {45, logoHeight}},
        {"tall resource, right", Source::Resource, false, kTallLogoResource, fittedResource},
        {"tall resource, left", Source::Resource, true, kTallLogoResource, fittedResource},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_NE(MakePanel(), nullptr);
        const HWND newPanel = area->Hwnd();
        switch (test.source) {
            case Source::Handle: {
                const win::UniqueBitmap bitmap = MakeBitmap(test.bitmap.cx, test.bitmap.cy, kBlue, kGrey);
                test.left ? area->SetLeftLogo(bitmap.Get()) : area->SetRightLogo(bitmap.Get());
                break;
            }
            case Source::File: {
                const std::wstring path = WriteLogo(L"logo.bmp", test.bitmap);
                test.left ? area->SetLeftLogoFromFile(path) : area->SetRightLogoFromFile(path);
                break;
            }
            case Source::Resource:
                test.left ? area->SetLeftLogoFromResource(IDB_AREA_TEST_TALL_LOGO)
                          : area->SetRightLogoFromResource(IDB_AREA_TEST_TALL_LOGO);
                break;
        }
        const auto [left, right] = LogoWindows(newPanel);
        const HWND logo = test.left ? left : right;
        const SIZE bitmap = BitmapSize(Shown(logo));
        EXPECT_EQ(bitmap.cx, test.shown.cx);
        EXPECT_EQ(bitmap.cy, test.shown.cy);
        const RECT rect = RectInParent(logo);
        EXPECT_EQ(rect.right - rect.left, test.shown.cx);
        EXPECT_EQ(rect.bottom - rect.top, test.shown.cy);
        EXPECT_EQ(rect.top, 10);
        EXPECT_EQ(rect.left, test.left ? 10 : kWidth - 10 - test.shown.cx);
        const int otherWidth = SizeOf(test.left ? right : left).cx;
        EXPECT_EQ(otherWidth, 0);
        ExpectTextColumn(newPanel, test.left ? test.shown.cx + 20 : 20, kWidth - test.shown.cx - 40);
    }
}

TEST_F(CIdentificationAreaTest, BothLogosNarrowTheColumnFromEachSide) {
    area->SetLeftLogoFromFile(WriteLogo(L"left.bmp", {50, 30}));
    area->SetRightLogoFromResource(IDB_AREA_TEST_TALL_LOGO);
    const auto [left, right] = LogoWindows(panel);
    const int rightWidth = SizeOf(right).cx;
    ASSERT_GT(rightWidth, 0);
    ExpectTextColumn(panel, 70, kWidth - 50 - rightWidth - 40);
    EXPECT_EQ(RectInParent(right).right, kWidth - 10);
}

TEST_F(CIdentificationAreaTest, ALogoHandleIsCopiedAndTheCallerKeepsItsBitmap) {
    const win::UniqueBitmap mine = MakeBitmap(30, 20, kBlue, kGrey);
    area->SetLeftLogo(mine.Get());
    const HWND left = LogoWindows(panel).first;
    const HBITMAP shown = Shown(left);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, mine.Get());

    // A null handle changes nothing; another bitmap replaces the copy, which is then deleted.
    area->SetLeftLogo(nullptr);
    EXPECT_EQ(Shown(left), shown);
    const win::UniqueBitmap other = MakeBitmap(40, 25, kGrey, kBlue);
    area->SetLeftLogo(other.Get());
    EXPECT_EQ(BitmapSize(Shown(left)).cx, 40);
    EXPECT_EQ(GetObjectType(shown), 0u);
    EXPECT_EQ(BitmapSize(mine.Get()).cx, 30);
}

TEST_F(CIdentificationAreaTest, ALogoThatDoesNotLoadLeavesItsSideEmptyAtTheOldSize) {
    area->SetRightLogoFromFile(WriteLogo(L"right.bmp", {36, 24}));
    area->SetLeftLogoFromResource(IDB_AREA_TEST_TALL_LOGO);
    const auto [left, right] = LogoWindows(panel);
    const SIZE rightSize = SizeOf(right);
    const SIZE leftSize = SizeOf(left);
    ASSERT_NE(Shown(right), nullptr);

    area->SetRightLogoFromFile(scratch.Path() + L"missing.bmp");
    area->SetLeftLogoFromResource(IDB_AREA_TEST_MISSING);
    EXPECT_EQ(Shown(right), nullptr);
    EXPECT_EQ(Shown(left), nullptr);
    EXPECT_EQ(SizeOf(right).cx, rightSize.cx);
    EXPECT_EQ(SizeOf(left).cy, leftSize.cy);
}

TEST_F(CIdentificationAreaTest, LinesShowTheirTextWithAmpersandsAsTyped) {
    area->SetLine1(L"Research & Development");
    area->SetLine2(L"Version 2.3 && later");
    area->SetLine3(L"&Third");
    const int ids[] = {IDC_IDENT_LINE1, IDC_IDENT_LINE2, IDC_IDENT_LINE3};
    const wchar_t* texts[] = {L"Research & Development", L"Version 2.3 && later", L"&Third"};
    for (int index = 0; index < 3; ++index) {
        wchar_t text[64] = {};
        GetWindowTextW(Item(ids[index]), text, 64);
        EXPECT_STREQ(text, texts[index]);
        EXPECT_NE(GetWindowLongPtrW(Item(ids[index]), GWL_STYLE) & SS_NOPREFIX, 0) << "line " << index + 1;
    }
}

TEST_F(CIdentificationAreaTest, ThePanelIsWhiteBehindItsLines) {
    area->SetLine1(L"W");
    ShowWindow(host.Hwnd(), SW_SHOW);
    const RECT line1 = RectInParent(Item(IDC_IDENT_LINE1));
    // Inside line 1, well after its one letter; and below the lines.
    EXPECT_EQ(ScreenPixel(panel, line1.right - 5, line1.top + 3), kWhite);
    EXPECT_EQ(ScreenPixel(panel, kWidth / 2, area->GetHeight() - 3), kWhite);
}

TEST_F(CIdentificationAreaTest, TheItalicLineReplacesLineThreeAndSlantsOnlyTheFirstOccurrence) {
    const std::wstring text = L"Firmware (beta) with beta tools";
    EXPECT_NE(area->SetLine3Italic(text, L"beta"), 0);
    const HWND italic = ItalicLine(panel);
    ASSERT_NE(italic, nullptr);
    EXPECT_FALSE(IsWindowVisible(Item(IDC_IDENT_LINE3)));
    EXPECT_TRUE(IsWindowVisible(italic));
    EXPECT_NE(GetWindowLongPtrW(italic, GWL_STYLE) & ES_READONLY, 0);
    // It writes in line three's font.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Item(IDC_IDENT_LINE3), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(italic, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ(format.szFaceName, font.lfFaceName);
    wchar_t shown[64] = {};
    GetWindowTextW(italic, shown, 64);
    EXPECT_EQ(shown, text);

    const LONG first = static_cast<LONG>(text.find(L"beta"));
    const LONG second = static_cast<LONG>(text.rfind(L"beta"));
    EXPECT_EQ(ItalicRange(italic, 0, first), false);
    EXPECT_EQ(ItalicRange(italic, first, first + 4), true);
    EXPECT_EQ(ItalicRange(italic, first + 4, second + 4), false);

    // The italic line takes line three's place in the layout from now on.
    ExpectTextColumn(panel, 20, kWidth - 40);
    MoveWindow(panel, 0, 0, kWidth - 100, area->GetHeight(), TRUE);
    ExpectTextColumn(panel, 20, kWidth - 140);
}

TEST_F(CIdentificationAreaTest, AnItalicPartNotInTheTextLeavesItAllUpright) {
    const std::wstring text = L"Firmware Beta";
    EXPECT_EQ(area->SetLine3Italic(text, L"beta"), 0);
    const HWND italic = ItalicLine(panel);
    ASSERT_NE(italic, nullptr);
    EXPECT_EQ(ItalicRange(italic, 0, static_cast<LONG>(text.size())), false);

    // Asked again, the new text starts upright and only its own part is italic.
    EXPECT_NE(area->SetLine3Italic(L"Beta tools", L"tools"), 0);
    EXPECT_EQ(ItalicLine(panel), italic);
    EXPECT_EQ(ItalicRange(italic, 0, 5), false);
    EXPECT_EQ(ItalicRange(italic, 5, 10), true);
}

// Which columns of the italic line's picture hold ink (anything not white).
std::vector<bool> InkedColumns(HWND line) {
    RECT client{};
    GetClientRect(line, &client);
    const win::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    const win::WindowDC screen(nullptr);
    const win::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    const win::SelectObjectScope select(dc.Get(), bitmap.Get());
    FillRect(dc.Get(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageW(line, WM_PRINT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<bool> inked(static_cast<std::size_t>(client.right), false);
    for (int x = 0; x < client.right; ++x) {
        for (int y = 0; y < client.bottom; ++y) {
            if (GetPixel(dc.Get(), x, y) != kWhite) {
                inked[static_cast<std::size_t>(x)] = true;
                break;
            }
        }
    }
    return inked;
}

// The runs of inked columns that blank columns, at least two, keep apart: the words of a line.
std::vector<std::pair<int, int>> Words(const std::vector<bool>& inked) {
    std::vector<std::pair<int, int>> words;
    int blank = 2;
    for (int x = 0; x < static_cast<int>(inked.size()); ++x) {
        if (!inked[static_cast<std::size_t>(x)]) {
            ++blank;
            continue;
        }
        if (blank >= 2 || words.empty()) {
            words.emplace_back(x, x + 1);
        } else {
            words.back().second = x + 1;
        }
        blank = 0;
    }
    return words;
}

TEST_F(CIdentificationAreaTest, TheItalicRunKeepsItsLastLetterAndTheSpaceAfterIt) {
    const std::wstring text = L"A minimal business object";
    ShowWindow(host.Hwnd(), SW_SHOW);
    ASSERT_NE(area->SetLine3Italic(text, L"minimal"), 0);
    const HWND italic = ItalicLine(panel);
    ASSERT_NE(italic, nullptr);
    if (const std::wstring folder = testing_support::ImageFolder(); !folder.empty()) {
        testing_support::SaveWindowImage(panel, folder + L"italic-line.png");
    }
    // Four words apart, the italic one as wide as its letters in italics.
    const std::vector<std::pair<int, int>> words = Words(InkedColumns(italic));
    ASSERT_EQ(words.size(), 4u) << "each space shows";
    LOGFONTW slanted{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Item(IDC_IDENT_LINE3), WM_GETFONT, 0, 0)), sizeof slanted,
               &slanted);
    slanted.lfItalic = TRUE;
    const win::UniqueFont font(CreateFontIndirectW(&slanted));
    const win::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    const win::SelectObjectScope select(dc.Get(), font.Get());
    SIZE letters{};
    GetTextExtentPoint32W(dc.Get(), L"minimal", 7, &letters);
    EXPECT_GE(words[1].second - words[1].first, letters.cx - 1) << "the last italic letter is whole";
}

TEST_F(CIdentificationAreaTest, TheItalicLineNeitherTakesTheCaretNorChangesTheCursor) {
    area->SetLine3Italic(L"Firmware (beta)", L"beta");
    const HWND italic = ItalicLine(panel);
    ASSERT_NE(italic, nullptr);
    SetFocus(host.Hwnd());
    EXPECT_EQ(SendMessageW(italic, WM_SETCURSOR, reinterpret_cast<WPARAM>(italic),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    SendMessageW(italic, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(italic, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_NE(GetFocus(), italic);
}

TEST(CIdentificationAreaWindowTest, ThePanelsLogoWindowsLetGoWhileTheyAreItsOwnAndAreForgottenWithIt) {
    auto area = std::make_unique<CIdentificationArea>();
    auto parent = std::make_unique<HostWindow>(kWidth, 200);
    ASSERT_NE(area->Create(parent->Hwnd()), nullptr);
    const win::UniqueBitmap logo = MakeBitmap(30, 20, kBlue, kGrey);
    area->SetLeftLogo(logo.Get());
    area->SetRightLogo(logo.Get());
    const auto [left, right] = LogoWindows(area->Hwnd());
    {
        const testing_support::SentMessages sent;
        parent.reset();
        EXPECT_EQ(sent.To(left, STM_SETIMAGE), 1)
            << "the left logo is taken out of its window before it goes";
        EXPECT_EQ(sent.To(right, STM_SETIMAGE), 1);
    }
    // Gone with its parent, the panel has nothing left to send to.
    const testing_support::SentMessages sent;
    area->SetLeftLogo(logo.Get());
    area->SetRightLogoFromResource(IDB_AREA_TEST_TALL_LOGO);
    area->SetLine1(L"nowhere");
    area.reset();
    EXPECT_EQ(sent.Count(), 0);
}

}  // namespace
