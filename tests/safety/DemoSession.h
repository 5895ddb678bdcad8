#pragma once
// One diagnosis control opened on the demo's simulated business object, the way a frame application opens
// it, and used the way a person uses it: every view through the tree and the tabs, a method to its end.

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "demo/business/BusinessObject.h"
#include "platform/com/Object.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/end_to_end/HostedControl.h"
#include "tests/end_to_end/UserInput.h"
#include "tests/safety/MutatingBusinessObject.h"
#include "tests/support/ActiveXContainer.h"

namespace safety {

using end_to_end::ClickTab;
// The tab control of the view shown right of the tree (the segment view's), not the navigation's own; null
// when the view shown has none.
HWND ViewTabs(const end_to_end::FrameWindows& frame);

// The business object's own reference count.
ULONG References(IUnknown* object);

class DemoSession {
public:
    using Host = testing_support::ActiveXContainer::Kind;
    // With relayed, the control is handed a mutating business object in front of the simulated one (not
    // mutating until told), through which a test pushes updates of its own and may spoil answers.
    explicit DemoSession(Host host = Host::System, bool relayed = false);
    ~DemoSession();
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    demo::BusinessObject& Business() noexcept { return *business_.Get(); }
    // The object in front of the simulated one; null unless the session is relayed.
    MutatingBusinessObject* Front() noexcept { return front_.Get(); }
    end_to_end::HostedControl& Control() noexcept { return *control_; }
    // The references to the business object before the control had it.
    ULONG ReferencesAtStart() const noexcept { return referencesAtStart_; }
    ULONG References() { return safety::References(business_->Unknown()); }

    // Embeds and initialises the control; empty on success, else what went wrong.
    std::string Open();
    // Every view once: the home, resource, segment (both pages and the graph), device, transducer-block
    // and self-test views; the segment pages in both view modes. Empty on success.
    std::string VisitEveryView();
    // Runs the segment's alarm optimisation from its page's button through every step to its end.
    std::string RunMethod();
    // PrepareToRelease, then the container closes and releases the control. Empty on success.
    std::string Release();

    // Selects the tree entry with this label and waits until its view has read its data.
    bool Select(std::wstring_view label);
    // Switches the navigation's view mode: 2 field diagnosis, 0 user configuration.
    bool SelectViewMode(int mode);
    // Shows the segment view's graph (true) or its first tab.
    bool ShowGraph(bool graph);
    // The hidden window the model's timers tick on.
    HWND TimerWindow() const;

    static constexpr std::wstring_view kSegment = L"Segment 3";
    // The container's size at the start.
    static constexpr int kWidth = 805;
    static constexpr int kHeight = 600;
    static constexpr int kFieldDiagnosisMode = 2;
    static constexpr int kConfigurationMode = 0;

private:
    bool WaitForData(long requestsBefore);

    com::Ptr<demo::BusinessObject> business_;
    com::Ptr<MutatingBusinessObject> front_;
    ULONG referencesAtStart_ = 0;
    std::unique_ptr<end_to_end::HostedControl> control_;
};

}  // namespace safety
