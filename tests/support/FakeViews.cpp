/*
 * Stands in for views, the edit model and field controls, noting the calls that reach them so that
 * a test can compare the order and content afterwards. The view has a real child window, so
 * messages reach it through the window procedure. The edit model lets a test hook run first, then
 * records, then passes the event on to CEditModelBase.
 */
#include "tests/support/FakeViews.h"

#include "framework/support/Xml.h"

namespace testing_support {

FakeView::FakeView(int viewId, HWND parent) : viewId_(viewId) {
    // Without WS_VISIBLE the child window stays hidden until something shows it.
    Create(win::WindowClass::Own(L"FakeView"), {parent, RECT{0, 0, 100, 100}, WS_CHILD, 0, L"", 0});
}

FakeView::~FakeView() {
    // The flag belongs to the test and must outlive the view, since it is written during
    // destruction.
    if (destroyedFlag != nullptr) {
        *destroyedFlag = true;
    }
}

void FakeView::Activate() {
    active_ = true;
    calls.push_back(L"Activate");
}

void FakeView::Deactivate() {
    active_ = false;
    calls.push_back(L"Deactivate");
}

void FakeView::UpdateUI(UpdateKind kind, const std::wstring& xml) {
    // The kind is written as its number: a kind of value 1 with "<a/>" is recorded as
    // "Update:1:<a/>".
    calls.push_back(L"Update:" + std::to_wstring(static_cast<int>(kind)) + L":" + xml);
}

win::Result FakeView::OnMessage(const win::Message& message) {
    if (message.id >= WM_USER) {
        posted.push_back(message.id);
    }
    // The message is only noted here; answering NotHandled leaves its processing to the window
    // class.
    return win::NotHandled();
}

bool RecordingEditModel::HandleEvent(CUIEventBase* event) {
    // An event that the hook raises in turn is recorded before the outer one. The hook must leave
    // its event alive, as it is read again below.
    if (onEvent) {
        onEvent(event);
    }
    Event record{event->GetType(), 0, L"", L""};
    // The casts rely on GetType naming the event's real class. Types without a case keep id 0 and
    // empty texts.
    switch (event->GetType()) {
        case UIEventType::Action: {
            auto* action = static_cast<CActionEvent*>(event);
            record.id = action->GetActionId();
            record.tag = action->GetTag();
            record.value = std::to_wstring(static_cast<int>(action->GetCheckState()));
            break;
        }
        case UIEventType::ViewRequest: record.id = static_cast<CViewRequestEvent*>(event)->GetViewId(); break;
        case UIEventType::ViewActivated:
            record.id = static_cast<CViewActivatedEvent*>(event)->GetViewId();
            break;
        case UIEventType::TextDataSet: {
            auto* set = static_cast<CTextDataSetEvent*>(event);
            record.id = set->GetControlId();
            record.tag = set->GetTag();
            record.value = set->GetValue();
            break;
        }
        default: break;
    }
    events.push_back(record);
    return CEditModelBase::HandleEvent(event);
}

void FakeControl::ApplyControlData(IXMLDOMNode* node) {
    // The path is relative to the node given, so it reads that node's own attribute and not one of
    // a child.
    applied.push_back(GetXPathValue(node, L"./@value", L""));
}

}  // namespace testing_support
