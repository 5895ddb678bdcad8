/*
 * Runs a data page from its creation to its destruction. Adopt stores the title, texts and
 * controller and then creates the window, whose initialisation in InitPage uses them. View data,
 * alert status and rows come in afterwards: RefreshStatus turns the stored status into an icon and
 * a title colour, UpdateEnableState passes the edit permission to the controls, and
 * ArrangeControls stacks the rows through the derived class's PlaceRow. OnMessage keeps count of
 * the windows inside the page, which HasRoomForRow uses, and frees the status icon at the end.
 */
#include "diagnosis/pages/CCommonPageCore.h"

#include "ModuleIconIds.h"

#include <algorithm>

#include "diagnosis/controls/CQVXBitEnumeratedControl.h"
#include "diagnosis/controls/CQVXButtonControl.h"
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXEnumControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/controls/CQVXTextControl.h"
#include "diagnosis/controls/ColumnPlacement.h"
#include "framework/contracts/AlertStatus.h"
#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IUIController.h"
#include "diagnosis/pages/IPageHost.h"
#include "framework/frame/TooltipRelay.h"
#include "framework/support/Conversions.h"
#include "framework/support/Strings.h"
#include "diagnosis/controls/WindowBudget.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "diagnosis/views/TitleFont.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/StaticIcon.h"
#include "resource.h"

namespace {

constexpr int kRowGap = 1;
constexpr int kSecondLineGap = 2;
constexpr int kContentMargin = 15;
constexpr int kRowsLeftOutMargin = 8;
constexpr wchar_t kRowsLeftOutText[] =
    L"Only the first {shown} of {rows} rows are shown: Windows gives a program no more windows for the "
    L"others.";

// The size the window's text takes in the window's font.
SIZE TextExtent(HWND window) {
    const std::wstring text = CFdtControlBase::ReadWindowText(window);
    const win::WindowDC dc(window);
    // A new device context holds the system font, so without this selection the size would not fit
    // the text as the static draws it.
    const win::SelectObjectScope font(dc.Get(),
                                      reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

}  // namespace

CCommonPageCore::CCommonPageCore(UINT templateId, DevicePageClass pageClass, IPageHost* host,
                                 com::Ptr<IDtmUiServices2> dtm)
    : CApplicationViewCore(templateId), pageClass_(pageClass), host_(host), dtm_(std::move(dtm)) {}

CCommonPageCore::~CCommonPageCore() = default;

// Before Adopt has set a text resource, or when it was given none, every key yields an empty text.
std::wstring CCommonPageCore::TextOfKey(const wchar_t* key) const {
    return textResource != nullptr ? textResource->GetTextByKey(key) : std::wstring();
}

RECT CCommonPageCore::ItemRect(int id) const {
    RECT rect{};
    GetWindowRect(Item(id), &rect);
    // The two points are the rectangle's corners, turned from screen into client coordinates in
    // one call.
    MapWindowPoints(HWND_DESKTOP, Hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The flag is tested before parsing, so later view data does not cost an XML load. A text that
// does not load reaches the other overload as null and fails there.
bool CCommonPageCore::InitFromViewData(const std::wstring& viewData) {
    if (viewDataRead_) {
        return true;
    }
    return InitFromViewDocument(LoadXmlDocument(viewData).Get());
}

bool CCommonPageCore::InitFromViewDocument(IXMLDOMDocument2* viewData) {
    if (viewDataRead_) {
        return true;
    }
    // Only a document that reads counts as the first: an unreadable answer leaves the settings to the next.
    return platform::DropErrors([&] {
        if (viewData == nullptr) {
            com::Throw(E_INVALIDARG);
        }
        com::Ptr<IXMLDOMNode> root;
        com::ThrowIfFailed(viewData->selectSingleNode(com::Bstr(L"ViewData").Get(), root.GetAddressOf()));
        if (!root) {
            com::Throw(E_INVALIDARG);
        }
        const bool show = ParseULongLenient(GetXPathValue(root.Get(), L"@showmonitoronly", L"")) != 0;
        const bool checked = ParseULongLenient(GetXPathValue(root.Get(), L"@monitoronlychecked", L"")) != 0;
        // Set only after both attributes have been read: an error thrown above leaves the flag and
        // both settings untouched, and a later document can still supply them.
        viewDataRead_ = true;
        showMonitorOnly_ = show;
        monitorOnlyChecked_ = checked;
        // The settings are kept even when the page has no such check box.
        if (const HWND box = Item(IDC_PAGE_MONITOR_SEGMENT)) {
            ShowWindow(box, show ? SW_SHOW : SW_HIDE);
            CheckDlgButton(Hwnd(), IDC_PAGE_MONITOR_SEGMENT, checked ? BST_CHECKED : BST_UNCHECKED);
        }
    });
}

bool CCommonPageCore::HasRoomForRow() const {
    // Two counts go in, because a row uses up both: the windows inside this page and the USER
    // objects of the whole process.
    return RoomForRow(windows_, GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
}

void CCommonPageCore::ShowRowsLeftOut(long shown, long rows) {
    if (!IsWindow()) {
        return;
    }
    std::wstring text = TextOfKey(L"PAGE_ROWS_LEFT_OUT");
    // A text that begins with ## is treated like a missing one, and the built-in English text
    // takes its place.
    if (text.empty() || text.starts_with(L"##")) {
        text = kRowsLeftOutText;
    }
    // Only the first of each placeholder is replaced. With 120 shown of 300, the built-in text
    // begins "Only the first 120 of 300 rows are shown".
    text = ReplaceFirst(ReplaceFirst(text, L"{shown}", std::to_wstring(shown)), L"{rows}",
                        std::to_wstring(rows));
    // Made on the first call and reused later. It starts with no size, so the line can be seen
    // only after ArrangeControls has measured and placed it.
    if (rowsLeftOut_ == nullptr) {
        rowsLeftOut_ =
            CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0,
                            0, 0, Hwnd(), nullptr, platform::ThisModule(), nullptr);
        SendMessageW(rowsLeftOut_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
    }
    SetWindowTextW(rowsLeftOut_, text.c_str());
}

// The order matters: creating the window runs the dialog initialisation, which writes the title
// and the header texts, so these must be stored before Create. The help id needs the finished
// window and comes last.
void CCommonPageCore::Adopt(ITextResource* texts, IUIController* controller, const wchar_t* titleKey,
                            HWND parent, int helpContextId) {
    if (titleKey != nullptr && texts != nullptr) {
        SetTitle(texts->GetTextByKey(titleKey));
    }
    textResource = texts;
    SetUIController(controller);
    Create(parent);
    SetWindowContextHelpId(Hwnd(), static_cast<DWORD>(helpContextId));
}

// The tooltip relay is registered only on the change from inactive to active, while the edit
// permission is pushed on repeated calls too.
void CCommonPageCore::Activate() {
    if (!IsActive()) {
        RegisterTooltipRelay(Hwnd(), GetToolTipWindow());
        SetActiveFlag(true);
    }
    UpdateEnableState();
}

void CCommonPageCore::ShowStatusIcon(int iconId) {
    // Before InitPage there is no icon window and the call does nothing. The same icon is skipped
    // only while the static still holds one; if it has lost it, the icon is loaded again.
    if (!::IsWindow(statusIcon_) ||
        (iconId == shownIconId_ && SendMessageW(statusIcon_, STM_GETICON, 0, 0) != 0)) {
        return;
    }
    shownIconId_ = iconId;
    win::ShowOwnedIcon(statusIcon_, win::UniqueIcon(platform::LoadModuleIcon(iconId, kLargeIconSize)));
    InvalidateRect(statusIcon_, nullptr, TRUE);
}

void CCommonPageCore::RefreshStatus(int) {
    const auto bits = static_cast<unsigned long>(alertStatus_);
    // The title's colour is chosen when it paints, so a change of colour paints it again.
    if (const bool clear = alertStatus_ == 0; clear != titleClear_) {
        titleClear_ = clear;
        InvalidateRect(GetDlgItem(Hwnd(), IDC_PAGE_TITLE), nullptr, TRUE);
    }
    switch (AlertLevel(bits)) {
        case kStatusAlert: ShowStatusIcon(IDI_MODULE_ALERT); break;
        case kStatusPreAlert: ShowStatusIcon(IDI_MODULE_PRE_ALERT); break;
        // A failed block is not normal: its page shows the failure, as its tree entry and home row do.
        default:
            // The failure bit is looked at only when the level is neither alert nor pre-alert, so
            // those two icons win over it.
            ShowStatusIcon((bits & AlertStatus::kFailure) != 0 ? IDI_MODULE_FAILURE : IDI_MODULE_NORMAL);
            break;
    }
}

bool CCommonPageCore::IsDeviceOnline() const {
    return host_ == nullptr || host_->IsDeviceOnline();
}

void CCommonPageCore::UpdateEnableState() {
    // Without a controller nothing is editable. The online state is passed separately, and each
    // control combines the two itself.
    const bool editable = Controller() != nullptr && Controller()->CanEdit();
    const bool online = IsDeviceOnline();
    for (const auto& [id, control] : Controls()) {
        if (auto* parameter = dynamic_cast<CQVXParamControl*>(control.get())) {
            parameter->ApplyEditState(online, editable);
        } else if (auto* diagnosis = dynamic_cast<CQVXDiagnosisParamControl*>(control.get())) {
            diagnosis->ApplyEditState(online, editable);
        } else if (auto* button = dynamic_cast<CQVXButtonControl*>(control.get())) {
            button->ApplyEditState(online, editable);
        }
    }
}

void CCommonPageCore::SetTitleText(const std::wstring& text) {
    SetDlgItemTextW(Hwnd(), IDC_PAGE_TITLE, text.c_str());
}

win::Result CCommonPageCore::InitPage(std::initializer_list<std::pair<int, const wchar_t*>> headers) {
    const win::Result result = CApplicationViewCore::OnInitDialog();
    // The static only borrows a font set with WM_SETFONT, so the page keeps it in a member for as
    // long as the window may paint with it.
    titleFont_ = CreateTitleFont();
    SendDlgItemMessageW(Hwnd(), IDC_PAGE_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.Get()), TRUE);
    // The title is copied into the window here; SetTitle alone changes only the stored text, and
    // SetTitleText the window.
    SetTitleText(title_);
    for (const auto& [item, key] : headers) {
        SetDlgItemTextW(Hwnd(), item, TextOfKey(key).c_str());
    }
    statusIcon_ = Item(IDC_PAGE_STATUS_ICON);
    return result;
}

void CCommonPageCore::ArrangeControls() {
    const RECT label = ItemRect(IDC_PAGE_LABEL_COLUMN);
    const int rowHeight = label.bottom - label.top;
    // The label column's height sets the row pitch. A label 20 high gives 21 from row to row and
    // 22 for a second line. If its bottom is at 60 and the first row offset is 40, the first row
    // starts at 100 and the next at 121.
    RowLayout rows{Item(IDC_PAGE_LABEL_COLUMN), Item(IDC_PAGE_VALUE_COLUMN), rowHeight + kRowGap,
                   rowHeight + kSecondLineGap, true};
    int y = label.bottom + FirstRowOffset();
    int width = ItemRect(IDC_PAGE_HOLD_POSITION).right + kContentMargin;
    {
        // The rows are noted first and moved together once they are all known.
        const PlacementBatch batch;
        for (const auto& [id, control] : Controls()) {
            // Each row's answer is the start of the next, so the order of Controls() is the order
            // on the page.
            y = PlaceRow(control.get(), control->GetTypeName(), y, rows);
        }
        // The line goes 8 below the last row and can widen the page: with the label at 10 and a
        // text 700 wide, the content is at least 725 wide.
        if (::IsWindow(rowsLeftOut_)) {
            const SIZE text = TextExtent(rowsLeftOut_);
            PlaceWindow(rowsLeftOut_, label.left, y + kRowsLeftOutMargin, text.cx, text.cy);
            y += kRowsLeftOutMargin + text.cy;
            width = std::max(width, static_cast<int>(label.left + text.cx) + kContentMargin);
        }
    }
    SetContentSize(SIZE{width, y + kContentMargin});
}

// A row is placed only if both the type name and the class match. An empty answer means "not
// mine", which a caller can tell from a row placed at y.
std::optional<int> CCommonPageCore::PlaceCommonRow(IFdtControl* control, const std::wstring& type, int y,
                                                   RowLayout& rows, HWND bitValueColumn,
                                                   bool wideEnumerations) {
    if (type == L"QVXTextControl") {
        if (auto* text = dynamic_cast<CQVXTextControl*>(control)) {
            // The flag lives in the caller's RowLayout, so it is used up once per arrangement.
            // With a pitch of 21, a first text offered y 100 goes to 121 and answers 142; a second
            // one then goes to 142 itself.
            if (rows.firstText) {
                rows.firstText = false;
                y += rows.next;
            }
            text->AlignToColumns(rows.label, rows.value, y);
            return y + rows.next;
        }
    } else if (type == L"QVXButtonControl") {
        if (auto* button = dynamic_cast<CQVXButtonControl*>(control)) {
            button->AlignToColumns(rows.label, rows.value, y);
            return y + rows.next;
        }
    } else if (type == L"QVXBitEnumeratedControl") {
        if (auto* bits = dynamic_cast<CQVXBitEnumeratedControl*>(control)) {
            bits->AlignToColumns(rows.label, bitValueColumn, y);
            return y + rows.next;
        }
    } else if (type == L"QVXEnumControl") {
        if (auto* list = dynamic_cast<CQVXEnumControl*>(control)) {
            if (wideEnumerations) {
                list->AlignToColumnsWide(rows.label, rows.value, y);
            } else {
                list->AlignToColumns(rows.label, rows.value, y);
            }
            return y + rows.next;
        }
    }
    return std::nullopt;
}

int CCommonPageCore::AfterParameterRow(const CQVXParamRowControl& row, int y, const RowLayout& rows) {
    // With a pitch of 21 and an extra of 22, a plain row takes 21, one with both alert sides 43,
    // and one that also has a column title 65.
    return y + rows.next + (row.HasLowSide() && row.HasHighSide() ? rows.extra : 0) +
           (row.HasColumnTitle() ? rows.extra : 0);
}

win::Result CCommonPageCore::OnMessage(const win::Message& message) {
    if (message.id == WM_PARENTNOTIFY) {
        // Every window made inside the page tells it (and its other ancestors) as it is made and as it goes.
        if (LOWORD(message.wParam) == WM_CREATE) {
            ++windows_;
        } else if (LOWORD(message.wParam) == WM_DESTROY && windows_ > 1) {
            --windows_;
        }
    }
    // A parent gets WM_DESTROY before its children are destroyed, so the static can still be asked
    // for its icon. Clearing the id lets a window created later load its icon afresh.
    if (message.id == WM_DESTROY && ::IsWindow(statusIcon_)) {
        // The large icon belongs to the page: the static gives it back before it goes.
        win::DestroyShownIcon(statusIcon_);
        statusIcon_ = nullptr;
        shownIconId_ = 0;
    }
    // The title asks for its colours each time it paints, and RefreshStatus triggers that by
    // invalidating it. The brush returned is a system brush, which nobody has to delete.
    if (message.id == WM_CTLCOLORSTATIC &&
        GetDlgCtrlID(reinterpret_cast<HWND>(message.lParam)) == IDC_PAGE_TITLE) {
        const auto dc = reinterpret_cast<HDC>(message.wParam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, alertStatus_ == 0 ? kClearTitleColour : GetSysColor(COLOR_WINDOWTEXT));
        return win::Handled(reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
    }
    // Messages that were only observed above, such as WM_PARENTNOTIFY and WM_DESTROY, still reach
    // the base.
    return CApplicationViewCore::OnMessage(message);
}
