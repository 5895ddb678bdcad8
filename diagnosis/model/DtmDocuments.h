#pragma once
// The XML documents that the device application hands to the business object: the requests it sends as
// command arguments or view-data questions, and its answers written into a method view. Each is built or
// changed without a window, from the values alone.

#include <string>
#include <string_view>

#include "framework/support/Msxml.h"

// The request for the data of one block and device in one data mode.
std::wstring ViewDescriptionDocument(int blockIndex, int deviceIndex, int dataMode, int paramId);

// A page or layout button's press; the id goes out as its unsigned 32-bit value, so -1 reads 4294967295.
std::wstring EditSessionDocument(std::wstring_view eventType, int actionId);

// Monitoring of every segment switched on or off.
std::wstring MonitorOnlyDocument(bool checked);
// Monitoring of one segment only, the one of blockIndex.
std::wstring MonitorOnlySegmentDocument(int blockIndex);

// The method view as the generated view shows it: its first viewId becomes the method view's id. False
// when the document has none; a null document raises com::Error, as does RecordMethodClick's.
bool MarkMethodView(IXMLDOMNode* document);
// What the user entered in the control of tag, written into the value attribute of the first Value
// element with that tag; the tag is compared as data. A missing element or attribute takes nothing.
bool EnterMethodValue(IXMLDOMNode* document, std::wstring_view tag, std::wstring_view value);
// The pressed button's text, in the document's first clicked attribute.
bool RecordMethodClick(IXMLDOMNode* document, std::wstring_view buttonText);
