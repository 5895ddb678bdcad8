#pragma once
// The demo's main window: it makes the business object, embeds the diagnosis control, hands it both with
// Init, keeps the control filling its client area and, when closed, lets the control prepare for its
// release before everything is let go. Its menu takes the module online or offline and changes the user,
// as a frame application would tell its DTM.

#include <windows.h>

#include <memory>
#include <string>

#include "demo/business/BusinessObject.h"
#include "demo/frame/ControlSite.h"
#include "platform/win/Window.h"

namespace demo {

class DemoWindow : public win::Window {
public:
    // The control's ProgID, which is also what the business object hears it registered as.
    static constexpr std::wstring_view kProgId = L"QVXR512KDTM_DiagnosisUI.UICtrl";

    // The commands of the menu.
    enum MenuCommand : UINT {
        kMenuOnline = 101,
        kMenuOffline,
        kMenuMaintenance,
        kMenuObserver,
    };

    // An interactive window ends the program when it is destroyed and tells its user when the control refuses
    // to be released; one driven by the tour or a test does neither.
    explicit DemoWindow(bool interactive);
    ~DemoWindow() override;

    // Creates the window and the business object, embeds the control and initialises it. Raises
    // DemoError when the control cannot be created, embedded or initialised.
    void Open(const CLSID& controlClass, const std::wstring& logoFolder, int showCommand);

    // Asks the control to prepare for its release; when it agrees, releases it and destroys the window.
    bool Close();
    // Like Close, but goes on when the control refuses. Answers whether the control agreed.
    bool CloseAnyway();

    ControlSite* Site() noexcept { return site_.get(); }
    BusinessObject* Business() noexcept { return business_.Get(); }
    // Whether the control ever refused its release.
    bool ReleaseRefused() const noexcept { return releaseRefused_; }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    RECT ClientArea() const noexcept;
    void ReleaseAll() noexcept;
    void CreateMenuBar();
    // Carries out a command of the menu and moves its mark; false for any other command.
    bool OnMenuCommand(UINT command);
    void MarkMenu() noexcept;

    com::Ptr<BusinessObject> business_;
    std::unique_ptr<ControlSite> site_;
    bool interactive_;
    bool releaseRefused_ = false;
};

// A new invoke id: one text that names this one use of the control.
std::wstring NewInvokeId();
// The FDT function call that starts the control's diagnosis user interface.
std::wstring FunctionCallDocument(std::wstring_view invokeId);

}  // namespace demo
