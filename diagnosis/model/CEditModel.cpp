#include "diagnosis/model/CEditModel.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <cstdio>

#include "ModuleIconIds.h"
#include "diagnosis/model/DtmCommand.h"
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
#include "framework/navigation/CNavigationArea.h"
#include "framework/navigation/CNavigationAreaHost.h"
#include "framework/support/Conversions.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"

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
    const std::size_t placeholder = pattern.find(L"%s");
    if (placeholder == std::wstring::npos) {
        return pattern;
    }
    return pattern.substr(0, placeholder) + version + pattern.substr(placeholder + 2);
}

std::wstring XmlEscaped(const std::wstring& text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        switch (c) {
            case L'&': escaped += L"&amp;"; break;
            case L'<': escaped += L"&lt;"; break;
            case L'>': escaped += L"&gt;"; break;
            case L'\'': escaped += L"&apos;"; break;
            case L'"': escaped += L"&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// A segment's entry: no device, one of the eight segment blocks.
bool IsSegmentEntry(int block, int device) {
    return device == 0 && block >= kFirstSegmentBlock && block <= kLastSegmentBlock;
}

}  // namespace

CEditModel::CEditModel() : timerWindow_(this) {
    HexDisplay = false;
}

CEditModel::~CEditModel() {
    StopRefreshTimer();
    StopReportTimer();
}

std::wstring CEditModel::Text(const wchar_t* key) const {
    return textResource_ != nullptr ? textResource_->GetTextByKey(key) : std::wstring();
}

std::wstring CEditModel::PropertyText(const wchar_t* name) const {
    if (!services2_) {
        com::Throw(E_POINTER);
    }
    com::Variant value;
    services2_->GetProperty(com::Bstr(name).Get(), value.Out());
    return value.Type() == VT_EMPTY ? std::wstring() : com::ToText(value.Get());
}

CNavigationArea* CEditModel::Tree() const {
    return controller_ != nullptr ? dynamic_cast<CNavigationArea*>(controller_->GetNavigationArea())
                                  : nullptr;
}

void CEditModel::CreateUI() {
    CFdtControlFactory::GetInstance().SetCustomFactory(&customControlFactory_);
    cyclicInterval_ = ParseUInt(PropertyText(L"CyclicTimeInterval"), 10);
    reportInterval_ = kReportIntervalMs;
    controller_->SetNavigationWidthRatio(kNavigationWidthRatio);
    target_ = kTarget;
    data_ = QueryDtmInterface<IDtmUiData>(services2_.Get());
    methodProxy_.Init(controller_, services2_.Get());
    methodProxy_.SetProgId(progId_);
    SetupViewModeTabs();
    SetupIdentificationArea();
    SetupActionButtons();
    SetupToolbar();
    if (CNavigationArea* tree = Tree()) {
        tree->ShowIcons(true);
        SetWindowContextHelpId(tree->Hwnd(), kHelpFrame);
        tree->SetMonitoredPrefix(Text(L"MONITOR_FLAG"));
        SetWindowTheme(tree->Hwnd(), L"explorer", nullptr);
    }
    CreateViews();
    CreateTimerWindow();
    RefreshNavigation(true);
    if (INavigationArea* tree = controller_->GetNavigationArea()) {
        tree->ExpandAll();
    }
    controller_->RefreshViewsEnableState();
    ShowDataSource();
    UpdateNavigationButtons();
    UpdateApplyButtons();
    StartRefreshTimer();
    StartReportTimer();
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
    hexOffImage_ = add(kActionHex, ModuleIcon16(IDI_MODULE_HEX_OFF), ToolbarButtonType::CheckButton,
                       L"TOOLTIP_HEX", true);
    HICON hexOn = ModuleIcon16(IDI_MODULE_HEX_ON);
    hexOnImage_ = toolbar->AddImage(hexOn);
    if (hexOn != nullptr) {
        DestroyIcon(hexOn);
    }
    toolbar->AddSeparator();
    add(kActionHelpToolbar, ModuleIcon16(IDI_MODULE_HELP), ToolbarButtonType::PushButton, L"TOOLTIP_HELP",
        true);
    HexDisplay = false;
}

void CEditModel::CreateViews() {
    const HWND parent = controller_->GetViewParentWindow();
    const auto add = [&](int viewId, int helpId, auto view) {
        view->SetViewId(viewId);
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
    add(kViewSegment, kHelpSegment,
        platform::MakeOwned<CSegmentView>(services2_, target_, kDataModeParameter, kFirstSegmentBlock));
    add(kViewDevice, kHelpDevice,
        platform::MakeOwned<CDeviceView>(services2_, target_, kDataModeParameter, kFirstSegmentBlock, 1));
    add(kViewSelfTest, kHelpSelfTest, platform::MakeOwned<CSelfTestView>(services2_, target_));
    add(kViewResource, kHelpResource,
        platform::MakeOwned<CResourceView>(services2_, target_, kDataModeParameter));
    add(kViewTransducerBlock, kHelpTransducerBlock,
        platform::MakeOwned<CTransducerBlockView>(services2_, target_, kDataModeParameter));
    add(kViewHome, kHelpHome, platform::MakeOwned<CHomeView>(services2_, target_, kDataModeParameter));
}

void CEditModel::CreateTimerWindow() {
    timerWindow_.Create(controller_->GetViewParentWindow());
}

void CEditModel::ShowDataSource() {
    if (IStatusArea* status = controller_->GetStatusArea()) {
        status->SetDataSource(online_                          ? DataSource::Device
                              : controller_->IsDtmRegistered() ? DataSource::DataSet
                                                               : DataSource::DataSetLocked);
    }
}

void CEditModel::UpdateApplyButtons() {
    if (IActionArea* area = controller_->GetActionArea()) {
        const bool editable = controller_->CanEdit();
        area->EnableButton(kActionApply, editable);
        area->EnableButton(kActionOk, editable);
    }
}

bool CEditModel::SelectedEntry(NavigationEntry*& entry, int& block, int& device) const {
    CNavigationArea* tree = Tree();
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
    CNavigationArea* tree = Tree();
    const HTREEITEM item =
        tree != nullptr && IsWindowVisible(tree->Hwnd()) ? tree->GetSelectedItem() : nullptr;
    NavigationEntry* entry = nullptr;
    int block = 0;
    int device = 0;
    const bool hasEntry = item != nullptr && SelectedEntry(entry, block, device);
    const bool segment = hasEntry && IsSegmentEntry(block, device);
    area->EnableButton(kActionBack,
                       item != nullptr && TreeView_GetPrevSibling(tree->Hwnd(), item) != nullptr);
    area->EnableButton(kActionNext,
                       item != nullptr && TreeView_GetNextSibling(tree->Hwnd(), item) != nullptr);
    area->EnableButton(kActionGotoDevice, segment);
    area->EnableButton(kActionGotoSegment, hasEntry && device != 0);
}

void CEditModel::RefreshNavigation(bool force) {
    CNavigationArea* tree = Tree();
    if (controller_ == nullptr || !data_ || tree == nullptr) {
        return;
    }
    const long mode =
        tree->GetViewMode() == kFieldDiagnosisMode ? kFieldDiagnosisMode : kUserConfigurationMode;
    com::Bstr document;
    com::ThrowIfFailed(data_->GetNavigation(com::Bstr(progId_).Get(), mode, document.Out()));
    if (!force && document.View() == navigationDocument_) {
        return;
    }
    navigationDocument_ = document.Str();
    SendMessageW(tree->Hwnd(), WM_SETREDRAW, FALSE, 0);
    const auto unlock = [&] {
        SendMessageW(tree->Hwnd(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(tree->Hwnd(), nullptr, TRUE);
    };
    try {
        tree->UpdateFromLayoutDescription(navigationDocument_);
        tree->RefreshAllIcons();
        UpdateNavigationButtons();
    } catch (...) {
        unlock();
        throw;
    }
    unlock();
}

void CEditModel::RefreshActiveView() {
    if (controller_ == nullptr) {
        return;
    }
    // The business object stays while the view reads from it, whatever the view's reading sets off.
    const com::Ptr<IDtmUiServices2> keep = services2_;
    if (IApplicationView* view = controller_->FindView(controller_->GetActiveViewId())) {
        view->Activate();
    }
}

void CEditModel::SetState(const std::wstring& state) {
    SetOnlineState(state);
    if (online_) {
        RefreshNavigation(false);
        timerWindow_.StartTimer(kRefreshTimer, cyclicInterval_);
        timerWindow_.StartTimer(kReportTimer, reportInterval_);
    } else {
        StopRefreshTimer();
        StopReportTimer();
    }
    ShowDataSource();
}

void CEditModel::StartRefreshTimer() {
    if (online_) {
        timerWindow_.StartTimer(kRefreshTimer, cyclicInterval_);
    }
}

void CEditModel::StartReportTimer() {
    if (online_) {
        timerWindow_.StartTimer(kReportTimer, reportInterval_);
    }
}

void CEditModel::StopRefreshTimer() {
    timerWindow_.StopTimer(kRefreshTimer);
}
void CEditModel::StopReportTimer() {
    timerWindow_.StopTimer(kReportTimer);
}

void CEditModel::OnTimer(UINT_PTR id) {
    if (id == kRefreshTimer) {
        OnRefreshTimer();
    } else if (id == kReportTimer) {
        OnReportTimer();
    }
}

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
        StopReportTimer();
        platform::DropErrors([&] { SendViewDescription(); });
    }
}

void CEditModel::SendViewDescription() {
    NavigationEntry* entry = nullptr;
    int block = 0;
    int device = 0;
    if (!data_ || !SelectedEntry(entry, block, device) || controller_->FindView(entry->viewId) == nullptr) {
        return;
    }
    auto* segment = dynamic_cast<CSegmentView*>(controller_->FindView(entry->viewId));
    const int mode =
        segment != nullptr && segment->IsGraphTabSelected() ? kDataModeGraph : Tree()->GetViewMode();
    wchar_t document[160];
    swprintf(document, 160, L"<ViewDescription blockIndex='%d' deviceIndex='%d' dataMode='%d' paramID='%d'/>",
             block, device, mode, 0);
    Execute(kCommandViewDescription, document);
}

void CEditModel::UpdateUI(UpdateKind kind, const std::wstring& text) {
    platform::DropErrors([&] {
        const bool methodRan = methodProxy_.IsRunning() != 0;
        if (methodProxy_.OnUpdate(kind, text)) {
            if (methodRan && methodProxy_.IsRunning() == 0) {
                // The end of a method enables the buttons; Apply and OK only for a user who may edit.
                UpdateApplyButtons();
                UpdateNavigationButtons();
            }
            return;
        }
        IStatusArea* status = controller_ != nullptr ? controller_->GetStatusArea() : nullptr;
        switch (kind) {
            case UpdateKind::StateChanged: {
                const auto document = LoadXmlDocument(text);
                const std::wstring state = GetXPathValue(document.Get(), L"//@state", L"");
                if (state.empty()) {
                    return;
                }
                SetState(state);
                if (IApplicationView* view = controller_->FindView(controller_->GetActiveViewId())) {
                    view->UpdateEnableState();
                }
                if (!online_) {
                    RefreshActiveView();
                }
                break;
            }
            case UpdateKind::ApplyEnable:
                // Only a user who may edit has anything to apply.
                if (IActionArea* area = controller_->GetActionArea();
                    area != nullptr && controller_->CanEdit()) {
                    area->EnableButton(kActionApply, true);
                }
                break;
            case UpdateKind::ClearStatus:
            case UpdateKind::OperationDone:
                if (status != nullptr) {
                    status->SetStatusText(L"");
                    status->ShowProgress(false, 0);
                }
                if (kind == UpdateKind::OperationDone) {
                    StartReportTimer();
                }
                break;
            case UpdateKind::ViewMode: {
                const auto document = LoadXmlDocument(text);
                com::Ptr<IXMLDOMNode> mode;
                if (document) {
                    document->selectSingleNode(com::Bstr(L"//@mode").Get(), mode.GetAddressOf());
                }
                CNavigationArea* tree = Tree();
                if (!mode || tree == nullptr) {
                    return;
                }
                const HTREEITEM noted = tree->GetSelectedItem();
                RefreshNavigation(true);
                const HTREEITEM now = tree->GetSelectedItem();
                if (now == nullptr) {
                    TreeView_SelectItem(tree->Hwnd(), TreeView_GetRoot(tree->Hwnd()));
                } else {
                    TreeView_SelectItem(tree->Hwnd(), now);
                    if (now == noted) {
                        if (NavigationEntry* entry = tree->GetEntry(now)) {
                            controller_->ActivateView(entry->viewId);
                        }
                    }
                }
                break;
            }
            case UpdateKind::StopTimers:
                StopRefreshTimer();
                StopReportTimer();
                break;
            case UpdateKind::ErrorMessage: {
                const auto document = LoadXmlDocument(text);
                com::Ptr<IXMLDOMElement> root;
                if (document && SUCCEEDED(document->get_documentElement(root.GetAddressOf())) && root) {
                    com::Bstr name;
                    root->get_nodeName(name.Out());
                    if (name.View() == L"ViewDescription" && status != nullptr) {
                        status->SetStatusText(GetXPathValue(document.Get(), L"//@errorMessage", L""));
                    }
                }
                StartReportTimer();
                break;
            }
            case UpdateKind::Progress: {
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
                if (status != nullptr) {
                    status->SetStatusText(message);
                    status->ShowProgress(true, static_cast<int>(position));
                }
                break;
            }
            default: break;
        }
    });
}

void CEditModel::Stop() {
    // Each step runs whatever the one before it did: the timers stop, a running method is aborted and the
    // model lets go in any case; a failure is reported afterwards.
    const bool monitorReset = platform::DropErrors([&] { SetMonitorOnly(false); });
    StopReportTimer();
    StopRefreshTimer();
    const bool aborted = platform::DropErrors([&] { methodProxy_.Abort(); });
    CEditModelBase::Stop();
    data_.Reset();
    if (!monitorReset || !aborted) {
        com::Throw(E_FAIL);
    }
}

bool CEditModel::HandleEvent(CUIEventBase* event) {
    // A call to the business object that fails or is missing ends the action here: the raiser is a window
    // procedure, and the user interface goes on working.
    bool handled = false;
    const bool completed = platform::DropErrors([&] {
        if (methodProxy_.OnUIEvent(event)) {
            handled = true;
            return;
        }
        handled = CEditModelBase::HandleEvent(event);
        if (handled && !refreshSuppressed_) {
            RefreshActiveView();
        }
    });
    return completed && handled;
}

bool CEditModel::OnViewActivated(CViewActivatedEvent*) {
    refreshSuppressed_ = false;
    UpdateNavigationButtons();
    return false;
}

bool CEditModel::WriteValue(CUIEventBase* event, const std::wstring& tag, const std::wstring& value) {
    bool written = false;
    platform::DropErrors([&] {
        const unsigned long parameter = ParseULong(tag, 10);
        const auto data = QueryDtmInterface<IDtmUiData>(services2_.Get());
        if (!data || !controller_->CanEdit()) {
            return;
        }
        com::Bstr answer;
        com::ThrowIfFailed(
            data->WriteValue(target_, static_cast<long>(parameter), com::Bstr(value).Get(), answer.Out()));
        if (answer.Length() != 0) {
            event->SetErrorText(answer.Str());
            refreshSuppressed_ = true;
        }
        written = true;
    });
    return written;
}

bool CEditModel::OnTextDataSet(CTextDataSetEvent* event) {
    refreshSuppressed_ = false;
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
    return WriteValue(event, event->GetTag(),
                      std::to_wstring(static_cast<unsigned long>(static_cast<unsigned>(event->GetValue()))));
}

bool CEditModel::OnComboBoxSet(CComboBoxSetEvent* event) {
    refreshSuppressed_ = false;
    return WriteValue(event, event->GetTag(), event->GetChoice().GetTag());
}

void CEditModel::Execute(long command, const std::wstring& document) {
    // The host may release the control from inside the call, which lets go of data_.
    const com::Ptr<IDtmUiData> data = data_;
    if (!data) {
        com::Throw(E_POINTER);
    }
    VARIANT_BOOL done = VARIANT_FALSE;
    com::ThrowIfFailed(data->ExecuteCommand(target_, command, com::Bstr(document).Get(), &done));
}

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
            if (event->GetActionId() == 0 || text == L"AlarmOptimizationMethod") {
                const bool idle = methodProxy_.IsRunning() == 0;
                methodProxy_.StartMethod(
                    event->GetActionId() == 0
                        ? text
                        : L"m_segm_alarms_optimization_" +
                              std::to_wstring(event->GetActionId() - kFirstAutoControlId));
                if (idle && methodProxy_.IsRunning() == 0) {
                    // A method whose first view could not be built is over: the buttons follow the user
                    // again.
                    UpdateApplyButtons();
                    UpdateNavigationButtons();
                }
            } else if (text == L"SetMonitorThisSegOnly" || text == L"ResetMonitorThisSegOnly") {
                SetMonitorOnly(text == L"SetMonitorThisSegOnly");
            } else {
                // Built whole, as the action's text may be of any length.
                Execute(kCommandEditSession,
                        L"<EditSession eventType='" + XmlEscaped(text) + L"' paramID='" +
                            std::to_wstring(static_cast<unsigned>(event->GetActionId())) + L"' />");
            }
            break;
        }
    }
    return true;
}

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
    return answer == kAnswerYes;
}

void CEditModel::Apply() {
    const auto box = QueryDtmInterface<IDtmUiMessageBox>(services2_.Get());
    if (!data_ || !box || !controller_->CanEdit()) {
        return;
    }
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
        area->EnableButton(kActionApply, false);
    }
}

void CEditModel::RequestClose() {
    // The host may release the control from inside the call, which lets go of services2_.
    const com::Ptr<IDtmUiServices2> services = services2_;
    if (services && !invokeId_.empty()) {
        services->RequestCloseUI(com::Bstr(invokeId_).Get());
        refreshSuppressed_ = true;
    }
}

void CEditModel::Cancel() {
    if (!AskBeforeClosingMethod()) {
        return;
    }
    if (services2_ && !invokeId_.empty()) {
        Execute(kCommandCancel, L"");
        RequestClose();
    }
}

void CEditModel::Ok() {
    if (!AskBeforeClosingMethod()) {
        return;
    }
    if (controller_->CanEdit()) {
        platform::DropErrors([&] { Apply(); });
    }
    RequestClose();
}

void CEditModel::ToggleHexDisplay(CActionEvent* event) {
    HexDisplay = event->GetCheckState() == ActionCheckState::Checked;
    if (IToolbarArea* toolbar = controller_->GetToolbarArea()) {
        toolbar->SetButtonImage(kActionHex, HexDisplay ? hexOnImage_ : hexOffImage_);
    }
}

void CEditModel::Compare() {
    if (data_) {
        Execute(kCommandCompare, L"");
    }
}

void CEditModel::Export() {
    if (data_) {
        Execute(kCommandExport, L"");
    }
}

void CEditModel::SelectSibling(bool next) {
    if (CNavigationArea* tree = Tree()) {
        if (const HTREEITEM item = tree->GetSelectedItem()) {
            if (const HTREEITEM sibling = next ? TreeView_GetNextSibling(tree->Hwnd(), item)
                                               : TreeView_GetPrevSibling(tree->Hwnd(), item)) {
                TreeView_SelectItem(tree->Hwnd(), sibling);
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
        if (const HTREEITEM child = TreeView_GetChild(Tree()->Hwnd(), entry->item)) {
            TreeView_SelectItem(Tree()->Hwnd(), child);
        }
    }
    UpdateNavigationButtons();
}

void CEditModel::GotoSegment() {
    NavigationEntry* entry = nullptr;
    int block = 0;
    int device = 0;
    if (SelectedEntry(entry, block, device) && device != 0) {
        if (const HTREEITEM parent = TreeView_GetParent(Tree()->Hwnd(), entry->item)) {
            TreeView_SelectItem(Tree()->Hwnd(), parent);
        }
    }
    UpdateNavigationButtons();
}

void CEditModel::ShowHelp(int, int) {
    DWORD context = kHelpFrame;
    if (IApplicationView* view = controller_->FindView(controller_->GetActiveViewId())) {
        if (::IsWindow(view->GetHwnd())) {
            context = GetWindowContextHelpId(view->GetHwnd());
        }
        if (auto* segment = dynamic_cast<CSegmentView*>(view);
            segment != nullptr && segment->IsGraphTabSelected()) {
            context = kHelpSegmentGraph;
        }
    }
    if (const auto help = QueryDtmInterface<IDtmUiHelp>(services2_.Get())) {
        help->ShowHelp(com::Bstr(std::to_wstring(context)).Get());
    }
}

void CEditModel::SetMonitorOnly(bool checked) {
    wchar_t document[96];
    auto* segment = controller_ != nullptr
                        ? dynamic_cast<CSegmentView*>(controller_->FindView(controller_->GetActiveViewId()))
                        : nullptr;
    if (checked && segment != nullptr) {
        // Two blanks before the end, as the business object knows the document.
        swprintf(document, 96, L"<MonitorOnly checked='%u' block='%u'  />", 1u,
                 static_cast<unsigned>(segment->GetBlockIndex()));
        Execute(kCommandMonitorOnlyBlock, document);
        return;
    }
    swprintf(document, 96, L"<MonitorOnly checked='%u' />", checked ? 1u : 0u);
    Execute(kCommandMonitorOnly, document);
}
