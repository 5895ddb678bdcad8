#include "diagnosis/views/CHomeView.h"

#include <array>

#include "ModuleIconIds.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/contracts/AlertStatus.h"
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

namespace {

constexpr int kNoItem = 0;
constexpr int kSmallIcon = 16;

struct HomeRow {
    unsigned blockIndex;
    int label;
    int blockTag;
    int segmentTag;
    int statusIcon;
};

constexpr std::array<HomeRow, 10> kRows = {{
    {0, IDC_HOME_DEVICE_LABEL, IDC_HOME_DEVICE_BLOCK_TAG, kNoItem, kNoItem},
    {10, IDC_HOME_SYSTEM_LABEL, IDC_HOME_SYSTEM_BLOCK_TAG, kNoItem, IDC_HOME_SYSTEM_STATUS},
    {1, IDC_HOME_SEGMENT1_LABEL, IDC_HOME_SEGMENT1_BLOCK_TAG, IDC_HOME_SEGMENT1_SEGMENT_TAG,
     IDC_HOME_SEGMENT1_STATUS},
    {2, IDC_HOME_SEGMENT2_LABEL, IDC_HOME_SEGMENT2_BLOCK_TAG, IDC_HOME_SEGMENT2_SEGMENT_TAG,
     IDC_HOME_SEGMENT2_STATUS},
    {3, IDC_HOME_SEGMENT3_LABEL, IDC_HOME_SEGMENT3_BLOCK_TAG, IDC_HOME_SEGMENT3_SEGMENT_TAG,
     IDC_HOME_SEGMENT3_STATUS},
    {4, IDC_HOME_SEGMENT4_LABEL, IDC_HOME_SEGMENT4_BLOCK_TAG, IDC_HOME_SEGMENT4_SEGMENT_TAG,
     IDC_HOME_SEGMENT4_STATUS},
    {5, IDC_HOME_SEGMENT5_LABEL, IDC_HOME_SEGMENT5_BLOCK_TAG, IDC_HOME_SEGMENT5_SEGMENT_TAG,
     IDC_HOME_SEGMENT5_STATUS},
    {6, IDC_HOME_SEGMENT6_LABEL, IDC_HOME_SEGMENT6_BLOCK_TAG, IDC_HOME_SEGMENT6_SEGMENT_TAG,
     IDC_HOME_SEGMENT6_STATUS},
    {7, IDC_HOME_SEGMENT7_LABEL, IDC_HOME_SEGMENT7_BLOCK_TAG, IDC_HOME_SEGMENT7_SEGMENT_TAG,
     IDC_HOME_SEGMENT7_STATUS},
    {8, IDC_HOME_SEGMENT8_LABEL, IDC_HOME_SEGMENT8_BLOCK_TAG, IDC_HOME_SEGMENT8_SEGMENT_TAG,
     IDC_HOME_SEGMENT8_STATUS},
}};

const HomeRow* FindRow(unsigned blockIndex) {
    for (const HomeRow& row : kRows) {
        if (row.blockIndex == blockIndex) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

CHomeView::CHomeView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode)
    : CQVXAppViewBase<CHomeView>(std::move(dtm), target, dataMode, kFirstSegmentBlock, 0) {}

int CHomeView::GetPageKind() {
    return kPageHome;
}

void CHomeView::Refresh(bool, int) {
    platform::DropErrors(
        [&] { ApplyViewData(GetViewData(GetTarget(), FormatViewDescription(kBlockHome, 0, 0, 0))); });
}

void CHomeView::Activate() {
    if (!IsActive()) {
        RegisterTooltipRelay(Hwnd(), GetToolTipWindow());
        SetActiveFlag(true);
    }
    OnNavigationSelection();
}

void CHomeView::Deactivate() {
    if (IsActive()) {
        UnregisterTooltipRelay(GetToolTipWindow());
        SetActiveFlag(false);
    }
    DeactivatePages();
}

void CHomeView::ApplyViewData(const std::wstring& xml) {
    const auto document = LoadXmlDocument(xml);
    if (!document) {
        return;
    }
    com::Ptr<IXMLDOMNodeList> nodes;
    com::ThrowIfFailed(document->selectNodes(com::Bstr(L"//ControlData").Get(), nodes.GetAddressOf()));
    long count = 0;
    nodes->get_length(&count);
    // A number that does not read ends the update at its node; the rows before keep their new texts.
    for (long i = 0; i < count; ++i) {
        com::Ptr<IXMLDOMNode> node;
        if (FAILED(nodes->get_item(i, node.GetAddressOf())) || !node) {
            continue;
        }
        const ElementReader reader(node.Get());
        const unsigned blockIndex = ParseUInt(reader.Text(L"blockIndex", L"0"), 10);
        const std::wstring label = reader.Text(L"label");
        const std::wstring blockTag = reader.Text(L"blockTag");
        const std::wstring segmentTag = reader.Text(L"segmentTag");
        const unsigned alertStatus = ParseUInt(reader.Text(L"alertStatus", L"0"), 10);
        const HomeRow* row = FindRow(blockIndex);
        if (row == nullptr) {
            continue;
        }
        // What the row shows already is not written again, so a refresh repaints only what changed.
        CFdtControlBase::WriteWindowText(GetDlgItem(Hwnd(), row->label), label);
        CFdtControlBase::WriteWindowText(GetDlgItem(Hwnd(), row->blockTag), blockTag);
        if (row->segmentTag != kNoItem) {
            CFdtControlBase::WriteWindowText(GetDlgItem(Hwnd(), row->segmentTag), segmentTag);
        }
        if (row->statusIcon != kNoItem) {
            SetRowIcon(GetDlgItem(Hwnd(), row->statusIcon), alertStatus);
        }
    }
}

void CHomeView::SetRowIcon(HWND window, unsigned long alertStatus) {
    if (!::IsWindow(window)) {
        return;
    }
    HICON icon = nullptr;
    if ((alertStatus & AlertStatus::kAlertBits) != 0) {
        icon = alertIcon_.Get();
    } else if ((alertStatus & AlertStatus::kPreAlertBits) != 0) {
        icon = preAlertIcon_.Get();
    } else if (alertStatus == 0) {
        icon = normalIcon_.Get();
    } else if (alertStatus == AlertStatus::kFailure) {
        if (!failureIcon_) {
            failureIcon_.Reset(platform::LoadModuleIcon(IDI_MODULE_FAILURE, GetSystemMetrics(SM_CXICON)));
        }
        icon = failureIcon_.Get();
    } else {
        return;  // any other value leaves the icon as it was
    }
    if (reinterpret_cast<HICON>(SendMessageW(window, STM_GETICON, 0, 0)) != icon) {
        SendMessageW(window, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
}

win::Result CHomeView::OnInitDialog() {
    const win::Result result = CApplicationViewCore::OnInitDialog();
    preAlertIcon_.Reset(platform::LoadModuleIcon(IDI_MODULE_PRE_ALERT, kSmallIcon));
    alertIcon_.Reset(platform::LoadModuleIcon(IDI_MODULE_ALERT, kSmallIcon));
    normalIcon_.Reset(platform::LoadModuleIcon(IDI_MODULE_NORMAL, kSmallIcon));
    titleFont_ = CreateTitleFont();
    SendDlgItemMessageW(Hwnd(), IDC_HOME_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.Get()), TRUE);
    if (textResource != nullptr) {
        const std::pair<int, const wchar_t*> texts[] = {
            {IDC_HOME_TITLE, L"HOMEVIEW_TITLE"},
            {IDC_HOME_HEADER_BLOCK, L"HOMEVIEW_TITLE_BLOCK"},
            {IDC_HOME_HEADER_BLOCK_TAG, L"HOMEVIEW_TITLE_BLOCK_TAG"},
            {IDC_HOME_HEADER_SEGMENT_TAG, L"HOMEVIEW_TITLE_SEG_TAG"},
            {IDC_HOME_HEADER_STATUS, L"HOMEVIEW_TITLE_STATUS"},
        };
        for (const auto& [item, key] : texts) {
            SetDlgItemTextW(Hwnd(), item, textResource->GetTextByKey(key).c_str());
        }
    }
    ScrollOverDialog();
    return result;
}

win::Result CHomeView::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        default: return CFixedLayoutViewCore::OnMessage(message);
    }
}
