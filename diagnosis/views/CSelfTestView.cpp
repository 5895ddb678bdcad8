/*
 * Fetches the self-test result as XML and turns it into an icon, a title colour and a list of
 * failed tests. Activate and UpdateUI both lead to Show, which asks for the data and hands it to
 * ApplyResult; that stores the status and text, fills the list, and has the list resized and the
 * icon and title redrawn. PlaceList works from the sizes that OnInitDialog measured, so those must
 * be taken before any result is applied. Errors on the way from Activate or UpdateUI are dropped,
 * and a failed request leaves the last result on show.
 */
#include "diagnosis/views/CSelfTestView.h"

#include <algorithm>

#include "ModuleIconIds.h"
#include "diagnosis/pages/FailedTests.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/contracts/ITextResource.h"
#include "framework/controls/CFdtControlBase.h"
#include "framework/controls/ElementReader.h"
#include "framework/frame/TooltipRelay.h"
#include "framework/support/Conversions.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "diagnosis/views/TitleFont.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/StaticIcon.h"

namespace {

// The window's rectangle in its parent's client coordinates.
RECT PlaceInView(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // The rectangle is mapped as two points, its corners. The result suits MoveWindow, which
    // places a child in its parent's client coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

constexpr int kLargeIconSize = 64;

int IconOfStatus(int status) {
    switch (status) {
        case CSelfTestView::kPassed: return IDI_MODULE_NORMAL;
        case CSelfTestView::kFailed: return IDI_MODULE_FAILURE;
        case CSelfTestView::kNoResult: return IDI_MODULE_UNKNOWN;
        // A status outside the three known ones, 2 for instance, gets the help icon.
        default: return IDI_MODULE_HELP;
    }
}

}  // namespace

CSelfTestView::CSelfTestView(com::Ptr<IDtmUiServices2> dtm, int target)
    : CQVXAppViewBase<CSelfTestView>(std::move(dtm), target, kDataModeParameter, kBlockTransducer, 0) {}

int CSelfTestView::GetPageKind() {
    return kPageNone;
}

void CSelfTestView::Show() {
    // The request names the self-test mode itself, because the view's own data mode was set to
    // kDataModeParameter in the constructor.
    ApplyResult(GetViewData(GetTarget(), FormatViewDescription(kBlockTransducer, 0, kDataModeSelfTest, 0)));
}

void CSelfTestView::Activate() {
    // The tooltip relay is registered only on the change from inactive to active, whereas the data
    // is fetched on every call.
    if (!IsActive()) {
        RegisterTooltipRelay(Hwnd(), GetToolTipWindow());
        SetActiveFlag(true);
    }
    platform::DropErrors([&] { Show(); });
}

void CSelfTestView::UpdateUI(UpdateKind, const std::wstring& xml) {
    platform::DropErrors([&] {
        const auto document = LoadXmlDocument(xml);
        if (!document) {
            return;
        }
        com::Ptr<IXMLDOMNode> info;
        com::ThrowIfFailed(document->selectSingleNode(com::Bstr(L"/DTMInfo").Get(), info.GetAddressOf()));
        if (!info) {
            return;
        }
        const std::wstring state = GetXPathValue(info.Get(), L"./@state", L"");
        if (state == L"CommunicationSet" || state == L"Configured") {
            Show();
        }
    });
}

void CSelfTestView::ApplyResult(const std::wstring& xml) {
    const auto document = LoadXmlDocument(xml);
    if (!document) {
        return;
    }
    com::Ptr<IXMLDOMNode> root;
    com::ThrowIfFailed(document->selectSingleNode(com::Bstr(L"./ViewData").Get(), root.GetAddressOf()));
    if (!root) {
        return;
    }
    const int status = static_cast<int>(ParseLong(GetXPathValue(root.Get(), L"./@alertStatus", L""), 10));
    // Status and text are both worked out before a member or control changes, so an exception up
    // to here leaves the old result whole. For a status other than kFailed the list is emptied.
    const std::wstring text = status == kFailed ? ReadFailedTests(root.Get()) : std::wstring();
    selfTestStatus_ = status;
    failedTests_ = text;
    // The text has to be in the control before PlaceList, which counts its lines.
    SetDlgItemTextW(Hwnd(), IDC_SELF_TEST_LIST, text.c_str());
    PlaceList();
    RefreshStatus(0);
    // The title's colour is chosen in WM_CTLCOLORSTATIC from selfTestStatus_, so a new status
    // shows only after a repaint.
    InvalidateRect(GetDlgItem(Hwnd(), IDC_SELF_TEST_TITLE), nullptr, TRUE);
}

void CSelfTestView::RefreshStatus(int) {
    // There is no icon control before WM_INITDIALOG or after WM_DESTROY; the status is then only
    // stored.
    if (!::IsWindow(statusIcon_)) {
        return;
    }
    win::ShowOwnedIcon(statusIcon_, win::UniqueIcon(platform::LoadModuleIcon(IconOfStatus(selfTestStatus_),
                                                                             kLargeIconSize)));
    InvalidateRect(statusIcon_, nullptr, TRUE);
}

win::Result CSelfTestView::OnInitDialog() {
    const win::Result result = CApplicationViewCore::OnInitDialog();
    // WM_SETFONT does not copy the font, so the member has to keep it alive as long as the title
    // uses it.
    titleFont_ = CreateTitleFont();
    SendDlgItemMessageW(Hwnd(), IDC_SELF_TEST_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.Get()),
                        TRUE);
    if (textResource != nullptr) {
        SetDlgItemTextW(Hwnd(), IDC_SELF_TEST_TITLE,
                        textResource->GetTextByKey(L"SELFTEST_PAGE_TITLE").c_str());
    }
    statusIcon_ = GetDlgItem(Hwnd(), IDC_SELF_TEST_ICON);
    for (HWND child = GetWindow(Hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The frame is recognised by its static type, not by a control id. The loop runs on after
        // a match, so the last such child is the one kept.
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BLACKFRAME) {
            listFrame_ = child;
        }
    }
    // These heights are the base for all later growth and must be read before the list is first
    // resized.
    listHeight_ = PlaceInView(GetDlgItem(Hwnd(), IDC_SELF_TEST_LIST)).bottom -
                  PlaceInView(GetDlgItem(Hwnd(), IDC_SELF_TEST_LIST)).top;
    frameHeight_ = PlaceInView(listFrame_).bottom - PlaceInView(listFrame_).top;
    RECT client{};
    GetClientRect(Hwnd(), &client);
    layout_ = SIZE{client.right, client.bottom};
    ScrollOverDialog();
    return result;
}

void CSelfTestView::PlaceList() {
    const HWND list = GetDlgItem(Hwnd(), IDC_SELF_TEST_LIST);
    if (list == nullptr || listFrame_ == nullptr) {
        return;
    }
    const win::WindowDC dc(list);
    // A window's DC starts with the system font, so the list's own font is selected to measure the
    // real line height.
    const HGDIOBJ previous =
        SelectObject(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    SelectObject(dc.Get(), previous);
    const auto lines = static_cast<int>(SendMessageW(list, EM_GETLINECOUNT, 0, 0));
    RECT format{};
    SendMessageW(list, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const RECT place = PlaceInView(list);
    // The edit's own margins around its text, as it has them now.
    const int margins = (place.bottom - place.top) - (format.bottom - format.top);
    // With a list made 60 high, lines of 16 and margins of 4, six lines need 100 and the list
    // grows by 40; two lines need 36, so it stays at 60. The product is formed as long long so
    // that a very long text cannot overflow an int.
    const int height = std::max(
        listHeight_, BoundedExtent(static_cast<long long>(lines) * metrics.tmHeight + std::max(0, margins)));
    // A list of the same height keeps the view where the user scrolled it.
    if (height == place.bottom - place.top) {
        return;
    }
    // Growth counts from the dialog's height, not the present one. Frame and content size are set
    // from their original values plus this, so repeated results do not add up and a shorter list
    // shrinks everything back.
    const int growth = height - listHeight_;
    // Moved where they are now, scrolled or not; the new range then starts again at the origin.
    MoveWindow(list, place.left, place.top, place.right - place.left, height, TRUE);
    const RECT frame = PlaceInView(listFrame_);
    MoveWindow(listFrame_, frame.left, frame.top, frame.right - frame.left, frameHeight_ + growth, TRUE);
    SetContentSize(SIZE{layout_.cx, layout_.cy + growth});
}

win::Result CSelfTestView::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        case WM_CTLCOLORSTATIC:
            if (GetDlgCtrlID(reinterpret_cast<HWND>(message.lParam)) == IDC_SELF_TEST_TITLE) {
                const auto dc = reinterpret_cast<HDC>(message.wParam);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, selfTestStatus_ == kPassed   ? kPassedColour
                                 : selfTestStatus_ == kFailed ? kFailedColour
                                                              : GetSysColor(COLOR_WINDOWTEXT));
                // A system colour brush belongs to the system and must not be deleted.
                return win::Handled(reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
            }
            break;
        case WM_DESTROY:
            // WM_DESTROY reaches the dialog while its children still exist, so the icon can still
            // be taken from its control. Clearing the handle then makes RefreshStatus do nothing.
            win::DestroyShownIcon(statusIcon_);
            statusIcon_ = nullptr;
            break;
        default: break;
    }
    return CFixedLayoutViewCore::OnMessage(message);
}
