#include "tests/demo/StandInControl.h"

#include <commctrl.h>

#include <functional>

#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"
#include "tests/demo/XmlTestDocument.h"

namespace testing_support {

namespace {

constexpr int kTreeWidth = 220;
constexpr std::wstring_view kSchema = L"x-schema:DTMFunctionCallSchema.xml";
constexpr std::wstring_view kProgId = L"StandIn.DiagnosisControl";
constexpr wchar_t kUnnamed[] = L"";

std::wstring Size(const RECT& rect) {
    return std::to_wstring(rect.right - rect.left) + L"x" + std::to_wstring(rect.bottom - rect.top);
}

}  // namespace

StandInControl::Script& StandInControl::Shared() {
    static Script script;
    return script;
}

StandInControl::StandInControl() {
    ++Shared().live;
}

StandInControl::~StandInControl() {
    --Shared().live;
}

void* StandInControl::QueryOther(REFIID iid) noexcept {
    if (iid == __uuidof(IDispatch)) {
        return static_cast<IDtmActiveXControl*>(this);
    }
    if (iid == __uuidof(IOleWindow)) {
        return static_cast<IOleInPlaceObject*>(this);
    }
    return nullptr;
}

HRESULT StandInControl::GetTypeInfoCount(UINT* count) noexcept {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT StandInControl::Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        com::RequireOut(result);
        *result = VARIANT_FALSE;
        Shared().events.push_back(L"Init");
        if (dtm == nullptr || com::ToText(functionCall).find(kSchema) == std::wstring::npos) {
            return;
        }
        dtm_ = dtm;
        invokeId_ = com::ToText(invokeId);
        const auto registration = com::Query<IDtmUiRegistration>(dtm);
        VARIANT_BOOL accepted = VARIANT_FALSE;
        registration->RegisterUI(com::Bstr(kProgId).Get(), invokeId, this, VARIANT_TRUE, &accepted);
        com::Bstr navigation;
        com::ThrowIfFailed(
            com::Query<IDtmUiData>(dtm)->GetNavigation(com::Bstr(kProgId).Get(), 2, navigation.Out()));
        if (Shared().failInit) {
            com::Throw(E_FAIL);
        }
        FillTree(navigation.Str());
        // Like the real control, start on the first root entry.
        TreeView_SelectItem(tree_, TreeView_GetRoot(tree_));
        *result = VARIANT_TRUE;
    });
}

HRESULT StandInControl::PrepareToRelease(VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        com::RequireOut(result);
        Shared().events.push_back(L"PrepareToRelease");
        if (Shared().refuseRelease) {
            *result = VARIANT_FALSE;
            return;
        }
        if (dtm_ != nullptr) {
            VARIANT_BOOL done = VARIANT_FALSE;
            com::Query<IDtmUiRegistration>(dtm_.Get())
                ->UnregisterUI(com::Bstr(invokeId_).Get(), VARIANT_TRUE, &done);
            dtm_.Reset();
        }
        *result = VARIANT_TRUE;
    });
}

HRESULT StandInControl::SetClientSite(IOleClientSite* site) noexcept {
    Shared().events.push_back(site != nullptr ? L"SetClientSite" : L"SetClientSite(null)");
    site_ = site;
    return S_OK;
}

HRESULT StandInControl::GetClientSite(IOleClientSite** site) noexcept {
    if (site == nullptr) {
        return E_POINTER;
    }
    *site = site_.Get();
    if (*site != nullptr) {
        (*site)->AddRef();
    }
    return S_OK;
}

HRESULT StandInControl::Close(DWORD) noexcept {
    Shared().events.push_back(L"Close");
    surface_.DestroyWindowNow();
    return S_OK;
}

HRESULT StandInControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                               LPCRECT rect) noexcept {
    return com::Guard([&]() -> HRESULT {
        if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW && verb != OLEIVERB_UIACTIVATE) {
            return OLEOBJ_S_INVALIDVERB;
        }
        if (surface_.IsWindow()) {
            return S_OK;
        }
        const auto inPlaceSite = com::Query<IOleInPlaceSite>(site != nullptr ? site : site_.Get());
        if (inPlaceSite == nullptr || inPlaceSite->CanInPlaceActivate() != S_OK) {
            return E_FAIL;
        }
        inPlaceSite->OnInPlaceActivate();
        HWND container = parent;
        if (container == nullptr) {
            inPlaceSite->GetWindow(&container);
        }
        const RECT place = rect != nullptr ? *rect : RECT{};
        Shared().events.push_back(L"DoVerb " + Size(place));
        const win::CreateArgs args{container, place, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, kUnnamed, 0};
        if (surface_.Create(win::WindowClass::Own(L"StandInControl"), args) == nullptr) {
            return E_FAIL;
        }
        tree_ = CreateWindowExW(
            WS_EX_CLIENTEDGE, WC_TREEVIEWW, kUnnamed,
            WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0,
            0, 0, surface_.Hwnd(), nullptr, nullptr, nullptr);
        view_ = CreateWindowExW(0, WC_STATICW, kUnnamed, WS_CHILD | SS_CENTER, 0, 0, 0, 0, surface_.Hwnd(),
                                nullptr, nullptr, nullptr);
        Layout();
        return S_OK;
    });
}

HRESULT StandInControl::GetUserClassID(CLSID* id) noexcept {
    if (id == nullptr) {
        return E_POINTER;
    }
    *id = kStandInControlClass;
    return S_OK;
}

HRESULT StandInControl::GetMiscStatus(DWORD, DWORD* status) noexcept {
    if (status == nullptr) {
        return E_POINTER;
    }
    *status = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
              OLEMISC_SETCLIENTSITEFIRST;
    return S_OK;
}

HRESULT StandInControl::GetWindow(HWND* window) noexcept {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = surface_.Hwnd();
    return *window != nullptr ? S_OK : E_FAIL;
}

HRESULT StandInControl::InPlaceDeactivate() noexcept {
    surface_.DestroyWindowNow();
    return S_OK;
}

HRESULT StandInControl::SetObjectRects(LPCRECT position, LPCRECT) noexcept {
    if (position == nullptr) {
        return E_POINTER;
    }
    Shared().events.push_back(L"SetObjectRects " + Size(*position));
    if (surface_.IsWindow()) {
        MoveWindow(surface_.Hwnd(), position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
        Layout();
    }
    return S_OK;
}

void StandInControl::Layout() {
    RECT client{};
    ::GetClientRect(surface_.Hwnd(), &client);
    MoveWindow(tree_, 0, 0, kTreeWidth, client.bottom, TRUE);
    MoveWindow(view_, kTreeWidth + 4, 0, client.right - kTreeWidth - 4, client.bottom, TRUE);
}

void StandInControl::FillTree(const std::wstring& navigation) {
    const XmlTestDocument document(navigation);
    const std::function<void(IXMLDOMNode*, HTREEITEM)> insert = [&](IXMLDOMNode* entry, HTREEITEM parent) {
        std::wstring label = XmlTestDocument::Attribute(entry, L"label").value_or(L"");
        TVINSERTSTRUCTW item{};
        item.hParent = parent;
        item.hInsertAfter = TVI_LAST;
        item.item.mask = TVIF_TEXT;
        item.item.pszText = label.data();
        const auto added = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        for (const auto& child : XmlTestDocument::Nodes(entry, L"./Entry")) {
            insert(child.Get(), added);
        }
    };
    for (const auto& entry : document.Nodes(L"//UILayoutDescription/NavigationArea/Entry")) {
        insert(entry.Get(), TVI_ROOT);
    }
}

void StandInControl::OnSelectionChanged(HTREEITEM item) {
    wchar_t text[260] = {};
    TVITEMW request{};
    request.mask = TVIF_TEXT | TVIF_HANDLE;
    request.hItem = item;
    request.pszText = text;
    request.cchTextMax = 260;
    TreeView_GetItem(tree_, &request);
    if (text == Shared().viewThatNeverShows) {
        ShowWindow(view_, SW_HIDE);
        return;
    }
    if (dtm_ != nullptr) {
        com::Bstr data;
        com::Query<IDtmUiData>(dtm_.Get())
            ->GetViewData(
                2,
                com::Bstr(L"<ViewDescription blockIndex='0' deviceIndex='0' dataMode='2' paramID='0'/>")
                    .Get(),
                data.Out());
    }
    SetWindowTextW(view_, text);
    ShowWindow(view_, SW_SHOW);
}

win::Result StandInControl::Surface::OnMessage(const win::Message& message) {
    if (message.id == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
        if (header->hwndFrom == owner_.tree_ && header->code == TVN_SELCHANGEDW) {
            owner_.OnSelectionChanged(reinterpret_cast<const NMTREEVIEWW*>(header)->itemNew.hItem);
            return win::Handled();
        }
    }
    return win::Window::OnMessage(message);
}

}  // namespace testing_support
