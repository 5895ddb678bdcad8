#include "diagnosis/views/CQVXAppViewCore.h"

#include <exception>

#include "diagnosis/controls/QVXControlFactory.h"
#include "diagnosis/model/DtmDocuments.h"
#include "diagnosis/pages/ICommonPage.h"
#include "diagnosis/views/ViewIds.h"
#include "framework/contracts/AlertStatus.h"
#include "framework/contracts/IApplicationView.h"
#include "framework/contracts/IUIController.h"
#include "framework/frame/DtmInterfaces.h"
#include "framework/contracts/INavigationArea.h"
#include "framework/support/Conversions.h"
#include "framework/support/Xml.h"
#include "framework/views/CApplicationViewCore.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/win/DrawingPause.h"

namespace {

constexpr wchar_t kEmptyViewData[] = L"<viewData />";

}  // namespace

CQVXAppViewCore::CQVXAppViewCore(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode, int blockIndex,
                                 int deviceIndex)
    : dtm_(std::move(dtm)),
      target_(target),
      dataMode_(dataMode),
      blockIndex_(blockIndex),
      deviceIndex_(deviceIndex) {}

CQVXAppViewCore::~CQVXAppViewCore() {
    FreePage(parameterPage_);
    FreePage(diagnosisPage_);
}

void CQVXAppViewCore::FreePage(platform::Owned<ICommonPage>& page) noexcept {
    if (page == nullptr) {
        return;
    }
    if (const HWND window = page->View().GetHwnd(); ::IsWindow(window)) {
        ::DestroyWindow(window);
    }
    page.reset();
}

platform::Owned<ICommonPage>* CQVXAppViewCore::SlotOf(int mode) noexcept {
    switch (mode) {
        case kDataModeParameter: return &parameterPage_;
        case kDataModeDiagnosis: return &diagnosisPage_;
        default: return nullptr;
    }
}

ICommonPage* CQVXAppViewCore::PageOf(int mode) const noexcept {
    switch (mode) {
        case kDataModeParameter: return parameterPage_.get();
        case kDataModeDiagnosis: return diagnosisPage_.get();
        default: return nullptr;
    }
}

void CQVXAppViewCore::DestroyPage(int mode) {
    platform::Owned<ICommonPage>* slot = SlotOf(mode);
    if (slot == nullptr || *slot == nullptr) {
        return;
    }
    (*slot)->View().Deactivate();
    FreePage(*slot);
}

ICommonPage* CQVXAppViewCore::KeepPage(int mode, platform::Owned<ICommonPage> page) {
    platform::Owned<ICommonPage>* slot = SlotOf(mode);
    if (slot == nullptr) {
        return nullptr;
    }
    DestroyPage(mode);
    *slot = std::move(page);
    return slot->get();
}

bool CQVXAppViewCore::IsDeviceOnline() {
    IUIController* controller = OuterController();
    return controller == nullptr || controller->IsDeviceOnline();
}

void CQVXAppViewCore::SetViewParams(int target, int dataMode, int blockIndex, int deviceIndex) {
    target_ = target;
    dataMode_ = dataMode;
    blockIndex_ = blockIndex;
    deviceIndex_ = deviceIndex;
    Show();
}

void CQVXAppViewCore::OnNavigationSelection() {
    platform::DropErrors([&] {
        IUIController* controller = OuterController();
        INavigationArea* tree = controller != nullptr ? controller->GetNavigationArea() : nullptr;
        if (tree == nullptr) {
            return;
        }
        const HTREEITEM selected = tree->GetSelectedItem();
        const NavigationEntry* entry = selected != nullptr ? tree->GetEntry(selected) : nullptr;
        if (entry == nullptr) {
            return;
        }
        const unsigned long tag = ParseULongLenient(entry->tag);
        SetViewParams(target_, tree->GetViewMode(), static_cast<int>(tag >> kBlockShift),
                      static_cast<int>(tag & kDeviceMask));
    });
}

void CQVXAppViewCore::Show() {
    if (dataMode_ != kDataModeParameter && dataMode_ != kDataModeDiagnosis) {
        return;
    }
    DestroyPage(dataMode_ == kDataModeDiagnosis ? kDataModeParameter : kDataModeDiagnosis);
    if (ICommonPage* page = PreparePage(dataMode_)) {
        page->View().Activate();
        ShowWindow(page->View().GetHwnd(), SW_SHOW);
    }
}

ICommonPage* CQVXAppViewCore::PreparePage(int mode) {
    platform::Owned<ICommonPage>* slot = SlotOf(mode);
    if (*slot == nullptr) {
        *slot = CreatePage();
    }
    if (*slot == nullptr) {
        return nullptr;
    }
    Refresh(!(*slot)->AreControlsCreated(), 1);
    return PageOf(mode);
}

void CQVXAppViewCore::Refresh(bool createControls, int) {
    const std::wstring viewData =
        GetViewData(target_, FormatViewDescription(blockIndex_, deviceIndex_, dataMode_, 0));
    ICommonPage* page = PageOf(dataMode_);
    if (page == nullptr) {
        return;
    }
    CApplicationViewCore& view = page->View();
    // The answer is parsed once; its settings, its controls, their data and the alert status are all read
    // from it.
    const auto document = LoadXmlDocument(viewData);
    page->InitFromViewDocument(document.Get());
    // A page shown while its rows are made is drawn once, when they stand in their places.
    const win::DrawingPause pause(createControls ? view.GetHwnd() : nullptr);
    // A run that fails leaves the controls it registered, and an answer that is no document builds none:
    // either way the next refresh builds what is missing. A run that left rows out is done: the windows
    // for them will not be there at the next refresh either.
    RowCount rows;
    if (createControls && CreateQVXControls(document.Get(), GetPageKind(), &view, OuterController(), &rows) &&
        document != nullptr) {
        page->SetControlsCreated(true);
        if (rows.shown < rows.rows) {
            page->ShowRowsLeftOut(rows.shown, rows.rows);
        }
    }
    // Controls made now are arranged even when their data or the alert status do not read, so that the
    // next good answer finds them in their rows.
    std::exception_ptr failure;
    try {
        view.ApplyViewDocument(document.Get());
        page->SetAlertStatus(ReadAlertStatus(document.Get()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (createControls) {
        page->ArrangeControls();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    view.RefreshStatus(0);
}

std::wstring CQVXAppViewCore::GetViewData(int target, const std::wstring& viewDescription) {
    std::wstring result = kEmptyViewData;
    if (auto data = QueryDtmInterface<IDtmUiData>(dtm_.Get())) {
        com::Bstr answer;
        com::ThrowIfFailed(data->GetViewData(target, com::Bstr(viewDescription).Get(), answer.Out()));
        result = answer.Str();
    }
    return result;
}

std::wstring CQVXAppViewCore::FormatViewDescription(int blockIndex, int deviceIndex, int dataMode,
                                                    int paramId) {
    return ViewDescriptionDocument(blockIndex, deviceIndex, dataMode, paramId);
}

int CQVXAppViewCore::ReadAlertStatus(const std::wstring& viewData) {
    return ReadAlertStatus(LoadXmlDocument(viewData).Get());
}

int CQVXAppViewCore::ReadAlertStatus(IXMLDOMDocument2* document) {
    if (document == nullptr) {
        com::Throw(E_POINTER);
    }
    com::Ptr<IXMLDOMNode> root;
    com::ThrowIfFailed(document->selectSingleNode(com::Bstr(L"./ViewData").Get(), root.GetAddressOf()));
    if (!root) {
        alertStatus_ = 0;
        return alertStatus_;
    }
    com::Ptr<IXMLDOMElement> element;
    com::ThrowIfFailed(root.As(&element));
    com::Variant value;
    if (element->getAttribute(com::Bstr(L"alertStatus").Get(), value.Out()) != S_OK) {
        com::Throw(E_POINTER);
    }
    com::Variant number;
    com::ThrowIfFailed(
        VariantChangeTypeEx(number.Out(), const_cast<VARIANT*>(&value.Get()), LOCALE_INVARIANT, 0, VT_UI4));
    alertStatus_ = static_cast<int>(number.Get().ulVal);
    return alertStatus_;
}

void CQVXAppViewCore::OnUpdate(UpdateKind kind, const std::wstring& xml) {
    platform::DropErrors([&] {
        if (kind == UpdateKind::ViewMode) {
            const auto document = LoadXmlDocument(xml);
            const int mode = static_cast<int>(ParseULong(GetXPathValue(document.Get(), L"//@mode", L""), 10));
            if (mode == dataMode_) {
                return;
            }
            if (blockIndex_ == kBlockNoModeSwitch) {
                dataMode_ = mode;
            } else {
                SetViewParams(target_, mode, blockIndex_, deviceIndex_);
            }
        } else if (kind == UpdateKind::DataChanged) {
            ApplyUpdateData(xml);
        }
    });
}

void CQVXAppViewCore::ApplyUpdateData(const std::wstring& xml) {
    const long number = ParseLong(xml, 10);
    const auto data = QueryDtmInterface<IDtmUiData>(dtm_.Get());
    if (!data) {
        com::Throw(E_POINTER);
    }
    long next = 0;
    com::Bstr viewData;
    com::ThrowIfFailed(data->GetUpdateData(target_, number, &next, viewData.Out()));
    if (ICommonPage* page = PageOf(dataMode_)) {
        page->View().ApplyViewData(viewData.Str());
    }
}

void CQVXAppViewCore::DeactivatePages() {
    for (ICommonPage* page : {parameterPage_.get(), diagnosisPage_.get()}) {
        if (page != nullptr) {
            page->View().Deactivate();
        }
    }
    SetHidden(0, 1, 0);
}

void CQVXAppViewCore::UpdatePagesEnableState() {
    for (ICommonPage* page : {parameterPage_.get(), diagnosisPage_.get()}) {
        if (page != nullptr) {
            page->View().UpdateEnableState();
        }
    }
}

void CQVXAppViewCore::ResizeToClient() {
    ICommonPage* page = diagnosisPage_ != nullptr ? diagnosisPage_.get() : parameterPage_.get();
    if (page == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(OuterWindow(), &client);
    MoveWindow(page->View().GetHwnd(), 0, 0, client.right, client.bottom, TRUE);
}

int CQVXAppViewCore::StatusFromAlertStatus() const noexcept {
    return AlertLevel(static_cast<unsigned long>(alertStatus_));
}
