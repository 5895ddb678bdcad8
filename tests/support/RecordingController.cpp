/*
 * Turns raised events into plain records and keeps the views it is given in a map by id.
 * RaiseEvent describes the event first, then lets the test's settings and hook act on it, and
 * returns the preset answer. The map owns the views, while lookups hand out bare pointers.
 */
#include "tests/support/RecordingController.h"

namespace testing_support {

namespace {

// The casts are unchecked and rely on GetType naming the real class of the event. Texts are
// copied, so the record does not depend on the event living on.
RecordingController::Raised Describe(CUIEventBase* event) {
    switch (event->GetType()) {
        case UIEventType::Action: {
            auto* action = static_cast<CActionEvent*>(event);
            return {event->GetType(), action->GetActionId(), action->GetCheckState(), action->GetTag(), L""};
        }
        case UIEventType::TextDataSet: {
            auto* text = static_cast<CTextDataSetEvent*>(event);
            return {event->GetType(), text->GetControlId(), ActionCheckState::NotCheckable, text->GetTag(),
                    text->GetValue()};
        }
        case UIEventType::ComboBoxSet: {
            auto* combo = static_cast<CComboBoxSetEvent*>(event);
            // The selection is stored as decimal text: index 2 becomes L"2".
            return {event->GetType(), combo->GetControlId(), ActionCheckState::NotCheckable, combo->GetTag(),
                    std::to_wstring(combo->GetSelectedIndex())};
        }
        case UIEventType::BitEnumSet: {
            auto* bits = static_cast<CBitEnumSetEvent*>(event);
            return {event->GetType(), bits->GetControlId(), ActionCheckState::NotCheckable, bits->GetTag(),
                    std::to_wstring(bits->GetValue())};
        }
        case UIEventType::TextDataGet: {
            auto* get = static_cast<CTextDataGetEvent*>(event);
            return {event->GetType(), get->GetControlId(), ActionCheckState::NotCheckable, get->GetTag(),
                    L""};
        }
        case UIEventType::ViewRequest:
            return {event->GetType(), static_cast<CViewRequestEvent*>(event)->GetViewId()};
        case UIEventType::ViewActivated:
            return {event->GetType(), static_cast<CViewActivatedEvent*>(event)->GetViewId()};
    }
    // An event of a type not listed above is still recorded, with id 0.
    return {event->GetType(), 0};
}

}  // namespace

bool RecordingController::RaiseEvent(CUIEventBase* event) {
    // Taken before the error text is set and the hook runs, so changes they make to the event do
    // not show in the record.
    raised.push_back(Describe(event));
    if (!errorText.empty()) {
        event->SetErrorText(errorText);
    }
    dispatching = true;
    if (onRaise) {
        onRaise(event);
    }
    dispatching = false;
    return handled;
}

// For an id already in use the view is not moved from, so it stays with the caller.
bool RecordingController::AddView(int viewId, platform::Owned<IApplicationView>&& view) {
    if (views.contains(viewId)) {
        return false;
    }
    views.emplace(viewId, std::move(view));
    return true;
}

void RecordingController::DestroyView(IApplicationView* view) {
    for (auto entry = views.begin(); entry != views.end(); ++entry) {
        if (entry->second.get() == view) {
            views.erase(entry);
            // The erased iterator may not be advanced, so the search has to end here.
            return;
        }
    }
}

IApplicationView* RecordingController::FindView(int viewId) {
    const auto found = views.find(viewId);
    return found == views.end() ? nullptr : found->second.get();
}

}  // namespace testing_support
