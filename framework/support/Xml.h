#pragma once
// Loading, querying and escaping the XML exchanged with the business object, on the MSXML 3.0 DOM. Failing
// DOM calls raise com::Error. Selections keep the document's default language; the simple paths used here,
// with literal attribute comparisons, mean the same in XPath 1.0.

#include <wrl/client.h>

#include <string>
#include <string_view>

#include "framework/support/Msxml.h"

// The deepest nesting of elements that any document of this system may have, the root being level 1. Every
// walk that follows a document's nesting goes no deeper, whatever built the document.
inline constexpr long kMostElementDepth = 256;

// A new MSXML 3.0 document holding text, neither validated nor resolving external entities, nor nested
// deeper than kMostElementDepth where the parser can refuse that; null when the class cannot be created or
// the text does not parse.
Microsoft::WRL::ComPtr<IXMLDOMDocument2> LoadXmlDocument(std::wstring_view text);

// The text of the first node that xpath selects from node, or defaultValue when it selects none. An
// attribute that is present but empty gives the empty text. Raises com::Error for a null node (E_POINTER),
// a failing selection, and a selected element, which has no value.
std::wstring GetXPathValue(IXMLDOMNode* node, std::wstring_view xpath, std::wstring_view defaultValue);

// Gives the first node that xpath selects from node the value; false, changing nothing, when it selects
// none. Raises com::Error for a null node (E_POINTER) and failing DOM calls.
bool SetXPathValue(IXMLDOMNode* node, std::wstring_view xpath, std::wstring_view value);

// Sets the attribute name of node (path empty) or of the first node that path selects from it, adding the
// attribute when it is missing. False for a null node, a path that selects nothing, and a node that cannot
// carry attributes. Raises com::Error for failing DOM calls.
bool SetXmlAttribute(IXMLDOMNode* node, std::wstring_view path, std::wstring_view name,
                     std::wstring_view value);

// text fit to stand between the quotes of an attribute value, of either kind: the five reserved characters
// become entity references, and tab, line feed and carriage return character references, so that a parser
// hands back exactly text.
std::wstring XmlEscaped(std::wstring_view text);
