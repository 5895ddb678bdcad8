#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/support/Msxml.h"
#include "platform/core/DeferredDelete.h"

class CGenericApplicationView;
class INavigationArea;
class ITextResource;
class IUIController;

// Turns one layout description into entries of the navigation tree and generic views registered with the
// controller. It lives for one Parse and owns nothing it is given.
class CLayoutDescriptionParser {
public:
    void Init(HWND parentWindow, IUIController* controller, INavigationArea* navigationArea,
              ITextResource* textResource) noexcept;

    // A text that does not load as XML changes nothing. An error in the document ends the parse where it
    // stands and passes to the caller; what was done before stays, the view under construction goes.
    void Parse(const std::wstring& xml);
    // The same for a document already loaded, or built node by node.
    void ParseDocument(IXMLDOMDocument* document);

private:
    // Answers whether the document had navigation entries (and so replaced the tree).
    bool ParseNavigationArea(IXMLDOMDocument* document);
    // Inserts the entry under parent with every entry below it.
    void ParseEntry(HTREEITEM parent, IXMLDOMNode* entry);
    // Inserts the one entry; answers its item, or null when the tree refused it.
    HTREEITEM InsertEntry(HTREEITEM parent, IXMLDOMNode* entry);
    void ParseApplicationArea(IXMLDOMDocument* document);
    // The complete view, or null when it could not be made.
    platform::Owned<CGenericApplicationView> CreateGenericView(IXMLDOMNode* node, HWND parent);
    // The widest label of the view's direct child elements, in pixels, measured on the view's window.
    static int MeasureLabelWidth(IXMLDOMNode* node, HWND viewWindow);

    HWND parentWindow_ = nullptr;
    IUIController* controller_ = nullptr;
    INavigationArea* navigationArea_ = nullptr;
    ITextResource* textResource_ = nullptr;
};
