#include "framework/areas/CStatusArea.h"

#include <commctrl.h>

#include <array>
#include <optional>

#include "framework/contracts/ITextResource.h"
#include "framework/contracts/TextId.h"
#include "framework/support/Conversions.h"
#include "framework/support/LibraryIcon.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "platform/core/Module.h"
#include "platform/win/FittedText.h"

namespace {

constexpr DWORD kStatusStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBARS_TOOLTIPS;
constexpr UINT kStatusBarId = 0xE801;
constexpr DWORD kProgressStyle = WS_CHILD | PBS_SMOOTH;
// The progress bar keeps this far inside its pane.
constexpr int kProgressInset = 2;

enum Pane : int {
    kConnectionPane = 0,
    kCommunicatingPane = 1,
    kDataSourcePane = 2,
    kDataSetStatePane = 3,
    kModifiedInDevicePane = 4,
    kDirectModePane = 5,
    kDeviceStatusPane = 6,
    kProgressPane = 8,
    kMessagePane = 9,
    kPaneCount = 10,
};

// The panes' widths, left to right; the last one takes what is left.
constexpr std::array<int, kPaneCount - 1> kPaneWidths = {120, 24, 140, 24, 24, 24, 24, 24, 100};

// What a pane shows for one value: an icon and a text, or an icon and a tip.
enum class Show { Nothing, Text, Tip };
struct PaneLook {
    std::optional<LibraryIcon> icon;
    Show show = Show::Nothing;
    TextId text = kTextConnected;
};
template <class Value>
struct PaneRule {
    Value value;
    PaneLook look;
};

constexpr PaneRule<ConnectionState> kConnectionRules[] = {
    {ConnectionState::Online, {LibraryIcon::Connected, Show::Text, kTextConnected}},
    {ConnectionState::GoingOnline, {LibraryIcon::GoingOnline}},
    {ConnectionState::GoingOffline, {LibraryIcon::GoingOffline}},
    {ConnectionState::Aborted, {LibraryIcon::Aborted}},
};
constexpr PaneLook kDisconnected{LibraryIcon::Disconnected, Show::Text, kTextDisconnected};

constexpr PaneRule<DataSetState> kDataSetRules[] = {
    {DataSetState::ValidModified, {LibraryIcon::Modified, Show::Tip, kTextValidModified}},
    {DataSetState::InvalidModified, {LibraryIcon::Invalid, Show::Tip, kTextInvalidModified}},
    {DataSetState::AllDataLoaded, {std::nullopt, Show::Tip, kTextAllDataLoaded}},
};
constexpr PaneLook kDefaultDataSet{std::nullopt, Show::Tip, kTextDefault};

constexpr PaneRule<DataSource> kDataSourceRules[] = {
    {DataSource::DataSet, {LibraryIcon::DataSet, Show::Text, kTextDataSet}},
    {DataSource::DataSetLocked, {LibraryIcon::DataSetLocked, Show::Text, kTextDataSetLocked}},
    {DataSource::Device, {LibraryIcon::Device, Show::Text, kTextDevice}},
    {DataSource::DeviceLocked, {LibraryIcon::DeviceLocked, Show::Text, kTextDeviceLocked}},
};

constexpr PaneRule<DeviceStatus> kDeviceStatusRules[] = {
    {DeviceStatus::Failure, {LibraryIcon::Failure, Show::Tip, kTextFailure}},
    {DeviceStatus::FunctionalCheck, {LibraryIcon::FunctionalCheck, Show::Tip, kTextFunctionalCheck}},
    {DeviceStatus::OffSpecification, {LibraryIcon::OffSpecification, Show::Tip, kTextOffSpecification}},
    {DeviceStatus::MaintenanceRequired,
     {LibraryIcon::MaintenanceRequired, Show::Tip, kTextMaintenanceRequired}},
    {DeviceStatus::Ok, {LibraryIcon::DeviceOk, Show::Tip, kTextOk}},
};

// The three flags show their look when set and nothing when clear.
constexpr PaneLook kCommunicating{LibraryIcon::Refreshing, Show::Tip, kTextCommunicating};
constexpr PaneLook kModifiedInDevice{LibraryIcon::ModifiedInDevice, Show::Tip, kTextModifiedInDevice};
constexpr PaneLook kDirectMode{LibraryIcon::DirectMode, Show::Tip, kTextDirectMode};
constexpr PaneLook kClear{};

template <class Value, std::size_t N>
const PaneLook& LookUp(const PaneRule<Value> (&rules)[N], Value value, const PaneLook& otherwise) {
    for (const auto& rule : rules) {
        if (rule.value == value) {
            return rule.look;
        }
    }
    return otherwise;
}

struct StateName {
    const wchar_t* text;
    int value;
};
constexpr StateName kConnectionNames[] = {
    {L"Online", static_cast<int>(ConnectionState::Online)},
    {L"GoingOnline", static_cast<int>(ConnectionState::GoingOnline)},
    {L"GoingOffline", static_cast<int>(ConnectionState::GoingOffline)},
    {L"Aborted", static_cast<int>(ConnectionState::Aborted)},
};
constexpr StateName kDataSetNames[] = {
    {L"default", static_cast<int>(DataSetState::Default)},
    {L"validModified", static_cast<int>(DataSetState::ValidModified)},
    {L"invalidModified", static_cast<int>(DataSetState::InvalidModified)},
    {L"allDataLoaded", static_cast<int>(DataSetState::AllDataLoaded)},
};

template <std::size_t N>
int ParseName(const StateName (&names)[N], const std::wstring& text, int otherwise) {
    for (const auto& name : names) {
        if (text == name.text) {
            return name.value;
        }
    }
    return otherwise;
}

// The pane's text as much as fits beside its icon, ending in "..." when shortened; the whole text is then
// the pane's tip. A pane keeps this far from its text on each side.
constexpr int kPaneTextInset = 3;
constexpr int kPaneIconGap = 2;

void ShowPaneText(HWND bar, int pane, const std::wstring& text) {
    RECT rect{};
    SendMessageW(bar, SB_GETRECT, pane, reinterpret_cast<LPARAM>(&rect));
    int room = rect.right - rect.left - 2 * kPaneTextInset;
    if (SendMessageW(bar, SB_GETICON, pane, 0) != 0) {
        room -= GetSystemMetrics(SM_CXSMICON) + kPaneIconGap;
    }
    const std::wstring shown = text.empty() ? text : win::FittedLine(bar, text, std::max(room, 1));
    SendMessageW(bar, SB_SETTEXTW, pane, reinterpret_cast<LPARAM>(shown.c_str()));
    const std::wstring tip = shown == text ? std::wstring() : text;
    SendMessageW(bar, SB_SETTIPTEXTW, pane, reinterpret_cast<LPARAM>(tip.c_str()));
}

// Clears the pane, then shows the look's icon and its text or tip; texts are empty without a text resource.
void ShowPane(HWND bar, ITextResource* textResource, int pane, std::wstring& paneText, const PaneLook& look) {
    paneText.clear();
    SendMessageW(bar, SB_SETTEXTW, pane, reinterpret_cast<LPARAM>(L""));
    SendMessageW(bar, SB_SETTIPTEXTW, pane, reinterpret_cast<LPARAM>(L""));
    SendMessageW(bar, SB_SETICON, pane, 0);
    if (look.icon) {
        SendMessageW(bar, SB_SETICON, pane, reinterpret_cast<LPARAM>(GetLibraryIcon(*look.icon)));
    }
    if (look.show == Show::Nothing) {
        return;
    }
    const std::wstring text = textResource != nullptr ? textResource->GetTextById(look.text) : std::wstring();
    if (look.show == Show::Text) {
        paneText = text;
        ShowPaneText(bar, pane, text);
    } else {
        SendMessageW(bar, SB_SETTIPTEXTW, pane, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

}  // namespace

CStatusArea::CStatusArea() = default;
CStatusArea::~CStatusArea() {
    statusBar_.DestroyWindowNow();
}

HWND CStatusArea::Create(HWND parent) {
    // The host may not have asked for the bar and progress classes.
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    statusBar_.DestroyWindowNow();
    progressBar_ = nullptr;
    const HWND bar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", kStatusStyle, 0, 0, 0, 0, parent,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kStatusBarId)),
                                     platform::ThisModule(), nullptr);
    if (bar == nullptr) {
        return nullptr;
    }
    if (!statusBar_.Subclass(bar)) {
        DestroyWindow(bar);
        return nullptr;
    }
    // borders: horizontal, vertical, and the gap between panes.
    std::array<int, 3> borders{};
    SendMessageW(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders.data()));
    std::array<int, kPaneCount> edges{};
    int edge = -borders[2];
    for (std::size_t pane = 0; pane < kPaneWidths.size(); ++pane) {
        edge += kPaneWidths[pane] + borders[2];
        edges[pane] = edge;
    }
    edges.back() = -1;
    SendMessageW(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));

    RECT pane{};
    SendMessageW(bar, SB_GETRECT, kProgressPane, reinterpret_cast<LPARAM>(&pane));
    InflateRect(&pane, -kProgressInset, -kProgressInset);
    progressBar_ =
        CreateWindowExW(0, PROGRESS_CLASSW, L"", kProgressStyle, pane.left, pane.top, pane.right - pane.left,
                        pane.bottom - pane.top, bar, nullptr, platform::ThisModule(), nullptr);
    return bar;
}

int CStatusArea::GetHeight() const {
    RECT rect{};
    if (!GetWindowRect(statusBar_.Hwnd(), &rect)) {
        return 0;
    }
    return rect.bottom - rect.top;
}

void CStatusArea::Move(int x, int y, int width, int height, bool repaint) {
    MoveWindow(statusBar_.Hwnd(), x, y, width, height, repaint ? TRUE : FALSE);
}

void CStatusArea::FitPaneTexts() {
    // The last pane's room changes with the bar's width.
    for (const int pane : {kConnectionPane, kDataSourcePane, kMessagePane}) {
        if (!paneTexts_[pane].empty()) {
            ShowPaneText(statusBar_.Hwnd(), pane, paneTexts_[pane]);
        }
    }
}

win::Result CStatusArea::Bar::OnMessage(const win::Message& message) {
    if (message.id != WM_SIZE) {
        return win::NotHandled();
    }
    // The bar places its panes first; their texts then fit the new places.
    const LRESULT result = DefaultProcedure(message);
    area_.FitPaneTexts();
    return win::Handled(result);
}

void CStatusArea::UpdateUI(UpdateKind kind, const std::wstring& text) {
    if (kind != UpdateKind::StateChanged) {
        return;
    }
    // No document raises at the first read; a bad flag raises after what came before it was applied.
    const auto document = LoadXmlDocument(text);
    if (const std::wstring state = GetXPathValue(document.Get(), L"//@state", L""); !state.empty()) {
        SetConnectionState(ParseConnectionState(state));
    }
    if (const std::wstring state = GetXPathValue(document.Get(), L"//@dataSetState", L""); !state.empty()) {
        SetDataSetState(ParseDataSetState(state));
    }
    if (const std::wstring value = GetXPathValue(document.Get(), L"//@isCommunicating", L"");
        !value.empty()) {
        SetCommunicating(value == L"1");
    }
    if (const std::wstring value = GetXPathValue(document.Get(), L"//@modifiedInDevice", L"");
        !value.empty()) {
        SetModifiedInDevice(ParseBool(value));
    }
}

void CStatusArea::SetStatusText(const std::wstring& text) {
    paneTexts_[kMessagePane] = text;
    ShowPaneText(statusBar_.Hwnd(), kMessagePane, text);
}

void CStatusArea::SetConnectionState(ConnectionState state) {
    ShowPane(statusBar_.Hwnd(), textResource_, kConnectionPane, paneTexts_[kConnectionPane],
             LookUp(kConnectionRules, state, kDisconnected));
}

void CStatusArea::SetDataSetState(DataSetState state) {
    ShowPane(statusBar_.Hwnd(), textResource_, kDataSetStatePane, paneTexts_[kDataSetStatePane],
             LookUp(kDataSetRules, state, kDefaultDataSet));
}

void CStatusArea::SetDataSource(DataSource source) {
    ShowPane(statusBar_.Hwnd(), textResource_, kDataSourcePane, paneTexts_[kDataSourcePane],
             LookUp(kDataSourceRules, source, kClear));
}

void CStatusArea::SetDeviceStatus(DeviceStatus status) {
    ShowPane(statusBar_.Hwnd(), textResource_, kDeviceStatusPane, paneTexts_[kDeviceStatusPane],
             LookUp(kDeviceStatusRules, status, kClear));
}

void CStatusArea::SetCommunicating(bool communicating) {
    ShowPane(statusBar_.Hwnd(), textResource_, kCommunicatingPane, paneTexts_[kCommunicatingPane],
             communicating ? kCommunicating : kClear);
}

void CStatusArea::SetModifiedInDevice(bool modified) {
    ShowPane(statusBar_.Hwnd(), textResource_, kModifiedInDevicePane, paneTexts_[kModifiedInDevicePane],
             modified ? kModifiedInDevice : kClear);
}

void CStatusArea::SetDirectMode(bool direct) {
    ShowPane(statusBar_.Hwnd(), textResource_, kDirectModePane, paneTexts_[kDirectModePane],
             direct ? kDirectMode : kClear);
}

void CStatusArea::ShowProgress(bool show, int position) {
    if (show) {
        SendMessageW(Progress(), PBM_SETPOS, static_cast<WPARAM>(position), 0);
    }
    ShowWindow(Progress(), show ? SW_SHOW : SW_HIDE);
}

ConnectionState CStatusArea::ParseConnectionState(const std::wstring& text) {
    return static_cast<ConnectionState>(
        ParseName(kConnectionNames, text, static_cast<int>(ConnectionState::Disconnected)));
}

DataSetState CStatusArea::ParseDataSetState(const std::wstring& text) {
    return static_cast<DataSetState>(ParseName(kDataSetNames, text, static_cast<int>(DataSetState::Default)));
}
