/*
 * Shows a block's diagnosis rows and, for the transducer block alone, a self-test section below
 * them. OnInitDialog creates two icons and a text for it, all hidden. Each view document is first
 * applied by the base and then read by ParseSelfTest, whose text ShowFailedTests uses to switch
 * the section on or off. ArrangeControls lets the base lay out the rows and then puts the section
 * beneath the content size that results.
 */
#include "diagnosis/pages/CDeviceSTBDiagnosisPage.h"

#include <algorithm>

#include "ModuleIconIds.h"
#include "diagnosis/pages/FailedTests.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/StaticIcon.h"

namespace {

constexpr COLORREF kFailedTestColour = RGB(0xFF, 0, 0);
constexpr wchar_t kLineBreak[] = L"\r\n";
constexpr int kFailedSelfTest = 1;
constexpr int kIconGap = 10;
constexpr int kTextGap = 8;
constexpr int kBlockGap = 2;

// The style lacks WS_VISIBLE; ShowFailedTests decides when the window appears. An SS_ICON static
// takes on the size of its icon, which PlaceSelfTestBlock later reads back.
HWND CreateHiddenStatic(HWND parent, DWORD style) {
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, parent, nullptr, platform::ThisModule(), nullptr);
}

void SetLargeIcon(HWND window, int id) {
    win::ShowOwnedIcon(window,
                       win::UniqueIcon(platform::LoadModuleIcon(id, CCommonPageCore::kLargeIconSize)));
}

// Counts breaks plus one: an empty text gives 1, "A\r\nB" gives 2, and "A\r\n" also gives 2, for
// the empty line at its end.
std::size_t CountLines(const std::wstring& text) {
    std::size_t lines = 1;
    for (std::size_t at = text.find(kLineBreak); at != std::wstring::npos;
         at = text.find(kLineBreak, at + 2)) {
        ++lines;
    }
    return lines;
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}
int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

}  // namespace

CDeviceSTBDiagnosisPage::CDeviceSTBDiagnosisPage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm,
                                                 int blockIndex, int deviceIndex)
    : CCommonPage(DevicePageClass::DeviceDiagnosis, Columns{Columns::Rows::Diagnosis, false, false}, host,
                  std::move(dtm)),
      blockIndex_(blockIndex),
      deviceIndex_(deviceIndex) {}

bool CDeviceSTBDiagnosisPage::CarriesSelfTest() const noexcept {
    return blockIndex_ == kBlockTransducer;
}

win::Result CDeviceSTBDiagnosisPage::OnInitDialog() {
    const win::Result result = InitPage({{IDC_PAGE_VALUE_COLUMN, L"LABEL_ACTUAL"},
                                         {IDC_PAGE_PRE_ALERT_COLUMN, L"LABEL_PREALERT"},
                                         {IDC_PAGE_ALERT_COLUMN, L"LABEL_ALERT"}});
    if (CarriesSelfTest()) {
        failedTestIcon_ = CreateHiddenStatic(Hwnd(), SS_ICON);
        SetLargeIcon(failedTestIcon_, IDI_MODULE_FAILED_TEST);
        failureIcon_ = CreateHiddenStatic(Hwnd(), SS_ICON);
        SetLargeIcon(failureIcon_, IDI_MODULE_FAILURE);
        failedTestText_ = CreateHiddenStatic(Hwnd(), SS_LEFT | SS_NOPREFIX);
        // A window made with CreateWindowExW does not take over the dialog's font, so one has to
        // be set. A stock font needs no deletion.
        SendMessageW(failedTestText_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     TRUE);
    }
    return result;
}

bool CDeviceSTBDiagnosisPage::ParseSelfTest(const std::wstring& xml, std::wstring& failedTests) {
    const auto document = LoadXmlDocument(xml);
    return document != nullptr && ParseSelfTest(document.Get(), failedTests);
}

// False means the document could not be read, and failedTests is left alone. True with an empty
// text means there is no failed self-test: SelfTestData is missing or its status is not 1. Only
// status 1 fills in the list.
bool CDeviceSTBDiagnosisPage::ParseSelfTest(IXMLDOMDocument2* document, std::wstring& failedTests) {
    std::wstring text;
    bool readable = false;
    platform::DropErrors([&] {
        if (document == nullptr) {
            return;
        }
        com::Ptr<IXMLDOMNode> root;
        com::ThrowIfFailed(document->selectSingleNode(com::Bstr(L"./ViewData").Get(), root.GetAddressOf()));
        if (!root) {
            return;
        }
        com::Ptr<IXMLDOMNode> selfTest;
        com::ThrowIfFailed(
            root->selectSingleNode(com::Bstr(L"./SelfTestData").Get(), selfTest.GetAddressOf()));
        if (selfTest) {
            const long status = ParseLong(GetXPathValue(selfTest.Get(), L"./@alertStatus", L""), 10);
            if (status == kFailedSelfTest) {
                text = ReadFailedTests(selfTest.Get());
            }
        }
        // Reached only if nothing above threw, so a half-read document never replaces the caller's
        // text.
        readable = true;
    });
    if (readable) {
        failedTests = text;
    }
    return readable;
}

void CDeviceSTBDiagnosisPage::ApplyViewDocument(IXMLDOMDocument2* document) {
    CColumnPageCore::ApplyViewDocument(document);
    if (!CarriesSelfTest()) {
        return;
    }
    // An unreadable document keeps the current display, while a readable one without a failure
    // clears it.
    if (std::wstring text; ParseSelfTest(document, text)) {
        ShowFailedTests(text);
    }
}

void CDeviceSTBDiagnosisPage::ShowFailedTests(const std::wstring& text) {
    // The same text again causes no resizing or flicker.
    if (text == failedTests_) {
        return;
    }
    failedTests_ = text;
    if (::IsWindow(failedTestText_)) {
        RECT rect{};
        GetWindowRect(failedTestText_, &rect);
        MapWindowPoints(HWND_DESKTOP, Hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        const RECT hold = ItemRect(IDC_PAGE_HOLD_POSITION);
        // The height of the hold-position item serves as the line height: at 13, three lines make
        // 39. Position and width stay as PlaceSelfTestBlock set them.
        MoveWindow(failedTestText_, rect.left, rect.top, Width(rect),
                   Height(hold) * static_cast<int>(CountLines(text)), TRUE);
        SetWindowTextW(failedTestText_, text.c_str());
    }
    const int failed = text.empty() ? SW_HIDE : SW_SHOW;
    for (const HWND window : {failedTestIcon_, failedTestText_, failureIcon_}) {
        if (::IsWindow(window)) {
            ShowWindow(window, failed);
        }
    }
    // The failure icon sits exactly where the status icon is, so one is hidden whenever the other
    // is shown.
    ShowWindow(Item(IDC_PAGE_STATUS_ICON), text.empty() ? SW_SHOW : SW_HIDE);
}

void CDeviceSTBDiagnosisPage::ArrangeControls() {
    CColumnPageCore::ArrangeControls();
    if (CarriesSelfTest()) {
        PlaceSelfTestBlock();
    }
}

// Must follow the base's arrangement, which sets the content height afresh. Run alone a second
// time, it would start from the height it had itself enlarged and move the section further down.
void CDeviceSTBDiagnosisPage::PlaceSelfTestBlock() {
    if (!::IsWindow(failureIcon_) || !::IsWindow(failedTestIcon_) || !::IsWindow(failedTestText_)) {
        return;
    }
    const SIZE content = Scroll().ContentSize();
    RECT failure{};
    GetWindowRect(failureIcon_, &failure);
    RECT text{};
    GetWindowRect(failedTestText_, &text);
    const RECT icon = ItemRect(IDC_PAGE_STATUS_ICON);
    MoveWindow(failureIcon_, icon.left, icon.top, Width(failure), Height(failure), TRUE);
    const RECT label = ItemRect(IDC_PAGE_LABEL_COLUMN);
    const RECT title = ItemRect(IDC_PAGE_TITLE);
    const RECT preAlert = ItemRect(IDC_PAGE_PRE_ALERT_COLUMN);
    // Two label heights and a small gap separate the section from the rows: a content height of
    // 300 and a label height of 20 give 300 + 40 + 2 = 342.
    const int y = content.cy + 2 * Height(label) + kBlockGap;
    // Both icons are given the failure icon's size. With the title's right edge at 200 and an icon
    // 64 wide, this one starts at 126 and the text at 208, running to the middle of the pre-alert
    // column.
    MoveWindow(failedTestIcon_, title.right - Width(failure) - kIconGap, y, Width(failure), Height(failure),
               TRUE);
    const int x = title.right + kTextGap;
    MoveWindow(failedTestText_, x, y, preAlert.left + Width(preAlert) / 2 - x, Height(text), TRUE);
    // The taller of text and icon counts: from 342, with a text of 39 and an icon of 64, the
    // height becomes 407. The space is reserved even while the section is hidden.
    SetContentSize(SIZE{content.cx, y + std::max(Height(text), Height(failure)) + 1});
}

win::Result CDeviceSTBDiagnosisPage::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        case WM_CTLCOLORSTATIC:
            // Only the failed-test text is coloured here; other statics, the title among them, go
            // on to the base.
            if (reinterpret_cast<HWND>(message.lParam) == failedTestText_ && failedTestText_ != nullptr) {
                const auto dc = reinterpret_cast<HDC>(message.wParam);
                SetTextColor(dc, kFailedTestColour);
                SetBkMode(dc, TRANSPARENT);
                return win::Handled(reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
            }
            break;
        case WM_DESTROY:
            // Freed while the child windows still exist; the base then does the same for the
            // status icon.
            win::DestroyShownIcon(failedTestIcon_);
            win::DestroyShownIcon(failureIcon_);
            break;
        default: break;
    }
    return CColumnPageCore::OnMessage(message);
}
