#pragma once
// One diagnosis control as a frame application holds it, with a business object that answers the
// benchmark's documents, brought online and driven as the host and the user drive it: Init, a choice of
// tab and tree entry, and the model's refresh timer.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/Object.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/end_to_end/HostedControl.h"
#include "tests/support/RecordingBusinessObject.h"

namespace bench {

class ControlUnderTest {
public:
    // The view data that a ViewDescription asks for.
    using ViewDataSource = std::function<std::wstring(std::wstring_view viewDescription)>;

    ControlUnderTest(int width, int height);
    ~ControlUnderTest();
    ControlUnderTest(const ControlUnderTest&) = delete;
    ControlUnderTest& operator=(const ControlUnderTest&) = delete;

    void SetNavigation(std::wstring navigation) { business_->answers.navigation = std::move(navigation); }
    void SetViewData(ViewDataSource source) { viewData_ = std::move(source); }

    // Embeds the control and initialises it; raises unless the home view comes up.
    void Open();
    void Embed();
    void InitUntilHomeShows();
    // Picks a view-mode tab (0 field diagnosis, 1 user configuration) as a click on it does.
    void ChooseViewModeTab(int index);
    // Selects the tree entry with this label; raises when there is none.
    void Select(std::wstring_view label);
    // One tick of the model's cyclic refresh timer, as the system delivers it.
    void Tick();
    // Paints whatever the last step left invalid, as the host's message loop would next.
    void Paint();
    // Pushes an update through IUpdateUI, as the business object does.
    HRESULT UpdateUI(long kind, std::wstring_view text) { return control_->UpdateUI(kind, text); }

    end_to_end::FrameWindows Frame() const { return control_->Frame(); }
    HWND Window() const { return control_->Window(); }
    // The control's container and the control itself, as a host that resizes it holds them.
    testing_support::ActiveXContainer& Container() const { return control_->Container(); }
    IUnknown* Unknown() const { return control_->Unknown(); }

private:
    com::Ptr<testing_support::RecordingBusinessObject> business_;
    std::unique_ptr<end_to_end::HostedControl> control_;
    ViewDataSource viewData_;
    HWND timers_ = nullptr;
};

// Dispatches this thread's waiting messages until condition holds; false after a few seconds.
bool PumpUntil(const std::function<bool()>& condition);

}  // namespace bench
