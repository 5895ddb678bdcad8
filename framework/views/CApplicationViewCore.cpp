#include "framework/views/CApplicationViewCore.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

#include "framework/contracts/ILayoutItem.h"
#include "framework/contracts/IUIController.h"
#include "framework/frame/TooltipRelay.h"
#include "framework/support/Conversions.h"
#include "framework/support/Registry.h"
#include "framework/support/Strings.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "framework/support/NodeIndex.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"

namespace {

constexpr int kMaxTipWidth = 300;
constexpr unsigned long kFirstBalloonBrowserVersion = 5;
constexpr DWORD kFirstVersion6CommonControls = 6;
constexpr int kRefusalTipGap = 2;

UINT RefusalCheckMessage() noexcept {
    static const UINT id = RegisterWindowMessageW(L"R512K.CheckRefusalTip");
    return id;
}

// The major version of the installed browser, which decides whether tips are balloons; 0 when unknown.
unsigned long BrowserMajorVersion() {
    unsigned long major = 0;
    platform::DropErrors([&] {
        const std::wstring version =
            ReadRegistryString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Internet Explorer", L"Version");
        if (!version.empty()) {
            major = ParseULong(TruncateAtFirstOf(version, L"."), 10);
        }
    });
    return major;
}

}  // namespace

CApplicationViewCore::~CApplicationViewCore() {
    DestroyControls();
    layoutManager_.reset();
}

HWND CApplicationViewCore::Create(HWND parent) {
    return Dialog::Create(platform::ThisModule(), templateId_, parent);
}

bool CApplicationViewCore::AddControl(platform::Owned<IFdtControl>&& control) {
    if (control == nullptr) {
        return false;
    }
    const int id = control->GetControlId();
    if (controls_.contains(id)) {
        return false;
    }
    IFdtControl* added = controls_.emplace(id, std::move(control)).first->second.get();
    if (layoutManager_ != nullptr) {
        // A manager that cannot take the item leaves the control registered where it stands.
        platform::DropErrors([&] { layoutManager_->AddItem(dynamic_cast<ILayoutItem*>(added)); });
    }
    added->SetViewId(GetViewId());
    return true;
}

void CApplicationViewCore::DestroyControls() {
    UnregisterTooltipRelay(tooltip_);
    refusalTip_.Destroy();
    focusedField_ = nullptr;
    if (tooltip_ != nullptr && ::IsWindow(tooltip_) && ::DestroyWindow(tooltip_)) {
        tooltip_ = nullptr;
    }
    tips_.clear();
    controls_.clear();
}

IFdtControl* CApplicationViewCore::FindControl(int controlId) const {
    const auto found = controls_.find(controlId);
    return found != controls_.end() ? found->second.get() : nullptr;
}

void CApplicationViewCore::Activate() {
    if (!IsActive()) {
        SetActiveFlag(true);
        RegisterTooltipRelay(Hwnd(), tooltip_);
    }
}

void CApplicationViewCore::Deactivate() {
    if (IsActive()) {
        refusalTip_.Hide();
        UnregisterTooltipRelay(tooltip_);
        SetActiveFlag(false);
    }
}

void CApplicationViewCore::ApplyViewData(const std::wstring& xml) {
    if (const auto document = LoadXmlDocument(xml)) {
        ApplyViewDocument(document.Get());
    }
}

void CApplicationViewCore::ApplyViewDocument(IXMLDOMDocument2* document) {
    if (document == nullptr) {
        return;
    }
    // Tags are looked up as data, never pasted into a query: every tag finds its own first node.
    const NodeIndex index(document, L"//ControlData", L"tag");
    std::vector<int> ids;
    for (const auto& [id, control] : controls_) {
        ids.push_back(id);
    }
    // Data that one control cannot read costs only that control: it keeps what it had, every other
    // control gets its data, and the failure is reported once all have had their turn.
    bool failed = false;
    for (const int id : ids) {
        IFdtControl* control = FindControl(id);
        if (control == nullptr) {
            continue;
        }
        if (IXMLDOMNode* node = index.Find(control->GetTag())) {
            failed = !platform::DropErrors([&] { control->ApplyControlData(node); }) || failed;
        }
    }
    if (failed) {
        com::Throw(E_INVALIDARG);
    }
}

TTTOOLINFOW CApplicationViewCore::ToolOf(HWND window) const {
    TTTOOLINFOW tool{};
    tool.cbSize = std::min<UINT>(sizeof tool, toolInfoSize_ != 0 ? toolInfoSize_ : sizeof tool);
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(window);
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    return tool;
}

void CApplicationViewCore::SetToolTip(HWND window, const std::wstring& text) {
    if (!::IsWindow(window)) {
        return;
    }
    // A tip set again unchanged is left alone: deleting the tool would close it while the user reads it.
    const HWND owner = GetParent(window);
    if (const auto known = tips_.find(window);
        known != tips_.end() && known->second.owner == owner && known->second.text == text) {
        return;
    }
    TTTOOLINFOW tool = ToolOf(window);
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    std::wstring copy = text;
    tool.hinst = platform::ThisModule();
    tool.lpszText = copy.data();
    if (SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE) {
        tips_.insert_or_assign(window, Tip{owner, text});
    } else {
        tips_.erase(window);
    }
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    CheckRefusalLater();
}

void CApplicationViewCore::RemoveToolTip(HWND window) {
    // Tools are only added by SetToolTip: a window without one has nothing to remove.
    if (!::IsWindow(window) || !tips_.contains(window)) {
        return;
    }
    SetToolTip(window, L"");
    TTTOOLINFOW tool = ToolOf(window);
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    tips_.erase(window);
    CheckRefusalLater();
}

void CApplicationViewCore::ForgetToolTip(HWND window) {
    const auto known = tips_.find(window);
    if (known == tips_.end()) {
        return;
    }
    // The window is still there while its parent hears that it goes; its tool is named as it was added.
    TTTOOLINFOW tool = ToolOf(window);
    tool.hwnd = known->second.owner;
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    tips_.erase(known);
}

void CApplicationViewCore::FollowFocus(HWND focused) {
    focusedField_ = focused != nullptr && ::IsChild(Hwnd(), focused) != FALSE ? focused : nullptr;
    // Heard while the focus is on its way: the tip is shown once it has arrived.
    if (focusedField_ == nullptr) {
        refusalTip_.Hide();
    } else {
        CheckRefusalLater();
    }
}

void CApplicationViewCore::ShowRefusalTip() {
    const HWND field = focusedField_;
    if (field == nullptr || !IsActive() || GetFocus() != field || ::IsWindowVisible(field) == FALSE) {
        refusalTip_.Hide();
        return;
    }
    HWND icon = nullptr;
    for (const auto& [id, control] : controls_) {
        if ((icon = control->RefusalIconOf(field)) != nullptr) {
            break;
        }
    }
    const auto tip = icon != nullptr ? tips_.find(icon) : tips_.end();
    if (tip == tips_.end() || tip->second.text.empty()) {
        refusalTip_.Hide();
        return;
    }
    // Below the row, from the icon on: the field itself and what is typed into it stay in sight.
    RECT iconRect{};
    RECT fieldRect{};
    ::GetWindowRect(icon, &iconRect);
    ::GetWindowRect(field, &fieldRect);
    refusalTip_.Show(Hwnd(), tip->second.text,
                     POINT{iconRect.left, std::max(iconRect.bottom, fieldRect.bottom) + kRefusalTipGap});
}

void CApplicationViewCore::CheckRefusalLater() {
    if (focusedField_ == nullptr || refusalCheckPosted_) {
        return;
    }
    refusalCheckPosted_ = PostMessageW(Hwnd(), RefusalCheckMessage(), 0, 0) != FALSE;
}

void CApplicationViewCore::RefreshStatus(int) {
    if (Controller() == nullptr) {
        return;
    }
    int status = 0;
    for (const auto& [id, control] : controls_) {
        status = std::max(status, control->GetStatus());
    }
    if (status != status_) {
        status_ = status;
        Controller()->NotifyViewStatusChanged(GetViewId(), status);
    }
}

std::wstring CApplicationViewCore::GetListOfControls() {
    const auto document = LoadXmlDocument(L"<ListOfControls/>");
    if (!document) {
        com::Throw(E_POINTER);
    }
    com::Ptr<IXMLDOMNode> root;
    com::ThrowIfFailed(document->selectSingleNode(com::Bstr(L"//ListOfControls").Get(), root.GetAddressOf()));
    SetXmlAttribute(root.Get(), L"", L"id", FormatULong(static_cast<unsigned long>(GetViewId())));
    for (const auto& [id, control] : controls_) {
        com::Ptr<IXMLDOMElement> element;
        com::ThrowIfFailed(document->createElement(com::Bstr(L"Control").Get(), element.GetAddressOf()));
        com::ThrowIfFailed(
            element->setAttribute(com::Bstr(L"tag").Get(), com::Variant(control->GetTag()).Get()));
        com::Ptr<IXMLDOMNode> appended;
        com::ThrowIfFailed(root->appendChild(element.Get(), appended.GetAddressOf()));
    }
    com::Bstr text;
    com::ThrowIfFailed(document->get_xml(text.Out()));
    return text.Str();
}

void CApplicationViewCore::UpdateEnableState() {
    for (const auto& [id, control] : controls_) {
        control->UpdateEnableState();
    }
}

void CApplicationViewCore::SetContentSize(SIZE size) {
    scroll_.SetContentSize(Hwnd(), size);
}

void CApplicationViewCore::DetectToolInfoSize() {
    DWORD major = 0;
    if (const HMODULE commonControls = GetModuleHandleW(L"comctl32.dll")) {
        const auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
            reinterpret_cast<void*>(GetProcAddress(commonControls, "DllGetVersion")));
        DLLVERSIONINFO version{sizeof version};
        if (getVersion != nullptr && SUCCEEDED(getVersion(&version))) {
            major = version.dwMajorVersion;
        }
    }
    toolInfoSize_ = major < kFirstVersion6CommonControls ? TTTOOLINFOW_V2_SIZE : TTTOOLINFOW_V3_SIZE;
}

win::Result CApplicationViewCore::OnInitDialog() {
    DetectToolInfoSize();
    if (tooltip_ != nullptr || !IsWindow()) {
        return win::Handled(FALSE);
    }
    const DWORD style = BrowserMajorVersion() >= kFirstBalloonBrowserVersion ? TTS_BALLOON : 0;
    tooltip_ =
        CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, Hwnd(), nullptr, platform::ThisModule(), nullptr);
    SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);
    return win::Handled(FALSE);
}

win::Result CApplicationViewCore::OnMessage(const win::Message& message) {
    if (message.id == win::ShowChildMessage() && message.id != 0) {
        const win::Result scrolled = scroll_.OnMessage(message);
        FollowFocus(reinterpret_cast<HWND>(message.wParam));
        return scrolled;
    }
    if (message.id == win::FocusLeftMessage() && message.id != 0) {
        if (reinterpret_cast<HWND>(message.wParam) == focusedField_) {
            focusedField_ = nullptr;
            refusalTip_.Hide();
        }
        return win::Handled();
    }
    if (message.id == RefusalCheckMessage() && message.id != 0) {
        refusalCheckPosted_ = false;
        ShowRefusalTip();
        return win::Handled();
    }
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        case WM_PARENTNOTIFY:
            if (LOWORD(message.wParam) == WM_DESTROY) {
                ForgetToolTip(reinterpret_cast<HWND>(message.lParam));
            }
            break;
        case WM_DESTROY:
            // The tooltip goes with the window, whether or not the view was deactivated first.
            UnregisterTooltipRelay(tooltip_);
            break;
        case WM_HELP: {
            const auto* help = reinterpret_cast<const HELPINFO*>(message.lParam);
            if (help == nullptr) {
                return win::Handled(TRUE);  // a help request without its record asks for nothing
            }
            if (Controller() == nullptr) {
                return win::NotHandled();  // the dialog manager hands it to the parent window
            }
            Controller()->ShowHelp(GetViewId(), static_cast<int>(help->dwContextId));
            return win::Handled(TRUE);
        }
        default: break;
    }
    if (const win::Result scrolled = scroll_.OnMessage(message); scrolled.handled) {
        if (refusalTip_.IsShown()) {
            ShowRefusalTip();  // the field moved with the content
        }
        return scrolled;
    }
    return win::ReflectNotification(message);
}
