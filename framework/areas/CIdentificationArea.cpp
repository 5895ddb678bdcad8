#include "framework/areas/CIdentificationArea.h"

#include <richedit.h>

#include <algorithm>

#include "platform/core/Module.h"
#include "platform/win/StaticIcon.h"
#include "resource.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr DWORD kLogoStyle = WS_CHILD | WS_VISIBLE | SS_BITMAP;
// The logos sit this far from the panel's edges, and the text column as far again from the logos.
constexpr int kMargin = 10;
constexpr int kLineGap = 4;
constexpr int kTextLines[] = {IDC_IDENT_LINE1, IDC_IDENT_LINE2, IDC_IDENT_LINE3};

SIZE WindowSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

bool IsTextLine(int id) {
    return std::find(std::begin(kTextLines), std::end(kTextLines), id) != std::end(kTextLines);
}

void AddStyle(HWND window, LONG_PTR style) {
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | style);
}

}  // namespace

CIdentificationArea::CIdentificationArea() = default;

CIdentificationArea::~CIdentificationArea() {
    DestroyWindowNow();
}

HWND CIdentificationArea::Create(HWND parent) {
    return Dialog::Create(platform::ThisModule(), IDD_IDENTIFICATION_AREA, parent);
}

win::Result CIdentificationArea::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: OnInitDialog(); return win::Handled(TRUE);
        case WM_SIZE: Layout(); return win::Handled(0);
        case WM_DESTROY: OnDestroy(); return Dialog::OnMessage(message);
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(Hwnd(), &client);
            FillRect(reinterpret_cast<HDC>(message.wParam), &client, background_.Get());
            return win::Handled(1);
        }
        case WM_CTLCOLORSTATIC:
            return OnCtlColorStatic(reinterpret_cast<HDC>(message.wParam),
                                    reinterpret_cast<HWND>(message.lParam));
        default: return Dialog::OnMessage(message);
    }
}

win::Result CIdentificationArea::OnCtlColorStatic(HDC dc, HWND window) {
    // The text lines sit on the area's white; the logos draw their own pictures.
    if (!IsTextLine(GetDlgCtrlID(window))) {
        return win::NotHandled();
    }
    SetBkColor(dc, backgroundColour_);
    return win::Handled(reinterpret_cast<LRESULT>(background_.Get()));
}

void CIdentificationArea::OnInitDialog() {
    const auto makeLogoWindow = [&] {
        return CreateWindowExW(0, L"STATIC", L"", kLogoStyle, 0, 0, 0, 0, Hwnd(), nullptr,
                               platform::ThisModule(), nullptr);
    };
    leftLogoWindow_ = makeLogoWindow();
    rightLogoWindow_ = makeLogoWindow();
    for (const int id : kTextLines) {
        AddStyle(GetDlgItem(Hwnd(), id), SS_NOPREFIX);
    }
    preferredHeight_ = WindowSize(Hwnd()).cy;
    logoHeight_ = preferredHeight_ - 2 * kMargin;
    backgroundColour_ = kWhite;
    background_.Reset(CreateSolidBrush(kWhite));
    Layout();
}

void CIdentificationArea::OnDestroy() noexcept {
    // The logo windows let go of the bitmaps before the bitmaps are deleted, and their handles are
    // forgotten: the windows go with the panel, and a handle kept after that could name a stranger's window.
    win::ShowBitmap(leftLogoWindow_, nullptr, leftLogo_.Get());
    win::ShowBitmap(rightLogoWindow_, nullptr, rightLogo_.Get());
    leftLogoWindow_ = nullptr;
    rightLogoWindow_ = nullptr;
}

void CIdentificationArea::Layout() {
    if (!IsWindow()) {
        return;
    }
    RECT client{};
    GetClientRect(Hwnd(), &client);
    const int width = client.right;
    const SIZE right = WindowSize(rightLogoWindow_);
    const SIZE left = WindowSize(leftLogoWindow_);
    const int lineHeight = WindowSize(GetDlgItem(Hwnd(), IDC_IDENT_LINE1)).cy;
    constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(rightLogoWindow_, nullptr, width - right.cx - kMargin, kMargin, 0, 0, kMoveOnly);
    SetWindowPos(leftLogoWindow_, nullptr, kMargin, kMargin, 0, 0, kMoveOnly);

    const int x = static_cast<int>(left.cx) + 2 * kMargin;
    const int columnWidth = std::max(0, width - static_cast<int>(right.cx + left.cx) - 4 * kMargin);
    const HWND lines[] = {GetDlgItem(Hwnd(), IDC_IDENT_LINE1), GetDlgItem(Hwnd(), IDC_IDENT_LINE2),
                          italicLine_.IsWindow() ? italicLine_.Hwnd() : GetDlgItem(Hwnd(), IDC_IDENT_LINE3)};
    int y = kMargin;
    for (const HWND line : lines) {
        MoveWindow(line, x, y, columnWidth, lineHeight, TRUE);
        y += lineHeight + kLineGap;
    }
}

void CIdentificationArea::SetLine1(const std::wstring& text) {
    SetDlgItemTextW(Hwnd(), IDC_IDENT_LINE1, text.c_str());
}

void CIdentificationArea::SetLine2(const std::wstring& text) {
    SetDlgItemTextW(Hwnd(), IDC_IDENT_LINE2, text.c_str());
}

void CIdentificationArea::SetLine3(const std::wstring& text) {
    SetDlgItemTextW(Hwnd(), IDC_IDENT_LINE3, text.c_str());
}

int CIdentificationArea::SetLine3Italic(const std::wstring& text, const std::wstring& italicPart) {
    const HWND line3 = GetDlgItem(Hwnd(), IDC_IDENT_LINE3);
    if (line3 == nullptr || (!italicLine_.IsWindow() && italicLine_.Create(Hwnd()) == nullptr)) {
        return 0;
    }
    const HWND line = italicLine_.Hwnd();
    SendMessageW(line, WM_SETFONT, SendMessageW(line3, WM_GETFONT, 0, 0), FALSE);
    SetWindowTextW(line, text.c_str());
    // A second call starts upright again rather than keeping the italics of the first.
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_ITALIC;
    SendMessageW(line, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    italicLine_.SetItalicRange(CHARRANGE{0, 0});

    RECT rect{};
    GetWindowRect(line3, &rect);
    MapWindowPoints(HWND_DESKTOP, Hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    ShowWindow(line3, SW_HIDE);
    MoveWindow(line, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);

    const std::size_t start = text.find(italicPart);
    if (start == std::wstring::npos) {
        return 0;
    }
    CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(start + italicPart.size())};
    SendMessageW(line, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_ITALIC;
    SendMessageW(line, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    format.dwMask = CFM_ITALIC;
    format.dwEffects |= CFE_ITALIC;
    const auto answer = static_cast<int>(
        SendMessageW(line, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    if (answer != 0) {
        italicLine_.SetItalicRange(range);
    }
    return answer;
}

bool CIdentificationArea::FitLogoToHeight(HBITMAP bitmap, int& width, int& height) const {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof info, &info) == 0) {
        width = height = 0;
        return false;
    }
    width = info.bmWidth;
    height = info.bmHeight;
    // Before the panel has a height there is nothing to fit to.
    if (logoHeight_ <= 0 || logoHeight_ >= height) {
        return false;
    }
    const double factor = static_cast<double>(height) / logoHeight_;
    width = static_cast<int>(width / factor);
    height = static_cast<int>(height / factor);
    return true;
}

void CIdentificationArea::SetLeftLogo(HBITMAP bitmap) {
    CopyLogo(leftLogo_, leftLogoWindow_, bitmap);
}

void CIdentificationArea::SetLeftLogoFromResource(int bitmapId) {
    LoadLogo(leftLogo_, leftLogoWindow_, platform::ThisModule(), MAKEINTRESOURCEW(bitmapId), 0);
}

void CIdentificationArea::SetLeftLogoFromFile(const std::wstring& path) {
    LoadLogo(leftLogo_, leftLogoWindow_, nullptr, path.c_str(), LR_LOADFROMFILE);
}

void CIdentificationArea::SetRightLogo(HBITMAP bitmap) {
    CopyLogo(rightLogo_, rightLogoWindow_, bitmap);
}

void CIdentificationArea::SetRightLogoFromResource(int bitmapId) {
    LoadLogo(rightLogo_, rightLogoWindow_, platform::ThisModule(), MAKEINTRESOURCEW(bitmapId), 0);
}

void CIdentificationArea::SetRightLogoFromFile(const std::wstring& path) {
    LoadLogo(rightLogo_, rightLogoWindow_, nullptr, path.c_str(), LR_LOADFROMFILE);
}

void CIdentificationArea::CopyLogo(win::UniqueBitmap& side, HWND window, HBITMAP bitmap) {
    if (bitmap == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    FitLogoToHeight(bitmap, width, height);
    ShowLogo(side, window,
             win::UniqueBitmap(
                 static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, width, height, LR_CREATEDIBSECTION))));
}

void CIdentificationArea::LoadLogo(win::UniqueBitmap& side, HWND window, HINSTANCE module, LPCWSTR name,
                                   UINT flags) {
    const auto load = [&](int width, int height) {
        return win::UniqueBitmap(static_cast<HBITMAP>(
            LoadImageW(module, name, IMAGE_BITMAP, width, height, flags | LR_CREATEDIBSECTION)));
    };
    win::UniqueBitmap bitmap = load(0, 0);
    int width = 0;
    int height = 0;
    if (bitmap && FitLogoToHeight(bitmap.Get(), width, height)) {
        // Loaded again at the fitted size, so that the system scales it.
        if (win::UniqueBitmap scaled = load(width, height)) {
            bitmap = std::move(scaled);
        }
    }
    ShowLogo(side, window, std::move(bitmap));
}

void CIdentificationArea::ShowLogo(win::UniqueBitmap& side, HWND window, win::UniqueBitmap bitmap) {
    // The window lets go of the old bitmap before it is deleted.
    win::ShowBitmap(window, bitmap.Get(), side.Get());
    side = std::move(bitmap);
    Layout();
}
