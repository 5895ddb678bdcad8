/*
 * Plays the part of the diagnosis control inside a container: an in-place OLE object that talks to
 * the business object through its COM interfaces. DoVerb creates the windows, Init registers with
 * the business object and fills the tree, and PrepareToRelease undoes the registration. A tree
 * selection or tab change fetches view data and rebuilds the page of buttons and edit fields;
 * pressing these sends method calls and writes back. While a method runs, UpdateUI replaces the
 * page with the method's layout and hides the tree until the end update arrives. A script shared
 * by the instances switches failures on and records the calls in order.
 */
#include "tests/demo/StandInControl.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>

#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"
#include "platform/com/Variant.h"
#include "tests/demo/XmlTestDocument.h"

namespace testing_support {

namespace {

constexpr int kTreeWidth = 220;
constexpr int kBarHeight = 28;
constexpr int kRowHeight = 24;
constexpr int kRowGap = 4;
constexpr int kPageWidth = 260;
constexpr std::wstring_view kSchema = L"x-schema:DTMFunctionCallSchema.xml";
constexpr std::wstring_view kProgId = L"StandIn.DiagnosisControl";
constexpr wchar_t kUnnamed[] = L"";
constexpr long kTarget = 2;
// What the real control knows of its business object: the view modes of its tabs, its HEX command, the
// updates that carry and end a method view, and how a page button names the method it starts.
constexpr int kFieldDiagnosisMode = 2;
constexpr int kUserConfigurationMode = 0;
constexpr int kHexCommand = 15;
constexpr long kMethodView = 5000;
constexpr long kMethodEnd = 5001;
constexpr std::wstring_view kOptimizationAction = L"AlarmOptimizationMethod";
constexpr std::wstring_view kOptimizationMethod = L"m_segm_alarms_optimization_";
constexpr long kFirstMethodAction = 20000;
// OnButton looks for this empty attribute in a method's layout and puts the pressed button's tag
// between the quotes.
constexpr std::wstring_view kUnclicked = L"clicked=\"\"";

// Turns a missing attribute into an empty string. Callers that convert the result to a number
// therefore get an exception from the conversion, not a zero.
std::wstring Attribute(IXMLDOMNode* node, std::wstring_view name) {
    return XmlTestDocument::Attribute(node, name).value_or(L"");
}

std::wstring Size(const RECT& rect) {
    return std::to_wstring(rect.right - rect.left) + L"x" + std::to_wstring(rect.bottom - rect.top);
}

}  // namespace

// A function-local static, made on first use and common to the instances, so a test can set its
// switches before a control exists and read the events after it is gone. It keeps its contents
// until someone resets them.
StandInControl::Script& StandInControl::Shared() {
    static Script script;
    return script;
}

StandInControl::StandInControl() {
    // Together with the destructor this counts the instances alive, so a reference that was never
    // released shows up as a count above zero.
    ++Shared().live;
}

StandInControl::~StandInControl() {
    --Shared().live;
}

// IDispatch and IOleWindow are bases of interfaces this class implements. The cast names the
// derived interface to pick one definite base, whose pointer also serves for the inherited
// interface.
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

// Needs the windows from DoVerb, because the captions go into the tabs and the navigation into the
// tree. A missing business object or a call without the schema name ends early with the result
// still VARIANT_FALSE and nothing registered.
HRESULT StandInControl::Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        com::RequireOut(result);
        *result = VARIANT_FALSE;
        Shared().events.push_back(L"Init");
        if (dtm == nullptr || com::ToText(functionCall).find(kSchema) == std::wstring::npos) {
            return;
        }
        // Kept before the tree is filled, since selecting the first entry fetches its view data
        // through this pointer.
        dtm_ = dtm;
        invokeId_ = com::ToText(invokeId);
        const auto services = com::Query<IDtmUiServices2>(dtm);
        int index = 0;
        // The order matters: Surface::OnMessage takes tab index 1 for the user configuration and
        // any other index for the field diagnosis.
        for (const wchar_t* key : {L"TABHEADER_FIELDDIAGNOSIS", L"TABHEADER_USERCONFIG"}) {
            com::Bstr text;
            services->GetText(com::Bstr(key).Get(), text.Out());
            std::wstring caption = text.Str();
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = caption.data();
            SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                         reinterpret_cast<LPARAM>(&item));
        }
        const auto registration = com::Query<IDtmUiRegistration>(dtm);
        VARIANT_BOOL accepted = VARIANT_FALSE;
        registration->RegisterUI(com::Bstr(kProgId).Get(), invokeId, this, VARIANT_TRUE, &accepted);
        com::Bstr navigation;
        com::ThrowIfFailed(
            com::Query<IDtmUiData>(dtm)->GetNavigation(com::Bstr(kProgId).Get(), 2, navigation.Out()));
        // The scripted failure comes after the registration, so it leaves a control that is
        // registered but reports an error. dtm_ is set by then, and PrepareToRelease can still
        // unregister it.
        if (Shared().failInit) {
            com::Throw(E_FAIL);
        }
        FillTree(navigation.Str());
        // Like the real control, start on the first root entry.
        TreeView_SelectItem(tree_, TreeView_GetRoot(tree_));
        *result = VARIANT_TRUE;
    });
}

// A scripted refusal leaves the registration and the pointer untouched, so a later call can still
// succeed. Once dtm_ has been reset, a further call skips the unregistering and reports success
// again.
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
            // Unregisters under the id received in Init, the same one that RegisterUI was given.
            com::Query<IDtmUiRegistration>(dtm_.Get())
                ->UnregisterUI(com::Bstr(invokeId_).Get(), VARIANT_TRUE, &done);
            dtm_.Reset();
        }
        *result = VARIANT_TRUE;
    });
}

// A null site is recorded under its own name, so a test can tell the container's detaching from
// its attaching.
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
    // The caller receives a reference of its own and must release it; without a site it gets null
    // and S_OK.
    if (*site != nullptr) {
        (*site)->AddRef();
    }
    return S_OK;
}

HRESULT StandInControl::Close(DWORD) noexcept {
    Shared().events.push_back(L"Close");
    // Destroying the surface takes its child windows with it: tree, tabs, toolbar, view and page.
    surface_.DestroyWindowNow();
    return S_OK;
}

// The three activating verbs have the same effect. The site passed in takes precedence over the
// stored one, and it must agree to in-place activation before any window is created.
HRESULT StandInControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                               LPCRECT rect) noexcept {
    return com::Guard([&]() -> HRESULT {
        if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW && verb != OLEIVERB_UIACTIVATE) {
            return OLEOBJ_S_INVALIDVERB;
        }
        // A repeated verb on an active control succeeds without a new window and without a new
        // event, so one "DoVerb" entry stands for one activation.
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
        // A null rectangle counts as empty and is recorded as "DoVerb 0x0"; the container then has
        // to give the size through SetObjectRects.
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
        // Created without WS_VISIBLE: the view appears once OnSelectionChanged has put a page up.
        view_ = CreateWindowExW(0, WC_STATICW, kUnnamed, WS_CHILD | SS_CENTER, 0, 0, 0, 0, surface_.Hwnd(),
                                nullptr, nullptr, nullptr);
        tabs_ = CreateWindowExW(0, WC_TABCONTROLW, kUnnamed, WS_CHILD | WS_VISIBLE | TCS_BOTTOM, 0, 0, 0, 0,
                                surface_.Hwnd(), nullptr, nullptr, nullptr);
        // The CCS styles keep the toolbar from sizing and docking itself, which would work against
        // Layout.
        toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, kUnnamed,
                                   WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER |
                                       TBSTYLE_FLAT | TBSTYLE_LIST,
                                   0, 0, 0, 0, surface_.Hwnd(), nullptr, nullptr, nullptr);
        // The toolbar has to know the structure's size before the first button is added.
        SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        TBBUTTON hex{};
        hex.iBitmap = I_IMAGENONE;
        hex.idCommand = kHexCommand;
        hex.fsState = TBSTATE_ENABLED;
        hex.fsStyle = BTNS_CHECK | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        hex.iString = reinterpret_cast<INT_PTR>(L"HEX");
        SendMessageW(toolbar_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&hex));
        // The child windows were created with no size and get their places here.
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
    // Fails until DoVerb has created the surface, and again after it has been destroyed.
    return *window != nullptr ? S_OK : E_FAIL;
}

// Takes the window away but keeps site and registration, so a later DoVerb can create the windows
// anew.
HRESULT StandInControl::InPlaceDeactivate() noexcept {
    surface_.DestroyWindowNow();
    return S_OK;
}

HRESULT StandInControl::SetObjectRects(LPCRECT position, LPCRECT) noexcept {
    if (position == nullptr) {
        return E_POINTER;
    }
    // Recorded even when there is no window yet, so the container's calls can be followed before
    // activation too.
    Shared().events.push_back(L"SetObjectRects " + Size(*position));
    if (surface_.IsWindow()) {
        MoveWindow(surface_.Hwnd(), position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
        Layout();
    }
    return S_OK;
}

// In a client area of 800 by 600 the tree gets 220 by 544 at y = 28, the tabs lie at y = 572, and
// the view starts at x = 224 with a width of 576. Page buttons and fields are not moved, as their
// places do not depend on the client size.
void StandInControl::Layout() {
    RECT client{};
    ::GetClientRect(surface_.Hwnd(), &client);
    // The bars sit above and below the tree, so that only the view and its page lie right of it.
    MoveWindow(toolbar_, 0, 0, kTreeWidth, kBarHeight, TRUE);
    MoveWindow(tree_, 0, kBarHeight, kTreeWidth, client.bottom - 2 * kBarHeight, TRUE);
    MoveWindow(tabs_, 0, client.bottom - kBarHeight, kTreeWidth, kBarHeight, TRUE);
    MoveWindow(view_, kTreeWidth + 4, 0, client.right - kTreeWidth - 4, kRowHeight, TRUE);
}

// Adds the entries depth first, each parent before its children, because a child needs the handle
// of its parent. TVI_LAST keeps the order of the document.
void StandInControl::FillTree(const std::wstring& navigation) {
    const XmlTestDocument document(navigation);
    // Held in a std::function so that the lambda can call itself by name.
    const std::function<void(IXMLDOMNode*, HTREEITEM)> insert = [&](IXMLDOMNode* entry, HTREEITEM parent) {
        std::wstring label = XmlTestDocument::Attribute(entry, L"label").value_or(L"");
        TVINSERTSTRUCTW item{};
        item.hParent = parent;
        item.hInsertAfter = TVI_LAST;
        item.item.mask = TVIF_TEXT | TVIF_PARAM;
        item.item.pszText = label.data();
        // The tag travels with the tree item, and OnSelectionChanged splits it into block and
        // device index. An entry without a numeric tag makes std::stoul throw.
        item.item.lParam = static_cast<LPARAM>(std::stoul(Attribute(entry, L"tag")));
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

// Rebuilds the page for the given tree item. It also runs without a new selection, after a change
// of tab and at the end of a method, to load the same entry again.
void StandInControl::OnSelectionChanged(HTREEITEM item) {
    wchar_t text[260] = {};
    TVITEMW request{};
    request.mask = TVIF_TEXT | TVIF_PARAM | TVIF_HANDLE;
    request.hItem = item;
    request.pszText = text;
    // The buffer holds 259 characters and the terminator; a longer caption is cut.
    request.cchTextMax = 260;
    TreeView_GetItem(tree_, &request);
    ClearPage();
    // The scripted view stays hidden with an empty page, and its data are not even requested, so a
    // test can see how a caller copes with a view that never comes.
    if (text == Shared().viewThatNeverShows) {
        ShowWindow(view_, SW_HIDE);
        return;
    }
    if (dtm_ != nullptr) {
        const auto tag = static_cast<unsigned long>(request.lParam);
        // The upper 16 bits of the tag are the block index and the lower 16 the device index:
        // 196608 is 0x30000, so block 3 and device 0.
        const std::wstring description = L"<ViewDescription blockIndex='" + std::to_wstring(tag >> 16) +
                                         L"' deviceIndex='" + std::to_wstring(tag & 0xFFFF) +
                                         L"' dataMode='" + std::to_wstring(dataMode_) + L"' paramID='0'/>";
        com::Bstr data;
        com::Query<IDtmUiData>(dtm_.Get())->GetViewData(kTarget, com::Bstr(description).Get(), data.Out());
        ShowPage(data.Str());
    }
    // The caption is set and shown last, so whoever waits for it finds the page already built.
    SetWindowTextW(view_, text);
    ShowWindow(view_, SW_SHOW);
}

HWND StandInControl::AddButton(const std::wstring& label, const std::wstring& tag, long actionId,
                               bool enabled) {
    // Buttons and fields share one column, so the next free row is the sum of both. Rows are 28
    // pixels apart: row 0 lies at y = 28, row 2 at y = 84.
    const int row = static_cast<int>(buttons_.size() + fields_.size());
    const HWND button = CreateWindowExW(0, WC_BUTTONW, label.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                        kTreeWidth + 4, kBarHeight + row * (kRowHeight + kRowGap), kPageWidth,
                                        kRowHeight, surface_.Hwnd(), nullptr, nullptr, nullptr);
    EnableWindow(button, enabled ? TRUE : FALSE);
    buttons_.push_back({button, tag, actionId});
    return button;
}

// A button entry holds a bare window handle, so its window has to be destroyed before the entry
// goes. Clearing both lists also makes the next page start at row 0 again.
void StandInControl::ClearPage() {
    for (const Button& button : buttons_) {
        DestroyWindow(button.window);
    }
    buttons_.clear();
    fields_.clear();
}

void StandInControl::ShowPage(const std::wstring& viewData) {
    const XmlTestDocument document(viewData);
    for (const auto& node : document.Nodes(L"./ViewData/ControlData")) {
        const std::wstring type = Attribute(node.Get(), L"controlType");
        if (type == L"QVXButtonControl") {
            AddButton(Attribute(node.Get(), L"label"), Attribute(node.Get(), L"tag"),
                      std::stol(Attribute(node.Get(), L"parameterID")), true);
            continue;
        }
        // Of a quantity's limits only the one with alert type 0 gets an edit field. Rows without
        // limits, such as the address, and the rows of the diagnosis page get none.
        const auto limits = XmlTestDocument::Nodes(node.Get(), L"./ControlData[@alertType='0']");
        if (type != L"QVXParamControl" || limits.empty()) {
            continue;
        }
        const int row = static_cast<int>(buttons_.size() + fields_.size());
        const HWND edit = CreateWindowExW(
            WS_EX_CLIENTEDGE, WC_EDITW, Attribute(limits[0].Get(), L"value").c_str(),
            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kTreeWidth + 4, kBarHeight + row * (kRowHeight + kRowGap),
            kPageWidth, kRowHeight, surface_.Hwnd(), nullptr, nullptr, nullptr);
        // The field remembers the limit's own parameter id, not the row's, because that is what
        // Write sends with the typed value.
        auto field = std::make_unique<Field>(*this, std::stol(Attribute(limits[0].Get(), L"parameterID")));
        field->Subclass(edit);
        fields_.push_back(std::move(field));
    }
}

void StandInControl::ShowMethodView(const std::wstring& layout) {
    // The layout is kept as received, since OnButton sends it back with the click filled in. That
    // it is not empty also tells OnButton that a method is running.
    methodView_ = layout;
    ClearPage();
    ShowWindow(tree_, SW_HIDE);
    const XmlTestDocument document(layout);
    for (const auto& node : document.Nodes(L"//GenericView/FdtButtonControl")) {
        // The buttons of a method are told apart by their tag, so the action id is set to -1 and
        // not used.
        AddButton(Attribute(node.Get(), L"label"), Attribute(node.Get(), L"tag"), -1,
                  Attribute(node.Get(), L"enabled") == L"1");
    }
}

// The same click means two things: with a method view shown it answers the method, otherwise it
// may start one. A window that is not in the list, or a control already released from its business
// object, is ignored.
void StandInControl::OnButton(HWND window) {
    const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                    [&](const Button& button) { return button.window == window; });
    if (found == buttons_.end() || dtm_ == nullptr) {
        return;
    }
    // The answer may replace every button, this one included.
    const Button pressed = *found;
    const auto method = com::Query<IDtmUiMethod>(dtm_.Get());
    VARIANT_BOOL done = VARIANT_FALSE;
    if (!methodView_.empty()) {
        std::wstring document = methodView_;
        const std::size_t clicked = document.find(kUnclicked);
        if (clicked != std::wstring::npos) {
            // Inserts in front of the closing quote: for a button tagged "ok", clicked="" becomes
            // clicked="ok". If the layout has no empty attribute, it goes back unchanged.
            document.insert(clicked + kUnclicked.size() - 1, pressed.tag);
        }
        method->SendMethodData(com::Bstr(document).Get(), &done);
    } else if (pressed.tag == kOptimizationAction) {
        // Action id 20003 less 20000 leaves 3, which gives the method name
        // "m_segm_alarms_optimization_3".
        method->StartMethod(com::Bstr(kProgId).Get(),
                            com::Bstr(std::wstring(kOptimizationMethod) +
                                      std::to_wstring(pressed.actionId - kFirstMethodAction))
                                .Get(),
                            &done);
    }
}

void StandInControl::Write(long parameterId, const std::wstring& value) {
    if (dtm_ == nullptr) {
        return;
    }
    com::Bstr answer;
    com::Query<IDtmUiData>(dtm_.Get())
        ->WriteValue(kTarget, parameterId, com::Bstr(value).Get(), answer.Out());
    // An empty answer means the value was accepted and leaves the caption alone; a refusal puts
    // its reason there, where a test can read it.
    if (answer.Length() != 0) {
        SetWindowTextW(view_, answer.Get());
    }
}

// Kinds other than the two method updates are recorded and have no further effect.
HRESULT StandInControl::UpdateUI(long kind, VARIANT data) noexcept {
    return com::Guard([&] {
        Shared().events.push_back(L"UpdateUI " + std::to_wstring(kind));
        if (kind == kMethodView) {
            ShowMethodView(com::ToText(data));
        } else if (kind == kMethodEnd) {
            // Cleared before the page is rebuilt, so that its buttons start methods again instead
            // of answering one that has ended.
            methodView_.clear();
            ClearPage();
            ShowWindow(tree_, SW_SHOW);
            // The tree's selection has not changed while it was hidden, so no notification will
            // come and the page has to be loaded directly.
            OnSelectionChanged(TreeView_GetSelection(tree_));
        }
    });
}

win::Result StandInControl::Field::OnMessage(const win::Message& message) {
    // Releasing Enter commits the text; other messages, typing included, go on to the base class.
    if (message.id == WM_KEYUP && message.wParam == VK_RETURN) {
        const int length = GetWindowTextLengthW(Hwnd());
        // One character more than the text, because GetWindowTextW writes a terminator too. The
        // resize then cuts the string to the number of characters actually copied.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(Hwnd(), text.data(), length + 1)));
        owner_.Write(parameterId_, text);
        return win::Handled();
    }
    return win::Window::OnMessage(message);
}

// The child windows send their notifications to this surface as their parent, and it passes them
// on to the control that owns it.
win::Result StandInControl::Surface::OnMessage(const win::Message& message) {
    if (message.id == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
        if (header->hwndFrom == owner_.tree_ && header->code == TVN_SELCHANGEDW) {
            owner_.OnSelectionChanged(reinterpret_cast<const NMTREEVIEWW*>(header)->itemNew.hItem);
            return win::Handled();
        }
        if (header->hwndFrom == owner_.tabs_ && header->code == TCN_SELCHANGE) {
            // The mode is stored before the reload, since OnSelectionChanged puts it into the view
            // description it sends.
            owner_.dataMode_ = SendMessageW(owner_.tabs_, TCM_GETCURSEL, 0, 0) == 1 ? kUserConfigurationMode
                                                                                    : kFieldDiagnosisMode;
            owner_.OnSelectionChanged(TreeView_GetSelection(owner_.tree_));
            return win::Handled();
        }
    }
    if (message.id == WM_COMMAND && HIWORD(message.wParam) == BN_CLICKED) {
        // Toolbar clicks arrive as the same message with the toolbar's handle, so the HEX button
        // is kept away from OnButton and merely counts as handled.
        if (reinterpret_cast<HWND>(message.lParam) != owner_.toolbar_) {
            owner_.OnButton(reinterpret_cast<HWND>(message.lParam));
        }
        return win::Handled();
    }
    return win::Window::OnMessage(message);
}

}  // namespace testing_support
