/*
 * Sets up the view, controller and edit model for the control tests and turns each raised event
 * into a plain record. An event travels from the control to the model's handler, which records it,
 * optionally refuses it and then runs the test's own hook. The remaining helpers feed XML data to
 * a control and read back tooltips, icons and texts from the real windows.
 */
#include "tests/framework/controls/ControlHarness.h"

#include <commctrl.h>

#include "framework/controls/CFdtControlBase.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"

namespace testing_support {

namespace {

// Copies the values out so that tests can compare them after the event is gone. The event's type
// decides the cast, and fields that a type does not carry keep their defaults.
RaisedEvent Flatten(CUIEventBase* event) {
    RaisedEvent record{event->GetType()};
    switch (event->GetType()) {
        case UIEventType::Action: {
            auto* action = static_cast<CActionEvent*>(event);
            record.actionId = action->GetActionId();
            record.tag = action->GetTag();
            break;
        }
        case UIEventType::ComboBoxSet: {
            auto* set = static_cast<CComboBoxSetEvent*>(event);
            record.viewId = set->GetViewId();
            record.controlId = set->GetControlId();
            record.tag = set->GetTag();
            record.index = set->GetSelectedIndex();
            record.caption = set->GetChoice().GetCaption();
            record.choiceTag = set->GetChoice().GetTag();
            record.emptyChoice = set->GetChoice().IsEmpty();
            break;
        }
        case UIEventType::BitEnumSet: {
            auto* set = static_cast<CBitEnumSetEvent*>(event);
            record.viewId = set->GetViewId();
            record.controlId = set->GetControlId();
            record.tag = set->GetTag();
            // The detour over unsigned int keeps the highest bit from turning the record negative:
            // bit 31 alone is recorded as 2147483648.
            record.value = static_cast<unsigned int>(set->GetValue());
            record.valid = set->IsValid();
            break;
        }
        case UIEventType::TextDataSet: {
            auto* set = static_cast<CTextDataSetEvent*>(event);
            record.viewId = set->GetViewId();
            record.controlId = set->GetControlId();
            record.tag = set->GetTag();
            record.caption = set->GetValue();
            record.valid = set->IsValid();
            break;
        }
        default: break;
    }
    return record;
}

}  // namespace

// The hook runs after the base class, so it finds the new tooltip already in place.
void TestView::SetToolTip(HWND window, const std::wstring& text) {
    CApplicationViewCore::SetToolTip(window, text);
    if (onSetToolTip) {
        onSetToolTip(window);
    }
}

void ControlHarness::SetUp() {
    AcquireLibraryIcons();
    controller.SetEditModel(&model);
    controller.SetTextResource(&texts);
    model.Initialize(&controller, &texts, nullptr, L"", L"");
    controller.SetDtmRegistered(true);
    // The order matters. Recording comes first, the refusal must be on the event before the
    // control looks at it, and the hook comes last because it may destroy the view that holds the
    // control.
    model.onEvent = [this](CUIEventBase* event) {
        raised.push_back(Flatten(event));
        if (!refusal.empty()) {
            event->SetErrorText(refusal);
        }
        if (inside) {
            inside(event);
        }
    };
    view.SetViewId(kViewId);
    view.SetUIController(&controller);
    ASSERT_NE(view.Create(host.Hwnd()), nullptr);
    MoveWindow(view.Hwnd(), 0, 0, 880, 660, TRUE);
    // Without a shown view, IsWindowVisible would be false for each control window, whatever the
    // control did.
    ShowWindow(view.Hwnd(), SW_SHOW);
}

void ControlHarness::TearDown() {
    // The controls go first, since their windows still show icons from the library that is
    // released next.
    view.DestroyControls();
    ReleaseLibraryIcons();
}

// The strings are pasted into the XML as they are, so they must already be well formed. If parsing
// fails, the assertion leaves this function and the control receives nothing.
void ControlHarness::Apply(IFdtControl* control, const std::wstring& attributes,
                           const std::wstring& children) {
    const auto document = LoadXmlDocument(L"<ControlData tag='" + control->GetTag() + L"' " + attributes +
                                          L">" + children + L"</ControlData>");
    ASSERT_NE(document, nullptr) << attributes;
    com::Ptr<IXMLDOMElement> root;
    document->get_documentElement(root.GetAddressOf());
    control->ApplyControlData(root.Get());
}

std::wstring ControlHarness::TipOf(HWND window) const {
    // Zeroed, so a window without a tooltip yields an empty string.
    wchar_t text[256]{};
    // The tooltip control finds an entry by owner window and id, and with TTF_IDISHWND the id is
    // the window handle itself. The V2 size is accepted by older and newer versions of the common
    // controls.
    TTTOOLINFOW tool{static_cast<UINT>(TTTOOLINFOW_V2_SIZE), TTF_IDISHWND, GetParent(window),
                     reinterpret_cast<UINT_PTR>(window)};
    tool.lpszText = text;
    SendMessageW(view.GetToolTipWindow(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return text;
}

// Returns the handle the static control is showing, without passing on ownership. It can be
// compared directly with the library's icon handles.
HICON ControlHarness::IconOf(HWND iconWindow) {
    return reinterpret_cast<HICON>(SendMessageW(iconWindow, STM_GETICON, 0, 0));
}

std::wstring ControlHarness::TextOf(HWND window) {
    return CFdtControlBase::ReadWindowText(window);
}

}  // namespace testing_support
