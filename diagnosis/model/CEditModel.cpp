/*
 * Runs the diagnosis user interface between the frame's controller and the business object.
 * CreateUI sets up state, builds the areas and views and starts the timers; ReleaseUI and
 * RebuildUI carry the user's place over a loss of the windows. Input enters through HandleEvent,
 * which offers it to the running method first and then refreshes the active view unless a handler
 * suppressed that. News from the business object enters through UpdateUI in the same order, and
 * while online the timers poll it. Stop cuts the link that the views hold and lets go of the
 * business object.
 */
#include "diagnosis/model/CEditModel.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <utility>

#include "ModuleIconIds.h"
#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/model/DtmDocuments.h"
#include "diagnosis/model/HexDisplay.h"
#include "diagnosis/views/CDeviceView.h"
#include "diagnosis/views/CHomeView.h"
#include "diagnosis/views/CResourceView.h"
#include "diagnosis/views/CSegmentView.h"
#include "diagnosis/views/CSelfTestView.h"
#include "diagnosis/views/CTransducerBlockView.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/areas/CActionArea.h"
#include "framework/contracts/IActionArea.h"
#include "framework/contracts/IIdentificationArea.h"
#include "framework/contracts/IStatusArea.h"
#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IToolbarArea.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/ElementReader.h"
#include "framework/layout/CFdtControlFactory.h"
#include "framework/frame/DtmInterfaces.h"
#include "framework/navigation/CNavigationAreaHost.h"
#include "framework/support/Conversions.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "platform/com/ComError.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "resource.h"

// Global, so code outside the model can read the display mode. The constructor and SetUpState
// clear it, while a rebuild of the windows leaves it as the user set it.
bool HexDisplay = false;

namespace {

constexpr double kNavigationWidthRatio = 0.3;
constexpr int kFieldDiagnosisMode = 2;
constexpr int kUserConfigurationMode = 0;
constexpr long kMessageBoxYesNo = 4;
constexpr long kAnswerYes = 6;
constexpr long kDownloadWarningKind = 0;
constexpr long kDownloadWarningOptions = 5;
constexpr long kCannotCloseKind = 2;
constexpr long kCannotCloseOptions = 6;
constexpr int kToolbarIconSize = 16;
// Layout controls without an id of their own are numbered from here; a method button's id names its segment.
constexpr int kFirstAutoControlId = 20000;

HICON ModuleIcon16(int id) {
    return platform::LoadModuleIcon(id, kToolbarIconSize);
}

// Numbered texts are written as the business object gives them; the one version placeholder of the
// description is filled, anything else in it stays literal.
std::wstring FillVersion(const std::wstring& pattern, const std::wstring& version) {
    // Only the first placeholder is replaced: "Version %s (%s)" with "2.1" gives "Version 2.1
    // (%s)". Since this is no format call, a stray percent sign does no harm.
    const std::size_t placeholder = pattern.find(L"%s");
    if (placeholder == std::wstring::npos) {
        return pattern;
    }
    return pattern.substr(0, placeholder) + version + pattern.substr(placeholder + 2);
}

// A segment's entry: no device, one of the eight segment blocks.
bool IsSegmentBlock(int block) {
    return block >= kFirstSegmentBlock && block <= kLastSegmentBlock;
}

bool IsSegmentEntry(int block, int device) {
    return device == 0 && IsSegmentBlock(block);
}

// A device on a segment; the other blocks' numbered entries (the self test) lie under no segment.
bool IsSegmentDeviceEntry(int block, int device) {
    return device != 0 && IsSegmentBlock(block);
}

}  // namespace

// The callback holds this object's address, so the timers must not fire after its end; the
// destructor stops both.
CEditModel::CEditModel() : timers_([this](UINT_PTR id) { OnTimer(id); }) {
    HexDisplay = false;
}

CEditModel::~CEditModel() {
    StopRefreshTimer();
    StopReportTimer();
}

std::wstring CEditModel::Text(const wchar_t* key) const {
    return textResource_ != nullptr ? textResource_->GetTextByKey(key) : std::wstring();
}

// Raises E_POINTER without services, so callers that may run without them check first. A property
// left empty reads as an empty text.
std::wstring CEditModel::PropertyText(const wchar_t* name) const {
    if (!services2_) {
        com::Throw(E_POINTER);
    }
    com::Variant value;
    services2_->GetProperty(com::Bstr(name).Get(), value.Out());
    return value.Type() == VT_EMPTY ? std::wstring() : com::ToText(value.Get());
}

// Null also while the frame has no windows: the model's state then changes, the tree's once it is back.
INavigationArea* CEditModel::Tree() const {
    INavigationArea* tree = controller_ != nullptr ? controller_->GetNavigationArea() : nullptr;
    return tree != nullptr && IsWindow(tree->GetHwnd()) != FALSE ? tree : nullptr;
}

// State comes first because the building reads it, the link for the views above all. The timers
// come last, so that no tick is asked for before tree and views exist; offline they do not start.
void CEditModel::CreateUI() {
    SetUpState();
    BuildUI();
    StartRefreshTimer();
    StartReportTimer();
}

void CEditModel::SetUpState() {
    CFdtControlFactory::GetInstance().SetCustomFactory(&customControlFactory_);
    cyclicInterval_ = ParseUInt(PropertyText(L"CyclicTimeInterval"), 10);
    reportInterval_ = kReportIntervalMs;
    controller_->SetNavigationWidthRatio(kNavigationWidthRatio);
    target_ = kTarget;
    data_ = QueryDtmInterface<IDtmUiData>(services2_.Get());
    link_ = com::Make<CBusinessLink>(services2_);
    methodProxy_.Init(controller_, services2_.Get());
    methodProxy_.SetProgId(progId_);
    HexDisplay = false;
    // With nothing saved, RestoreShownState leaves the first build alone; only ReleaseUI marks the
    // state as saved.
    shown_ = {};
    timers_.Open();
}

// Serves the first build and every rebuild. The order matters: the tabs must exist before
// RestoreShownState looks through them, and the mode it restores must be in force before
// RefreshNavigation asks for the document of that mode.
void CEditModel::BuildUI() {
    if (CNavigationAreaHost* host = controller_->GetNavigationAreaHost()) {
        SetWindowContextHelpId(host->Hwnd(), kHelpFrame);
    }
    SetupViewModeTabs();
    SetupIdentificationArea();
    SetupActionButtons();
    SetupToolbar();
    if (INavigationArea* tree = Tree()) {
        tree->ShowIcons(true);
        SetWindowContextHelpId(tree->GetHwnd(), kHelpFrame);
        tree->SetMonitoredPrefix(Text(L"MONITOR_FLAG"));
        // Block 9 heads the segment list whatever order the segments come in.
        tree->SetPinnedTag(FormatUInt(static_cast<unsigned>(kBlockNoModeSwitch) << kBlockShift));
        SetWindowTheme(tree->GetHwnd(), L"explorer", nullptr);
    }
    CreateViews();
    RestoreShownState();
    // Forced because a newly built tree is empty, while navigationDocument_ may still hold the
    // same text from the windows before.
    RefreshNavigation(true);
    if (INavigationArea* tree = controller_->GetNavigationArea()) {
        tree->ExpandAll();
    }
    controller_->RefreshViewsEnableState();
    ShowDataSource();
    UpdateNavigationButtons();
    UpdateApplyButtons();
}

// Must run while the tree still has its window, since Tree answers null afterwards and the
// defaults would be kept. The entry is noted by its tag because an item handle means nothing in
// the next tree.
void CEditModel::ReleaseUI() {
    shown_ = {};
    shown_.saved = true;
    if (INavigationArea* tree = Tree()) {
        shown_.viewMode = tree->GetViewMode();
        const HTREEITEM item = tree->GetSelectedItem();
        if (const NavigationEntry* entry = item != nullptr ? tree->GetEntry(item) : nullptr) {
            shown_.entryTag = entry->tag;
            shown_.entryViewId = entry->viewId;
        }
    }
    if (auto* segment = dynamic_cast<CSegmentView*>(controller_->FindView(kViewSegment))) {
        shown_.segmentTab = segment->GetCurrentPageIndex();
    }
}

// Puts the user back after BuildUI: the HEX image, the tree entry, the segment tab and last the
// running method's view. The saved state is dropped at the end, when nothing reads it any more.
void CEditModel::RebuildUI() {
    BuildUI();
    ShowHexState();
    if (INavigationArea* tree = Tree(); tree != nullptr && !shown_.entryTag.empty()) {
        // The entry may be gone from the new navigation; the selection then stays as the build
        // left it.
        if (const NavigationEntry* entry = tree->FindEntryByTag(shown_.entryTag)) {
            tree->SelectItem(entry->item);
        }
    }
    // Checked only after the tree's selection is restored, because the tab is set only if the
    // segment view is the active one by then.
    if (auto* segment = dynamic_cast<CSegmentView*>(controller_->FindView(kViewSegment));
        segment != nullptr && shown_.segmentTab > 0 && controller_->GetActiveViewId() == kViewSegment) {
        segment->TabControl().SelectPage(shown_.segmentTab);
    }
    methodProxy_.ShowAgain();
    UpdateNavigationButtons();
    shown_ = {};
}

// The tree's mode tab as it was: the tab whose mode was in force is selected again.
void CEditModel::RestoreShownState() {
    CNavigationAreaHost* host = controller_->GetNavigationAreaHost();
    INavigationArea* tree = Tree();
    if (!shown_.saved || host == nullptr || tree == nullptr) {
        return;
    }
    const HWND tabs = GetDlgItem(host->Hwnd(), IDC_NAVIGATION_TABS);
    const int count = tabs != nullptr ? TabCtrl_GetItemCount(tabs) : 0;
    for (int index = 0; index < count; ++index) {
        TCITEMW item{};
        item.mask = TCIF_PARAM;
        // The tabs are told apart by the mode that SetupViewModeTabs stored in lParam, not by
        // their position.
        if (TabCtrl_GetItem(tabs, index, &item) != FALSE && item.lParam == shown_.viewMode) {
            // Selecting a tab by message sends no change notification, so the tree has to be given
            // the mode separately.
            TabCtrl_SetCurSel(tabs, index);
            tree->SetViewMode(shown_.viewMode);
            break;
        }
    }
}

// The HEX button shows the display the model keeps.
void CEditModel::ShowHexState() {
    // Needed only while hexadecimal display is on: SetupToolbar adds the button with the off
    // image.
    if (IToolbarArea* toolbar = controller_->GetToolbarArea(); toolbar != nullptr && HexDisplay) {
        toolbar->SetButtonImage(kActionHex, hexOnImage_);
    }
}

void CEditModel::SetupViewModeTabs() {
    CNavigationAreaHost* host = controller_->GetNavigationAreaHost();
    if (host == nullptr) {
        return;
    }
    const std::pair<const wchar_t*, int> tabs[] = {{L"TABHEADER_FIELDDIAGNOSIS", kFieldDiagnosisMode},
                                                   {L"TABHEADER_USERCONFIG", kUserConfigurationMode}};
    int index = 0;
    for (const auto& [key, mode] : tabs) {
        // A local copy, because TCITEMW wants a writable buffer, and one that lives until the tab
        // is inserted.
        std::wstring text = Text(key);
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = text.data();
        item.lParam = mode;
        host->InsertTab(index++, item);
    }
}

void CEditModel::SetupIdentificationArea() {
    IIdentificationArea* area = controller_->GetIdentificationArea();
    // Without services PropertyText would raise an error and end the whole build; the area stays
    // empty instead.
    if (area == nullptr || !services2_) {
        return;
    }
    area->SetRightLogoFromFile(PropertyText(L"CompanyLogoPath"));
    area->SetLeftLogoFromFile(PropertyText(L"DeviceLogoPath"));
    area->SetLine2(FillVersion(Text(L"DTM_DESCRIPTION"), PropertyText(L"DTMVersionNum")));
    area->SetLine3Italic(PropertyText(L"AdditionalInfo"), Text(L"ADDINTIONAL_INFO_ITALIC"));
    area->SetLine1(Text(L"QVX_VENDOR"));
}

void CEditModel::SetupActionButtons() {
    IActionArea* area = controller_->GetActionArea();
    if (area == nullptr) {
        return;
    }
    const std::pair<int, const wchar_t*> buttons[] = {
        {kActionHelp, L"ACTIONTEXT_HELP"},
        {kActionBack, L"ACTIONTEXT_BACK"},
        {kActionNext, L"ACTIONTEXT_NEXT"},
        {kActionGotoDevice, L"ACTIONTEXT_GOTODEVICE"},
        {kActionGotoSegment, L"ACTIONTEXT_GOTOSEGMENT"},
        {kActionOk, L"ACTIONTEXT_OK"},
        {kActionCancel, L"ACTIONTEXT_CANCEL"},
        {kActionApply, L"ACTIONTEXT_APPLY"},
    };
    for (const auto& [id, key] : buttons) {
        area->AddButton(id, Text(key), false);
    }
    // The contract gives no window handle, so the help id is set only when the area is the known
    // window class.
    if (auto* window = dynamic_cast<CActionArea*>(area)) {
        SetWindowContextHelpId(window->Hwnd(), kHelpFrame);
    }
}

void CEditModel::SetupToolbar() {
    IToolbarArea* toolbar = controller_->GetToolbarArea();
    if (toolbar == nullptr) {
        return;
    }
    // The tool bar's image list keeps its own copies of the icons.
    const auto add = [&](int command, HICON icon, ToolbarButtonType type, const wchar_t* key, bool destroy) {
        const int image = toolbar->AddButton(command, icon, type, Text(key));
        if (destroy && icon != nullptr) {
            DestroyIcon(icon);
        }
        return image;
    };
    add(kActionCompare, ModuleIcon16(IDI_MODULE_COMPARE), ToolbarButtonType::PushButton, L"TOOLTIP_COMPARE",
        true);
    add(kActionExport, GetLibraryIcon(LibraryIcon::Export), ToolbarButtonType::PushButton, L"TOOLTIP_EXPORT",
        false);
    add(kActionPrint, ModuleIcon16(IDI_MODULE_PRINT), ToolbarButtonType::PushButton, L"TOOLTIP_PRINT", true);
    // The image numbers for off and on are kept because ToggleHexDisplay and ShowHexState switch
    // between them. The check state follows HexDisplay, so a rebuilt button comes up pressed if it
    // was pressed before.
    hexOffImage_ = add(kActionHex, ModuleIcon16(IDI_MODULE_HEX_OFF),
                       HexDisplay ? ToolbarButtonType::CheckedCheckButton : ToolbarButtonType::CheckButton,
                       L"TOOLTIP_HEX", true);
    HICON hexOn = ModuleIcon16(IDI_MODULE_HEX_ON);
    // Adds only a picture to the image list, without a button.
    hexOnImage_ = toolbar->AddImage(hexOn);
    if (hexOn != nullptr) {
        DestroyIcon(hexOn);
    }
    toolbar->AddSeparator();
    add(kActionHelpToolbar, ModuleIcon16(IDI_MODULE_HELP), ToolbarButtonType::PushButton, L"TOOLTIP_HELP",
        true);
}

void CEditModel::CreateViews() {
    const HWND parent = controller_->GetViewParentWindow();
    // Common steps for the views. Texts and controller are set before Create, so they are there
    // while the window is made; the help id needs the finished window. At the end ownership passes
    // to the controller.
    const auto add = [&](int viewId, int helpId, auto view) {
        view->SetViewId(viewId);
        // Chosen at compile time for each view class: some take the text resource in an accessible
        // member, the others through a setter.
        if constexpr (requires { view->textResource; }) {
            view->textResource = textResource_;
        } else {
            view->SetTextResource(textResource_);
        }
        view->SetUIController(controller_);
        view->Create(parent);
        SetWindowContextHelpId(view->Hwnd(), static_cast<DWORD>(helpId));
        controller_->AddView(viewId, platform::Owned<IApplicationView>(view.release()));
    };
    // Views and pages outlive the release; they hold the business object only through the link.
    const com::Ptr<IDtmUiServices2> views = link_ ? com::Ptr<IDtmUiServices2>(link_) : services2_;
    add(kViewSegment, kHelpSegment,
        platform::MakeOwned<CSegmentView>(views, target_, kDataModeParameter, kFirstSegmentBlock));
    add(kViewDevice, kHelpDevice,
        platform::MakeOwned<CDeviceView>(views, target_, kDataModeParameter, kFirstSegmentBlock, 1));
    add(kViewSelfTest, kHelpSelfTest, platform::MakeOwned<CSelfTestView>(views, target_));
    add(kViewResource, kHelpResource, platform::MakeOwned<CResourceView>(views, target_, kDataModeParameter));
    add(kViewTransducerBlock, kHelpTransducerBlock,
        platform::MakeOwned<CTransducerBlockView>(views, target_, kDataModeParameter));
    add(kViewHome, kHelpHome, platform::MakeOwned<CHomeView>(views, target_, kDataModeParameter));
}

void CEditModel::ShowDataSource() {
    if (IStatusArea* status = controller_->GetStatusArea()) {
        // Online wins over the registration: the device is named even if the DTM is not
        // registered. Offline, an unregistered one shows the data set as locked.
        status->SetDataSource(online_                          ? DataSource::Device
                              : controller_->IsDtmRegistered() ? DataSource::DataSet
                                                               : DataSource::DataSetLocked);
    }
}

void CEditModel::UpdateApplyButtons() {
    if (IActionArea* area = controller_->GetActionArea()) {
        // Apply and OK follow the right to edit together. Compare Apply, which afterwards switches
        // off only its own button.
        const bool editable = controller_->CanEdit();
        area->EnableButton(kActionApply, editable);
        area->EnableButton(kActionOk, editable);
    }
}

// Splits the selected entry's tag: the bits above kBlockShift are the block, those under
// kDeviceMask the device. A device of 0 means the block itself. On false the entry is null and
// both numbers keep the values the caller gave them.
bool CEditModel::SelectedEntry(NavigationEntry*& entry, int& block, int& device) const {
    INavigationArea* tree = Tree();
    const HTREEITEM item = tree != nullptr ? tree->GetSelectedItem() : nullptr;
    entry = item != nullptr ? tree->GetEntry(item) : nullptr;
    if (entry == nullptr) {
        return false;
    }
    const unsigned long tag = ParseULongLenient(entry->tag);
    block = static_cast<int>(tag >> kBlockShift);
    device = static_cast<int>(tag & kDeviceMask);
    return true;
}

void CEditModel::UpdateNavigationButtons() {
    IActionArea* area = controller_ != nullptr ? controller_->GetActionArea() : nullptr;
    if (area == nullptr) {
        return;
    }
    INavigationArea* tree = Tree();
    const HTREEITEM item =
        tree != nullptr && IsWindowVisible(tree->GetHwnd()) ? tree->GetSelectedItem() : nullptr;
    NavigationEntry* entry = nullptr;
    int block = 0;
    int device = 0;
    const bool hasEntry = item != nullptr && SelectedEntry(entry, block, device);
    // Each button is enabled only where it leads somewhere: a segment with a device, a device on a segment.
    const bool toDevice =
        hasEntry && IsSegmentEntry(block, device) && tree->GetChildItem(entry->item) != nullptr;
    const bool toSegment =
        hasEntry && IsSegmentDeviceEntry(block, device) && tree->GetParentItem(entry->item) != nullptr;
    area->EnableButton(kActionBack, item != nullptr && tree->GetPreviousSiblingItem(item) != nullptr);
    area->EnableButton(kActionNext, item != nullptr && tree->GetNextSiblingItem(item) != nullptr);
    area->EnableButton(kActionGotoDevice, toDevice);
    area->EnableButton(kActionGotoSegment, toSegment);
}

// Fetches the navigation for the tree's mode and merges it into the tree. Unless forced, a
// document equal to the last one applied is dropped, so a tick without news does not touch the
// tree. A failed fetch raises an error, which the periodic callers drop.
void CEditModel::RefreshNavigation(bool force) {
    INavigationArea* tree = Tree();
    if (controller_ == nullptr || !data_ || tree == nullptr) {
        return;
    }
    // Any mode other than field diagnosis is asked for as user configuration.
    const long mode =
        tree->GetViewMode() == kFieldDiagnosisMode ? kFieldDiagnosisMode : kUserConfigurationMode;
    com::Bstr document;
    com::ThrowIfFailed(data_->GetNavigation(com::Bstr(progId_).Get(), mode, document.Out()));
    if (!force && document.View() == navigationDocument_) {
        return;
    }
    const std::wstring text = document.Str();
    // Redrawing is off during the merge, so the tree does not flicker through its intermediate
    // states.
    SendMessageW(tree->GetHwnd(), WM_SETREDRAW, FALSE, 0);
    const auto unlock = [&] {
        SendMessageW(tree->GetHwnd(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(tree->GetHwnd(), nullptr, TRUE);
    };
    try {
        tree->UpdateFromLayoutDescription(text);
        tree->RefreshAllIcons();
        UpdateNavigationButtons();
    } catch (...) {
        unlock();
        throw;
    }
    unlock();
    // Kept only once applied, so that a document whose merge failed is tried again at the next refresh.
    navigationDocument_ = text;
}

void CEditModel::RefreshActiveView() {
    if (controller_ == nullptr) {
        return;
    }
    // The business object stays while the view reads from it, whatever the view's reading sets off.
    const com::Ptr<IDtmUiServices2> keep = services2_;
    if (IApplicationView* view = controller_->FindView(controller_->GetActiveViewId())) {
        // Activating the view that is already active makes it read its data anew.
        view->Activate();
        TellPictureChanged();
    }
}

void CEditModel::TellPictureChanged() const noexcept {
    // The callback is optional, and its errors end here because this method must not throw.
    if (pictureChanged_) {
        platform::DropErrors([&] { pictureChanged_(); });
    }
}

// The single place where going online or offline takes effect. Offline both timers stop, so
// nothing polls. Online the navigation is read at once instead of after the first interval, and
// both timers start.
void CEditModel::SetState(const std::wstring& state) {
    SetOnlineState(state);
    if (!online_) {
        StopRefreshTimer();
        StopReportTimer();
        ShowDataSource();
        return;
    }
    // The timers run and the status bar names the device whatever the navigation does; a navigation that
    // cannot be fetched now is fetched again at the refresh timer's tick.
    platform::DropErrors([&] { RefreshNavigation(false); });
    timers_.Start(kRefreshTimer, cyclicInterval_);
    timers_.Start(kReportTimer, reportInterval_);
    ShowDataSource();
}

void CEditModel::StartRefreshTimer() {
    if (online_) {
        timers_.Start(kRefreshTimer, cyclicInterval_);
    }
}

void CEditModel::StartReportTimer() {
    if (online_) {
        timers_.Start(kReportTimer, reportInterval_);
    }
}

void CEditModel::StopRefreshTimer() {
    timers_.Stop(kRefreshTimer);
}
void CEditModel::StopReportTimer() {
    timers_.Stop(kReportTimer);
}

void CEditModel::OnTimer(UINT_PTR id) {
    if (id == kRefreshTimer) {
        OnRefreshTimer();
    } else if (id == kReportTimer) {
        OnReportTimer();
    }
}

// An error ends only this tick; the timer goes on and tries again. The navigation is read first,
// so if it fails the view is not refreshed in the same tick.
void CEditModel::OnRefreshTimer() {
    if (online_) {
        platform::DropErrors([&] {
            RefreshNavigation(false);
            RefreshActiveView();
        });
    }
}

void CEditModel::OnReportTimer() {
    if (online_) {
        // Works as a single shot: the answer to the description, OnOperationDone or
        // OnErrorMessage, starts the timer again. A slow business object therefore does not
        // collect a queue of requests.
        StopReportTimer();
        platform::DropErrors([&] { SendViewDescription(); });
    }
}

void CEditModel::SendViewDescription() {
    NavigationEntry* entry = nullptr;
    int block = 0;
    int device = 0;
    // Nothing is sent without a selected entry whose view exists. This also guarantees that the
    // tree used below is there.
    if (!data_ || !SelectedEntry(entry, block, device) || controller_->FindView(entry->viewId) == nullptr) {
        return;
    }
    auto* segment = dynamic_cast<CSegmentView*>(controller_->FindView(entry->viewId));
    // The graph tab asks for graph data; otherwise the tree's mode is sent.
    const int mode =
        segment != nullptr && segment->IsGraphTabSelected() ? kDataModeGraph : Tree()->GetViewMode();
    Execute(kCommandViewDescription, ViewDescriptionDocument(block, device, mode, 0));
}

// Each kind that the model acts on has one handler; the method runner sees every update before them.
CEditModel::UpdateHandler CEditModel::HandlerOf(UpdateKind kind) {
    static constexpr std::pair<UpdateKind, UpdateHandler> kHandlers[] = {
        {UpdateKind::StateChanged, &CEditModel::OnStateChanged},
        {UpdateKind::ApplyEnable, &CEditModel::OnApplyEnable},
        {UpdateKind::ClearStatus, &CEditModel::OnClearStatus},
        {UpdateKind::ViewMode, &CEditModel::OnViewModeUpdate},
        {UpdateKind::OperationDone, &CEditModel::OnOperationDone},
        {UpdateKind::StopTimers, &CEditModel::OnStopTimers},
        {UpdateKind::ErrorMessage, &CEditModel::OnErrorMessage},
        {UpdateKind::Progress, &CEditModel::OnProgress},
    };
    for (const auto& [handled, handler] : kHandlers) {
        if (handled == kind) {
            return handler;
        }
    }
    // Null stands for a kind the model does not act on; UpdateUI then does nothing.
    return nullptr;
}

// Entry for the business object's news. Errors are dropped here, so a malformed document cannot
// reach the caller. An update the method runner takes is not passed to the model's own handlers.
void CEditModel::UpdateUI(UpdateKind kind, const std::wstring& text) {
    platform::DropErrors([&] {
        // Noted before the call, because OnUpdate may end the method. Only the change from running
        // to idle refreshes the buttons.
        const bool methodRan = methodProxy_.IsRunning() != 0;
        if (methodProxy_.OnUpdate(kind, text)) {
            if (methodRan && methodProxy_.IsRunning() == 0) {
                // The end of a method enables the buttons; Apply and OK only for a user who may edit.
                UpdateApplyButtons();
                UpdateNavigationButtons();
            }
            return;
        }
        if (const UpdateHandler handler = HandlerOf(kind)) {
            (this->*handler)(text);
        }
    });
}

IStatusArea* CEditModel::Status() const {
    return controller_ != nullptr ? controller_->GetStatusArea() : nullptr;
}

void CEditModel::OnStateChanged(const std::wstring& text) {
    const auto document = LoadXmlDocument(text);
    const std::wstring state = GetXPathValue(document.Get(), L"//@state", L"");
    // A text that is not XML or names no state changes nothing.
    if (state.empty()) {
        return;
    }
    SetState(state);
    if (IApplicationView* view = controller_->FindView(controller_->GetActiveViewId())) {
        view->UpdateEnableState();
    }
    // Offline the refresh timer has just been stopped, so the view is refreshed once here to show
    // the new state; online the next tick does it.
    if (!online_) {
        RefreshActiveView();
    }
}

void CEditModel::OnApplyEnable(const std::wstring&) {
    // Only a user who may edit has anything to apply.
    if (IActionArea* area = controller_->GetActionArea(); area != nullptr && controller_->CanEdit()) {
        area->EnableButton(kActionApply, true);
    }
}

void CEditModel::OnClearStatus(const std::wstring&) {
    if (IStatusArea* status = Status()) {
        status->SetStatusText(L"");
        status->ShowProgress(false, 0);
    }
}

void CEditModel::OnViewModeUpdate(const std::wstring& text) {
    const auto document = LoadXmlDocument(text);
    com::Ptr<IXMLDOMNode> mode;
    if (document) {
        document->selectSingleNode(com::Bstr(L"//@mode").Get(), mode.GetAddressOf());
    }
    INavigationArea* tree = Tree();
    if (!mode || tree == nullptr) {
        return;
    }
    // A mode that the business object sets shows on the tabs as one the user picked does.
    if (CNavigationAreaHost* host = controller_->GetNavigationAreaHost()) {
        com::Bstr value;
        mode->get_text(value.Out());
        // A mode the tabs cannot show does not keep the navigation below from being read again.
        platform::DropErrors([&] { host->ShowViewMode(static_cast<int>(ParseLong(value.Str(), 10))); });
    }
    // Remembered to tell after the merge whether the same entry is still selected.
    const HTREEITEM noted = tree->GetSelectedItem();
    RefreshNavigation(true);
    const HTREEITEM now = tree->GetSelectedItem();
    // The merge may have removed the selected entry; the root takes its place so that something is
    // shown.
    if (now == nullptr) {
        tree->SelectItem(tree->GetRootItem());
    } else {
        tree->SelectItem(now);
        // Selecting an item that is selected already brings no selection change, so the entry's
        // view is activated directly to show the data of the new mode.
        if (now == noted) {
            if (NavigationEntry* entry = tree->GetEntry(now)) {
                controller_->ActivateView(entry->viewId);
            }
        }
    }
}

// The end of an operation clears its progress display and allows the next view description to be
// sent.
void CEditModel::OnOperationDone(const std::wstring& text) {
    OnClearStatus(text);
    StartReportTimer();
}

void CEditModel::OnStopTimers(const std::wstring&) {
    StopRefreshTimer();
    StopReportTimer();
}

void CEditModel::OnErrorMessage(const std::wstring& text) {
    const auto document = LoadXmlDocument(text);
    com::Ptr<IXMLDOMElement> root;
    if (document && SUCCEEDED(document->get_documentElement(root.GetAddressOf())) && root) {
        com::Bstr name;
        root->get_nodeName(name.Out());
        // Only an error about a view description goes to the status bar. For any other document,
        // or text that is not XML, just the report timer starts again.
        if (IStatusArea* status = Status(); status != nullptr && name.View() == L"ViewDescription") {
            status->SetStatusText(GetXPathValue(document.Get(), L"//@errorMessage", L""));
        }
    }
    StartReportTimer();
}

void CEditModel::OnProgress(const std::wstring& text) {
    std::wstring message;
    unsigned long position = 0;
    // What is missing ends the reading; what was read so far is shown.
    platform::DropErrors([&] {
        const auto document = LoadXmlDocument(text);
        if (!document) {
            return;
        }
        com::Ptr<IXMLDOMNode> progress;
        com::ThrowIfFailed(
            document->selectSingleNode(com::Bstr(L"//progress").Get(), progress.GetAddressOf()));
        // The two attributes are read in order: without a message the position is not looked at,
        // so the bar shows an empty text at 0. With a message alone the text appears at 0.
        const ElementReader reader(progress.Get());
        const auto messageText = reader.Attribute(L"message");
        if (!messageText) {
            return;
        }
        message = *messageText;
        if (const auto pos = reader.Attribute(L"pos")) {
            position = ParseULongLenient(*pos);
        }
    });
    if (IStatusArea* status = Status()) {
        status->SetStatusText(message);
        status->ShowProgress(true, static_cast<int>(position));
    }
}

void CEditModel::Stop() {
    // Each step runs whatever the one before it did: the timers stop, a running method is aborted and the
    // model lets go in any case; a failure is reported afterwards.
    // Without IDtmUiData nothing was ever set to monitor only, so there is nothing to reset.
    const bool monitorReset = !data_ || platform::DropErrors([&] { SetMonitorOnly(false); });
    StopReportTimer();
    StopRefreshTimer();
    // The method is aborted while the runner still has the services; the next line takes them
    // away.
    const bool aborted = platform::DropErrors([&] { methodProxy_.Abort(); });
    methodProxy_.Init(controller_, nullptr);
    CEditModelBase::Stop();
    data_.Reset();
    // The views keep what they show, but nothing of the business object.
    if (link_) {
        // The views hold their own references to the link, so releasing the model's would not free
        // the business object; cutting does.
        link_->Cut();
        link_.Reset();
    }
    // Raised only once everything is let go, so the caller learns of the failure but is left with
    // a stopped model.
    if (!monitorReset || !aborted) {
        com::Throw(E_FAIL);
    }
}

bool CEditModel::HandleEvent(CUIEventBase* event) {
    // A call to the business object that fails or is missing ends the action here: the raiser is a window
    // procedure, and the user interface goes on working.
    bool handled = false;
    const bool completed = platform::DropErrors([&] {
        // A running method may claim the event. It is then handled without the model's action and
        // without a refresh of the active view.
        if (methodProxy_.OnUIEvent(event)) {
            handled = true;
            return;
        }
        handled = CEditModelBase::HandleEvent(event);
        // The refresh after an action would overwrite what a handler wants to keep on screen, such
        // as a refused value; such a handler sets refreshSuppressed_.
        if (handled && !refreshSuppressed_) {
            RefreshActiveView();
        }
    });
    // An action that failed halfway counts as not handled.
    return completed && handled;
}

bool CEditModel::OnViewActivated(CViewActivatedEvent*) {
    // A suppression left by an earlier refused value does not carry over to a newly shown view.
    refreshSuppressed_ = false;
    UpdateNavigationButtons();
    TellPictureChanged();
    return false;
}

// Common path of the three input controls; the tag is the parameter number in decimal. The result
// tells whether the write was carried through, not whether the value was accepted: a refusal also
// gives true, with its reason in the event. Without IDtmUiData or the right to edit, or after an
// exception, it is false.
bool CEditModel::WriteValue(CUIEventBase* event, const std::wstring& tag, const std::wstring& value) {
    bool written = false;
    platform::DropErrors([&] {
        const unsigned long parameter = ParseULong(tag, 10);
        const auto data = QueryDtmInterface<IDtmUiData>(services2_.Get());
        if (!data || !controller_->CanEdit()) {
            return;
        }
        com::Bstr answer;
        const HRESULT code =
            data->WriteValue(target_, static_cast<long>(parameter), com::Bstr(value).Get(), answer.Out());
        // A value the business object could not take is shown as not written, as a refusal is: the field
        // keeps the typed text under the reason, and the next refresh brings the device's value.
        if (FAILED(code)) {
            event->SetErrorText(com::ErrorText(code));
            // Keeps HandleEvent from refreshing the view, which would replace the typed text and
            // its reason at once.
            refreshSuppressed_ = true;
        } else if (answer.Length() != 0) {
            event->SetErrorText(answer.Str());
            refreshSuppressed_ = true;
        }
        written = true;
    });
    return written;
}

bool CEditModel::OnTextDataSet(CTextDataSetEvent* event) {
    // Every new input starts without suppression, so a refusal affects only its own event.
    refreshSuppressed_ = false;
    // An input that failed the control's own check is not sent.
    if (!event->IsValid()) {
        return false;
    }
    return WriteValue(event, event->GetTag(), event->GetValue());
}

bool CEditModel::OnBitEnumSet(CBitEnumSetEvent* event) {
    refreshSuppressed_ = false;
    if (!event->IsValid()) {
        return false;
    }
    // The detour over unsigned keeps the highest bit from becoming a minus sign: with only bit 31
    // set the value is -2147483648, and "2147483648" is sent.
    return WriteValue(event, event->GetTag(),
                      std::to_wstring(static_cast<unsigned long>(static_cast<unsigned>(event->GetValue()))));
}

bool CEditModel::OnComboBoxSet(CComboBoxSetEvent* event) {
    refreshSuppressed_ = false;
    // The choice's tag is written, not the text the user sees.
    return WriteValue(event, event->GetTag(), event->GetChoice().GetTag());
}

void CEditModel::Execute(long command, const std::wstring& document) {
    // The host may release the control from inside the call, which lets go of data_.
    const com::Ptr<IDtmUiData> data = data_;
    if (!data) {
        com::Throw(E_POINTER);
    }
    VARIANT_BOOL done = VARIANT_FALSE;
    // Raises on a null interface or a failed call. Callers for which missing data is an ordinary
    // case check data_ themselves before they call.
    com::ThrowIfFailed(data->ExecuteCommand(target_, command, com::Bstr(document).Get(), &done));
}

// The fixed commands have numbers of their own; the default branch serves the buttons of the
// pages, which are told apart by their tag. All answer true, so a refresh of the active view
// follows unless it is suppressed.
bool CEditModel::OnAction(CActionEvent* event) {
    switch (event->GetActionId()) {
        case kActionApply: Apply(); break;
        case kActionCancel: Cancel(); break;
        case kActionOk: Ok(); break;
        case kActionNext: SelectNextItem(); break;
        case kActionBack: SelectPreviousItem(); break;
        case kActionGotoDevice: GotoDevice(); break;
        case kActionGotoSegment: GotoSegment(); break;
        case kActionHelp:
        case kActionHelpToolbar: ShowHelp(0, 0); break;
        case kActionCompare: Compare(); break;
        case kActionExport: Export(); break;
        case kActionPrint:
            if (data_)
                Execute(kCommandPrint, L"");
            break;
        case kActionHex: ToggleHexDisplay(event); break;
        default: {
            refreshSuppressed_ = false;
            const std::wstring text = event->GetTag();
            // A button without an id carries the method's name in its tag. The alarm optimisation
            // button names its segment by its id instead: 20003 starts
            // "m_segm_alarms_optimization_3".
            if (event->GetActionId() == 0 || text == L"AlarmOptimizationMethod") {
                // Noted before the start, because a press during a running method must not count
                // as one that has just ended.
                const bool idle = methodProxy_.IsRunning() == 0;
                const VARIANT_BOOL started = methodProxy_.StartMethod(
                    event->GetActionId() == 0
                        ? text
                        : L"m_segm_alarms_optimization_" +
                              std::to_wstring(event->GetActionId() - kFirstAutoControlId));
                if (idle && started == VARIANT_TRUE && methodProxy_.IsRunning() == 0) {
                    // A method whose first view could not be built is over: the buttons follow the user
                    // again. A refused start changed nothing, so it leaves them as they are.
                    UpdateApplyButtons();
                    UpdateNavigationButtons();
                }
            } else if (text == L"SetMonitorThisSegOnly" || text == L"ResetMonitorThisSegOnly") {
                SetMonitorOnly(text == L"SetMonitorThisSegOnly");
            } else {
                // Any other tag is passed to the business object as the event type of an edit
                // session, together with the button's id.
                SendEditSession(text, event->GetActionId());
            }
            break;
        }
    }
    return true;
}

void CEditModel::SendEditSession(const std::wstring& eventType, int actionId) {
    // A disabled button can still be pressed by a message; what a user may not edit is not sent.
    if (controller_->CanEdit()) {
        Execute(kCommandEditSession, EditSessionDocument(eventType, actionId));
    }
}

// True means that closing may go on: no method runs, or the user agreed to end it. Without a
// message box the question cannot be put, so the answer is no and the method runs on.
bool CEditModel::AskBeforeClosingMethod() {
    if (methodProxy_.IsRunning() == 0) {
        return true;
    }
    const auto box = QueryDtmInterface<IDtmUiMessageBox>(services2_.Get());
    if (!box) {
        return false;
    }
    long answer = 0;
    com::ThrowIfFailed(box->ShowMessageBox(kCannotCloseKind, com::Bstr(Text(L"ONLINEUI_MSGBOX_TITLE")).Get(),
                                           com::Bstr(Text(L"ONLINEUI_CANNOT_CLOSE_UI")).Get(),
                                           kMessageBoxYesNo, kCannotCloseOptions, &answer));
    if (answer != kAnswerYes) {
        return false;
    }
    // The frame may refuse to close: the method must not go on with nobody in it, and the user gets the
    // frame back.
    methodProxy_.AbortAndRestore();
    UpdateApplyButtons();
    UpdateNavigationButtons();
    return true;
}

void CEditModel::Apply() {
    const auto box = QueryDtmInterface<IDtmUiMessageBox>(services2_.Get());
    if (!data_ || !box || !controller_->CanEdit()) {
        return;
    }
    // The question is asked only while a device is connected. Any answer but yes returns before
    // the command, leaving the Apply button enabled.
    if (online_) {
        long answer = 0;
        com::ThrowIfFailed(box->ShowMessageBox(kDownloadWarningKind,
                                               com::Bstr(Text(L"DOWNLOADING_WARNING_TITLE")).Get(),
                                               com::Bstr(Text(L"DOWNLOADING_WARNING_TEXT")).Get(),
                                               kMessageBoxYesNo, kDownloadWarningOptions, &answer));
        if (answer != kAnswerYes) {
            return;
        }
    }
    Execute(kCommandApply, L"");
    if (IActionArea* area = controller_->GetActionArea()) {
        // Nothing is left to apply. An ApplyEnable update from the business object switches the
        // button on again.
        area->EnableButton(kActionApply, false);
    }
}

void CEditModel::RequestClose() {
    // The host may release the control from inside the call, which lets go of services2_.
    const com::Ptr<IDtmUiServices2> services = services2_;
    // The request names the user interface by its invoke id; without one there is nothing to
    // close.
    if (services && !invokeId_.empty()) {
        services->RequestCloseUI(com::Bstr(invokeId_).Get());
        // Stops HandleEvent from refreshing a view whose frame has just been asked to close.
        refreshSuppressed_ = true;
    }
}

void CEditModel::Cancel() {
    if (!AskBeforeClosingMethod()) {
        return;
    }
    if (services2_ && !invokeId_.empty()) {
        // The changes are cancelled before the close is requested. If the command fails, its
        // exception skips the request and the frame stays open.
        Execute(kCommandCancel, L"");
        RequestClose();
    }
}

void CEditModel::Ok() {
    // Whether to apply is decided as the user pressed OK: ending a method gives back a level that may edit,
    // while the press in the method's view had made the frame read-only.
    const bool apply = controller_->CanEdit();
    if (!AskBeforeClosingMethod()) {
        return;
    }
    if (apply) {
        // A failed Apply does not keep the frame open; the close is requested however it ended.
        platform::DropErrors([&] { Apply(); });
    }
    RequestClose();
}

void CEditModel::ToggleHexDisplay(CActionEvent* event) {
    // Pages read the global when they format numbers, so it is set from the button first; the
    // refresh that HandleEvent runs after this action then shows the new format.
    HexDisplay = event->GetCheckState() == ActionCheckState::Checked;
    if (IToolbarArea* toolbar = controller_->GetToolbarArea()) {
        toolbar->SetButtonImage(kActionHex, HexDisplay ? hexOnImage_ : hexOffImage_);
    }
}

void CEditModel::Compare() {
    // Without data the action does nothing, where Execute would raise an error.
    if (data_) {
        Execute(kCommandCompare, L"");
    }
}

void CEditModel::Export() {
    if (data_) {
        Execute(kCommandExport, L"");
    }
}

// Moves only among entries of the same level. At either end there is no sibling and the selection
// stays; the buttons are updated in any case.
void CEditModel::SelectSibling(bool next) {
    if (INavigationArea* tree = Tree()) {
        if (const HTREEITEM item = tree->GetSelectedItem()) {
            if (const HTREEITEM sibling =
                    next ? tree->GetNextSiblingItem(item) : tree->GetPreviousSiblingItem(item)) {
                tree->SelectItem(sibling);
            }
        }
    }
    UpdateNavigationButtons();
}

void CEditModel::GotoDevice() {
    NavigationEntry* entry = nullptr;
    int block = 0;
    int device = 0;
    if (SelectedEntry(entry, block, device) && IsSegmentEntry(block, device)) {
        // Goes to the first device below the segment; a segment without devices keeps the
        // selection.
        if (const HTREEITEM child = Tree()->GetChildItem(entry->item)) {
            Tree()->SelectItem(child);
        }
    }
    UpdateNavigationButtons();
}

void CEditModel::GotoSegment() {
    NavigationEntry* entry = nullptr;
    int block = 0;
    int device = 0;
    if (SelectedEntry(entry, block, device) && IsSegmentDeviceEntry(block, device)) {
        // The way back from GotoDevice: from any device on a segment to the segment above it.
        if (const HTREEITEM parent = Tree()->GetParentItem(entry->item)) {
            Tree()->SelectItem(parent);
        }
    }
    UpdateNavigationButtons();
}

// Finds the help topic from general to specific: the frame's, then the one CreateViews put on the
// active view's window, then the graph's if that tab is open. Both parameters are unused.
void CEditModel::ShowHelp(int, int) {
    DWORD context = kHelpFrame;
    if (IApplicationView* view = controller_->FindView(controller_->GetActiveViewId())) {
        // The view object can exist while its window is gone; the frame's topic then remains.
        if (::IsWindow(view->GetHwnd())) {
            context = GetWindowContextHelpId(view->GetHwnd());
        }
        if (auto* segment = dynamic_cast<CSegmentView*>(view);
            segment != nullptr && segment->IsGraphTabSelected()) {
            context = kHelpSegmentGraph;
        }
    }
    if (const auto help = QueryDtmInterface<IDtmUiHelp>(services2_.Get())) {
        // The topic number is passed as decimal text. Without the help interface nothing is shown.
        help->ShowHelp(com::Bstr(std::to_wstring(context)).Get());
    }
}

// Called from the page buttons and, with false, from Stop. It therefore copes with a missing
// controller, but missing data raises an error from Execute.
void CEditModel::SetMonitorOnly(bool checked) {
    auto* segment = controller_ != nullptr
                        ? dynamic_cast<CSegmentView*>(controller_->FindView(controller_->GetActiveViewId()))
                        : nullptr;
    // Switching on while a segment view is active names that segment's block in the command.
    // Switching off, or switching on from another view, sends only the flag.
    if (checked && segment != nullptr) {
        Execute(kCommandMonitorOnlyBlock, MonitorOnlySegmentDocument(segment->GetBlockIndex()));
        return;
    }
    Execute(kCommandMonitorOnly, MonitorOnlyDocument(checked));
}
