#pragma once
// The world a field control lives in during a test: a shown view on a host window, a controller with the
// default texts, and an edit model that records every event the controls raise.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/contracts/IFdtControl.h"
#include "framework/contracts/UIEvents.h"
#include "framework/frame/CUIController.h"
#include "framework/support/CTextProvider.h"
#include "framework/views/CApplicationViewBase.h"
#include "platform/core/DeferredDelete.h"
#include "tests/support/FakeViews.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace testing_support {

// The view template over an empty dialog; a test may watch the tooltips its controls set.
class TestView : public CApplicationViewBase<TestView, IDD_TEST_VIEW> {
public:
    std::function<void(HWND)> onSetToolTip;
    void SetToolTip(HWND window, const std::wstring& text) override;
};

// One raised event, flattened for comparison.
struct RaisedEvent {
    UIEventType type;
    int viewId = 0;
    int controlId = 0;
    std::wstring tag;
    int actionId = 0;
    long long value = 0;  // the bit value
    bool valid = true;
    int index = 0;  // the chosen entry's index, its caption, tag and empty flag
    std::wstring caption;
    std::wstring choiceTag;
    bool emptyChoice = false;
};

class ControlHarness : public ::testing::Test {
protected:
    static constexpr int kViewId = 5;

    void SetUp() override;
    void TearDown() override;

    // Constructs a control with (id, view, controller, extra...), creates it, tags it and adds it to the
    // view.
    template <class T, class... Extra>
    T* Add(int id, const std::wstring& tag, Extra&&... extra) {
        return AddWith<T>(
            id, tag, [](T&) {}, std::forward<Extra>(extra)...);
    }
    // The same with configure run before Create, as a factory sets a control up.
    template <class T, class Configure, class... Extra>
    T* AddWith(int id, const std::wstring& tag, Configure&& configure, Extra&&... extra) {
        auto made = platform::MakeOwned<T>(id, &view, &controller, std::forward<Extra>(extra)...);
        T* control = made.get();
        configure(*control);
        control->Create();
        control->SetTag(tag);
        EXPECT_TRUE(view.AddControl(platform::Owned<IFdtControl>(made.release())));
        return control;
    }

    // Gives control a ControlData node with its tag, the attributes and the children.
    static void Apply(IFdtControl* control, const std::wstring& attributes,
                      const std::wstring& children = L"");
    // The tooltip the view holds for window, "" for none.
    std::wstring TipOf(HWND window) const;
    static HICON IconOf(HWND iconWindow);
    static std::wstring TextOf(HWND window);

    HostWindow host{900, 700};
    CTextProvider texts;
    CUIController controller;
    RecordingEditModel model;
    TestView view;
    std::vector<RaisedEvent> raised;
    // When not empty, the edit model refuses each event with this text.
    std::wstring refusal;
    // Runs inside the edit model's handler, after the event was recorded.
    std::function<void(CUIEventBase*)> inside;
};

}  // namespace testing_support
