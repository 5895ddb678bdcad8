#include "framework/layout/CLayoutDescriptionParser.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/contracts/AlertStatus.h"
#include "framework/contracts/INavigationArea.h"
#include "framework/contracts/IUIController.h"
#include "framework/controls/CFdtControlBase.h"
#include "framework/controls/ElementReader.h"
#include "framework/layout/CFdtControlFactory.h"
#include "framework/layout/CLayoutManagerFactory.h"
#include "framework/layout/ControlElementReaders.h"
#include "framework/support/Conversions.h"
#include "framework/support/Xml.h"
#include "framework/views/CGenericApplicationView.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/core/Guard.h"
#include "platform/win/Handles.h"

namespace {

constexpr wchar_t kEntryElement[] = L"Entry";
constexpr wchar_t kGenericViewElement[] = L"GenericView";
constexpr wchar_t kHidden[] = L"1";

// Puts DefaultLabelWidth back on every way out of one view's construction, an error's included.
class LabelWidthRestore {
public:
    LabelWidthRestore() noexcept : saved_(DefaultLabelWidth) {}
    ~LabelWidthRestore() { DefaultLabelWidth = saved_; }
    LabelWidthRestore(const LabelWidthRestore&) = delete;
    LabelWidthRestore& operator=(const LabelWidthRestore&) = delete;

private:
    int saved_;
};

int Lenient(const std::wstring& text) {
    return static_cast<int>(ParseULongLenient(text));
}

// Calls visit with each child node of node, in document order.
template <class Visit>
void ForEachChild(IXMLDOMNode* node, Visit visit) {
    com::Ptr<IXMLDOMNode> child;
    com::ThrowIfFailed(node->get_firstChild(child.GetAddressOf()));
    while (child) {
        visit(child.Get());
        com::Ptr<IXMLDOMNode> next;
        com::ThrowIfFailed(child->get_nextSibling(next.GetAddressOf()));
        child = std::move(next);
    }
}

}  // namespace

void CLayoutDescriptionParser::Init(HWND parentWindow, IUIController* controller,
                                    INavigationArea* navigationArea, ITextResource* textResource) noexcept {
    parentWindow_ = parentWindow;
    controller_ = controller;
    navigationArea_ = navigationArea;
    textResource_ = textResource;
}

void CLayoutDescriptionParser::Parse(const std::wstring& xml) {
    if (const auto document = LoadXmlDocument(xml)) {
        ParseDocument(document.Get());
    }
}

void CLayoutDescriptionParser::ParseDocument(IXMLDOMDocument* document) {
    ParseNavigationArea(document);
    ParseApplicationArea(document);
    // Nothing is selected here: after a tree was replaced the user or the application picks the item.
}

bool CLayoutDescriptionParser::ParseNavigationArea(IXMLDOMDocument* document) {
    com::Ptr<IXMLDOMNodeList> entries;
    com::ThrowIfFailed(
        document->selectNodes(com::Bstr(L"//NavigationArea/Entry").Get(), entries.GetAddressOf()));
    long count = 0;
    com::ThrowIfFailed(entries->get_length(&count));
    if (count > 0 && navigationArea_ != nullptr) {
        navigationArea_->Clear();
        com::Ptr<IXMLDOMNode> entry;
        while (entries->nextNode(entry.ReleaseAndGetAddressOf()) == S_OK && entry) {
            ParseEntry(TVI_ROOT, entry.Get());
        }
    }
    // Only an exact "1" hides the pane; nothing here ever shows it again.
    if (controller_ != nullptr && GetXPathValue(document, L"//NavigationArea/@hide", L"0") == kHidden) {
        controller_->HideNavigationArea(true);
    }
    return count > 0;
}

void CLayoutDescriptionParser::ParseEntry(HTREEITEM parent, IXMLDOMNode* entry) {
    // Depth first and in document order, on a stack of its own: a document's nesting never reaches the
    // thread's stack. An entry nested deeper than any document may be ends the parse as a bad document.
    struct Pending {
        HTREEITEM parent;
        com::Ptr<IXMLDOMNode> node;
        long depth;
    };
    std::vector<Pending> pending;
    pending.push_back({parent, com::Ptr<IXMLDOMNode>(entry), 1});
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        if (next.depth > kMostElementDepth) {
            com::Throw(E_INVALIDARG);
        }
        const HTREEITEM item = InsertEntry(next.parent, next.node.Get());
        if (item == nullptr) {
            continue;
        }
        const std::size_t firstChild = pending.size();
        ForEachChild(next.node.Get(), [&](IXMLDOMNode* child) {
            if (ElementName(child) == kEntryElement) {
                pending.push_back({item, com::Ptr<IXMLDOMNode>(child), next.depth + 1});
            }
        });
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
}

HTREEITEM CLayoutDescriptionParser::InsertEntry(HTREEITEM parent, IXMLDOMNode* entry) {
    const ElementReader reader(entry);
    const std::wstring label = reader.Text(L"label");
    const int viewId = Lenient(reader.Text(L"assignedApplicationViewId", L"0"));
    const std::wstring tag = reader.Text(L"tag");
    // The failure bit has no level of its own on this path.
    int level = kStatusNormal;
    if (reader.Has(L"alertStatus")) {
        level = AlertLevel(static_cast<unsigned long>(reader.AutomationInt32(L"alertStatus")));
    }
    NavigationEntry* added = navigationArea_->InsertEntry(viewId, label, parent, TVI_LAST);
    if (added == nullptr) {
        return nullptr;
    }
    added->tag = tag;
    added->level = level;
    return added->item;
}

void CLayoutDescriptionParser::ParseApplicationArea(IXMLDOMDocument* document) {
    com::Ptr<IXMLDOMNode> area;
    com::ThrowIfFailed(
        document->selectSingleNode(com::Bstr(L"//ApplicationArea").Get(), area.GetAddressOf()));
    if (!area) {
        return;
    }
    ForEachChild(area.Get(), [&](IXMLDOMNode* child) {
        if (ElementName(child) != kGenericViewElement) {
            return;
        }
        platform::Owned<CGenericApplicationView> view = CreateGenericView(child, parentWindow_);
        if (view == nullptr || controller_ == nullptr) {
            return;
        }
        const int viewId = view->GetViewId();
        // Replaces and destroys any view registered under the id, an earlier method's view included.
        controller_->RemoveView(viewId);
        platform::Owned<IApplicationView> offered(std::move(view));
        controller_->AddView(viewId, std::move(offered));
    });
}

platform::Owned<CGenericApplicationView> CLayoutDescriptionParser::CreateGenericView(IXMLDOMNode* node,
                                                                                     HWND parent) {
    const LabelWidthRestore restore;
    const ElementReader reader(node);
    const int viewId = Lenient(reader.Text(L"viewId", L"0"));
    const bool autoSizeLabels = ParseBool(reader.Text(L"autoSizeLables", L"0"));
    const std::wstring managerName = reader.Text(L"layoutManager", L"DummyLayout");
    DWORD helpContextId = 0;
    platform::DropErrors([&] { helpContextId = ParseULongLenient(reader.Text(L"helpContextId", L"0")); });

    // A view that fails from here on goes with its window and the controls made so far.
    auto view = platform::MakeOwned<CGenericApplicationView>();
    std::unique_ptr<ILayoutManager> manager =
        CLayoutManagerFactory::GetInstance().CreateLayoutManager(managerName, view.get());
    if (view->Create(parent) == nullptr) {
        return nullptr;
    }
    view->SetLayoutManager(manager.release());
    view->SetViewId(viewId);
    view->SetUIController(controller_);
    SetWindowContextHelpId(view->Hwnd(), helpContextId);
    view->textResource = textResource_;
    SendMessageW(view->Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);

    // Controls read DefaultLabelWidth once, in their constructors.
    if (autoSizeLabels) {
        DefaultLabelWidth = MeasureLabelWidth(node, view->Hwnd());
    }
    ForEachChild(node, [&](IXMLDOMNode* child) {
        platform::Owned<IFdtControl> control =
            CFdtControlFactory::GetInstance().CreateControl(child, view.get(), controller_);
        if (control == nullptr) {
            return;
        }
        control->SetViewId(viewId);
        // A refused control (its id is taken) is destroyed here, windows and all.
        view->AddControl(std::move(control));
    });
    if (ILayoutManager* layout = view->GetLayoutManager()) {
        layout->DoLayout();
    }
    return view;
}

int CLayoutDescriptionParser::MeasureLabelWidth(IXMLDOMNode* node, HWND viewWindow) {
    int widest = 0;
    ForEachChild(node, [&](IXMLDOMNode* child) {
        if (!ElementName(child)) {
            return;
        }
        const std::optional<std::wstring> label = ElementReader(child).Attribute(L"label");
        if (!label) {
            return;
        }
        // No font is selected into the context: the window's default font measures, and no margin is added.
        const win::WindowDC dc(viewWindow);
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), label->c_str(), static_cast<int>(label->size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    });
    return widest;
}
