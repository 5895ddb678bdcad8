#include "tests/diagnosis/DeviceViewFixture.h"

#include <commctrl.h>

#include <algorithm>

#include "diagnosis/views/ViewIds.h"
#include "framework/frame/CFdtSplitterWindow.h"
#include "framework/support/LibraryIconCache.h"

namespace device_testing {

using navigation_testing::Entry;

std::wstring Tag(int block, int device) {
    return std::to_wstring((static_cast<unsigned long>(block) << kBlockShift) |
                           static_cast<unsigned long>(device));
}

std::wstring Description(int block, int device, int mode) {
    return L"<ViewDescription blockIndex='" + std::to_wstring(block) + L"' deviceIndex='" +
           std::to_wstring(device) + L"' dataMode='" + std::to_wstring(mode) + L"' paramID='0'/>";
}

std::map<std::wstring, std::wstring> StandardTexts() {
    return {
        {L"LABEL_ACTUAL", L"Actual"},
        {L"LABEL_PREALERT", L"Pre-alert"},
        {L"LABEL_ALERT", L"Alert"},
        {L"LABEL_PREALERT_LIMIT", L"Pre-alert limit"},
        {L"LABEL_ALERT_LIMIT", L"Alert limit"},
        {L"LABEL_LOW", L"Low"},
        {L"LABEL_HIGH", L"High"},
        {L"DEVICE_PARAMPAGE_TITLE", L"Device settings"},
        {L"DEVICE_DIAGNOSISPAGE_TITLE", L"Device diagnosis"},
        {L"STB_PARAMPAGE_TITLE", L"Transducer block"},
        {L"RESOURCBLOCK_PAGE_TITLE", L"Resource block"},
        {L"SEGMENT_PARAMPAGE_TITLE", L"Segment settings"},
        {L"SEGMENT_DIAGNOSISPAGE_TITLE", L"Segment diagnosis"},
        {L"SEGMENT_PARAMTAB_TITLE", L"Segment"},
        {L"SEGMENT_GRAPHTAB_TITLE", L"Graph overview"},
        {L"SELFTEST_PAGE_TITLE", L"Self test"},
        {L"BUTTON_CAPTION_RESET", L"Reset"},
        {L"HEX_FORMAT", L"hex"},
        {L"DEC_FORMAT", L"dec"},
        {L"TOOLTIP_MODIFY_ICON", L"Value changed"},
        {L"TIP_LOW", L"Below the alert limit"},
        {L"TIP_PRELOW", L"Below the pre-alert limit"},
        {L"TIP_HIGH", L"Above the alert limit"},
        {L"TIP_PREHIGH", L"Above the pre-alert limit"},
    };
}

std::vector<Entry> StandardTree() {
    Entry segment1{Tag(1),
                   L"Segment 1",
                   kViewSegment,
                   0,
                   {{Tag(1, 1), L"Device 1", kViewDevice}, {Tag(1, 2), L"Device 2", kViewDevice}}};
    Entry segment2{Tag(2), L"Segment 2", kViewSegment};
    Entry transducer{Tag(kBlockTransducer), L"Transducer block", kViewTransducerBlock};
    Entry resource{Tag(12), L"Resource block", kViewResource};
    Entry block9{Tag(kBlockNoModeSwitch), L"Block 9", kViewResource};
    return {{Tag(0), L"Module", kViewHome, 0, {segment1, segment2, transducer, resource, block9}}};
}

void DeviceViewFixture::SetUp() {
    AcquireLibraryIcons();
    bo = com::Make<testing_support::FakeBusinessObject>();
    bo->texts = StandardTexts();
    texts.SetTextSource2(com::Ptr<IDtmUiServices2>(bo.Get()));
    ASSERT_NE(splitter.Create(window.Hwnd()), nullptr);
    RECT client{};
    GetClientRect(window.Hwnd(), &client);
    MoveWindow(splitter.Hwnd(), 0, 0, client.right, client.bottom, TRUE);
    controller.SetSplitter(&splitter);
    controller.SetEditModel(&model);
    controller.SetTextResource(&texts);
    controller.SetDtmRegistered(true);
    model.Initialize(&controller, &texts, com::Ptr<IUnknown>(bo->Unknown()), L"invoke", L"Prog.Id");
    host.SetUIController(&controller);
    ASSERT_NE(host.Create(splitter.Hwnd()), nullptr);
    splitter.SetPane(CFdtSplitterWindow::kLeftPane, host.Hwnd());
    controller.SetNavigationAreaHost(&host);
    controller.SetNavigationArea(&Tree());
    Tree().UpdateFromLayoutDescription(navigation_testing::NavigationDocument(StandardTree()));
}

void DeviceViewFixture::TearDown() {
    controller.Detach();
    testing_support::PumpMessages();
    ReleaseLibraryIcons();
}

void DeviceViewFixture::Select(const std::wstring& tag) {
    const HTREEITEM item = Tree().FindItemByTag(tag);
    ASSERT_NE(item, nullptr) << tag;
    TreeView_SelectItem(Tree().Hwnd(), item);
}

void DeviceViewFixture::SetViewMode(int mode) {
    Tree().SetViewMode(mode);
    controller.UpdateUI(UpdateKind::ViewMode, L"<ViewMode mode='" + std::to_wstring(mode) + L"'/>");
}

std::vector<std::wstring> DeviceViewFixture::TakeRequests() {
    std::vector<std::wstring> requests = std::move(bo->viewRequests);
    bo->viewRequests.clear();
    return requests;
}

int CountChildren(HWND window) {
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        ++count;
    }
    return count;
}

std::vector<std::wstring> WindowsOf(HWND window) {
    std::vector<std::wstring> windows;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64]{};
        GetClassNameW(child, name, 64);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
        const RECT rect = testing_support::RectInParent(child);
        windows.push_back(std::wstring(name) + L"|" + text + L"|" + std::to_wstring(rect.left) + L"," +
                          std::to_wstring(rect.top) + L"," + std::to_wstring(rect.right) + L"," +
                          std::to_wstring(rect.bottom) +
                          ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0 ? L"|shown" : L"|hidden"));
    }
    std::sort(windows.begin(), windows.end());
    return windows;
}

HWND PageWindow(ICommonPage* page) {
    auto* view = dynamic_cast<IApplicationView*>(page);
    return view != nullptr ? view->GetHwnd() : nullptr;
}

void Type(HWND edit, const std::wstring& text, bool replace) {
    SetFocus(edit);
    const int end = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, replace ? 0 : end, end);
    for (const wchar_t c : text) {
        SendMessageW(edit, WM_CHAR, c, 1);
    }
}

}  // namespace device_testing
