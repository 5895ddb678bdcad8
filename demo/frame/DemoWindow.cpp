/*
 * Hosts the control in a top-level window and governs the order in which window, business object
 * and site come and go. Open builds them in that order and hands the business object to the
 * control; closing asks the control to prepare, then takes them down in reverse. In between,
 * OnMessage passes size and activation to the site and menu commands to the business object, whose
 * model decides the menu's marks. Both members are null before Open and after a release, so the
 * message handlers test them first.
 */
#include "demo/frame/DemoWindow.h"

#include "demo/frame/DemoError.h"

namespace demo {

namespace {

constexpr int kInitialWidth = 1120;
constexpr int kInitialHeight = 800;
constexpr wchar_t kTitle[] = L"R512K Diagnosis - demo frame";

struct MenuItem {
    UINT command;
    const wchar_t* text;
};
constexpr MenuItem kModuleItems[] = {{DemoWindow::kMenuOnline, L"&Online"},
                                     {DemoWindow::kMenuOffline, L"O&ffline"}};
constexpr MenuItem kUserItems[] = {{DemoWindow::kMenuMaintenance, L"&Maintenance"},
                                   {DemoWindow::kMenuObserver, L"&Observer"}};

// The caller owns the popup until it is appended to a menu bar, which then destroys it along with
// itself.
template <std::size_t Count>
HMENU Popup(const MenuItem (&items)[Count]) {
    const HMENU popup = CreatePopupMenu();
    for (const MenuItem& item : items) {
        AppendMenuW(popup, MF_STRING, item.command, item.text);
    }
    return popup;
}

}  // namespace

std::wstring NewInvokeId() {
    GUID id{};
    Check(CoCreateGuid(&id), L"No invoke id could be made");
    // A GUID in braces takes 38 characters and a terminating null, so 40 leave room enough.
    wchar_t text[40];
    StringFromGUID2(id, text, 40);
    return text;
}

std::wstring FunctionCallDocument(std::wstring_view invokeId) {
    return L"<?xml version=\"1.0\"?>"
           L"<FDT xmlns=\"x-schema:DTMFunctionCallSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
           L"<FunctionCall invokeId=\"" +
           std::wstring(invokeId) +
           L"\"><fdt:StandardFunction name=\"OnlineDiagnosis\"/></FunctionCall></FDT>";
}

DemoWindow::DemoWindow(bool interactive) : interactive_(interactive) {}

DemoWindow::~DemoWindow() {
    // Also a control whose start failed has registered with the business object: it is told all the same.
    if (site_ != nullptr) {
        site_->PrepareToRelease();
    }
    ReleaseAll();
    DestroyWindowNow();
}

void DemoWindow::Open(const CLSID& controlClass, const std::wstring& logoFolder, int showCommand) {
    const win::CreateArgs args{
        nullptr,
        {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + kInitialWidth, CW_USEDEFAULT + kInitialHeight},
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        0,
        kTitle,
        0};
    win::WindowClass::OwnClassStyle style;
    // Windows takes a system colour index plus one in place of a brush; the one keeps colour 0
    // apart from a null brush.
    style.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (Create(win::WindowClass::Own(L"DemoFrame", style), args) == nullptr) {
        throw DemoError(L"The main window could not be created", HRESULT_FROM_WIN32(GetLastError()));
    }
    business_ = com::Make<BusinessObject>(ModuleModel::Simulated(), logoFolder);
    const HWND window = Hwnd();
    // The request is posted, not sent: the close then runs from the message loop, after the
    // business object's call has returned, and does not release the object in the middle of that
    // call.
    business_->SetCloseRequestHandler([window] { PostMessageW(window, WM_CLOSE, 0, 0); });
    // This follows the making of the business object, because MarkMenu sets no marks without one,
    // and precedes ClientArea, because the menu bar takes height from the client area.
    CreateMenuBar();

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    site_ = std::make_unique<ControlSite>(controlClass, window, ClientArea());
    const std::wstring invokeId = NewInvokeId();
    site_->Init(invokeId, FunctionCallDocument(invokeId), business_->Unknown());
}

void DemoWindow::CreateMenuBar() {
    // The menu belongs to the window from here on and goes with it.
    const HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(kModuleItems)), L"&Module");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup(kUserItems)), L"&User");
    SetMenu(Hwnd(), bar);
    MarkMenu();
}

void DemoWindow::MarkMenu() noexcept {
    const HMENU bar = GetMenu(Hwnd());
    if (bar == nullptr || business_ == nullptr) {
        return;
    }
    const ModuleModel& model = business_->Model();
    // The ids of a group are adjacent, 101 and 102 here, so one call over the range marks one
    // command and clears the other.
    CheckMenuRadioItem(bar, kMenuOnline, kMenuOffline, model.IsOnline() ? kMenuOnline : kMenuOffline,
                       MF_BYCOMMAND);
    CheckMenuRadioItem(bar, kMenuMaintenance, kMenuObserver,
                       model.userLevel == ModuleModel::kObserver ? kMenuObserver : kMenuMaintenance,
                       MF_BYCOMMAND);
}

bool DemoWindow::OnMenuCommand(UINT command) {
    if (business_ == nullptr) {
        return false;
    }
    switch (command) {
        case kMenuOnline: business_->SetOnline(true); break;
        case kMenuOffline: business_->SetOnline(false); break;
        case kMenuMaintenance: business_->SetUserLevel(ModuleModel::kMaintenance); break;
        case kMenuObserver: business_->SetUserLevel(ModuleModel::kObserver); break;
        default: return false;
    }
    MarkMenu();
    return true;
}

RECT DemoWindow::ClientArea() const noexcept {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    return client;
}

bool DemoWindow::Close() {
    if (site_ != nullptr && !site_->PrepareToRelease()) {
        // After a refusal everything stays in place, so Close can be called again; the flag is
        // never reset. A call after a completed close finds no site and answers true.
        releaseRefused_ = true;
        return false;
    }
    ReleaseAll();
    DestroyWindowNow();
    return true;
}

bool DemoWindow::CloseAnyway() {
    const bool agreed = Close();
    if (!agreed) {
        ReleaseAll();
        DestroyWindowNow();
    }
    return agreed;
}

// The business object outlives the site because the control was given its interface in Init. Its
// close handler, which holds the window's handle, is cleared before the reference is given up,
// since another holder could keep the object alive. A second call finds both members null and does
// nothing.
void DemoWindow::ReleaseAll() noexcept {
    if (business_ != nullptr) {
        business_->DropRegistration();
    }
    site_.reset();
    if (business_ != nullptr) {
        business_->SetCloseRequestHandler(nullptr);
        business_.Reset();
    }
}

win::Result DemoWindow::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_SIZE:
            if (site_ != nullptr) {
                site_->Move(ClientArea());
            }
            return win::Handled();
        case WM_COMMAND:
            // The high word is 0 for a menu choice and 1 for an accelerator; ids that
            // OnMenuCommand does not know go on to the base class.
            if (HIWORD(message.wParam) == 0 && OnMenuCommand(LOWORD(message.wParam))) {
                return win::Handled();
            }
            return win::Window::OnMessage(message);
        case WM_ACTIVATE:
            // As a container does: the active object hears that the frame came back or went, and takes the
            // focus back to where it had it.
            if (site_ != nullptr) {
                site_->OnFrameWindowActivate(LOWORD(message.wParam) != WA_INACTIVE);
                if (LOWORD(message.wParam) != WA_INACTIVE && site_->HasFocus()) {
                    // The default handling of WM_ACTIVATE would put the focus on the frame itself
                    // and take it from the control again.
                    return win::Handled(0);
                }
            }
            return win::Window::OnMessage(message);
        case WM_CLOSE:
            // A control that refuses stays; the user may try again later.
            if (!Close() && interactive_) {
                MessageBoxW(Hwnd(), L"The diagnosis user interface cannot be closed now.", kTitle,
                            MB_OK | MB_ICONINFORMATION);
            }
            return win::Handled();
        case WM_DESTROY:
            // A tour still pumps messages after its window has gone, and a WM_QUIT would stop its
            // pump for good.
            if (interactive_) {
                PostQuitMessage(0);
            }
            return win::Handled();
        default: return win::Window::OnMessage(message);
    }
}

}  // namespace demo
