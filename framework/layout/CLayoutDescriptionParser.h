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

// Builds tree entries and generic views, handed to the controller, from one layout description. Made for a
// single Parse; it owns none of what it is given.
class CLayoutDescriptionParser {
public:
    void Init(HWND parentWindow, IUIController* controller, INavigationArea* navigationArea,
              ITextResource* textResource) noexcept;

    // Unparsable text changes nothing. An error in the document stops the parse at once and reaches the
    // caller; earlier work stays, the view being built goes.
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
