#pragma once
// Readers of one field-control element of a layout description. Text readers and lenient numbers (the leading
// decimal digits, 0 where there are none) never fail. Strict numbers raise the parser's errors
// ("Input is empty", "Input format is not valid", "Value is out of range"), which end the layout's parse.
// An attribute that is present but empty gives the empty text, not the default.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/controls/CBitEntry.h"
#include "framework/controls/CBitEnumerator.h"
#include "framework/controls/CChoiceCollection.h"
#include "framework/support/Msxml.h"

class ElementReader;

// Automatic control ids start here and are never handed out twice in the process.
constexpr int kFirstAutoControlId = 20000;

// The element's name, or nothing for a node that is no element.
std::optional<std::wstring> ElementName(IXMLDOMNode* node);

// True only for exactly "1"; absent is "1".
bool ReadEnabled(const ElementReader& element);
// The controlId attribute as a lenient number; 0 (also absent or without digits) takes the next automatic id.
int ReadControlId(const ElementReader& element);
std::wstring ReadLabel(const ElementReader& element);
std::wstring ReadUnit(const ElementReader& element);
std::wstring ReadTag(const ElementReader& element);
// The first Location below the element, (0, 0) when there is none.
POINT ReadLocation(const ElementReader& element);
// Every Choice below the element, at any depth, in document order.
CChoiceCollection ReadChoices(const ElementReader& element);
// Every Bit below the element, at any depth, in document order: its label and, leniently, its bit number.
std::vector<CBitEntry> ReadBits(const ElementReader& element);
// Every BitEnumerator below the element, at any depth, in document order: label, tooltip and, leniently,
// its mask.
CBitEnumeratorList ReadBitEnumerators(const ElementReader& element);
std::wstring ReadImagePath(const ElementReader& element);
int ReadResourceId(const ElementReader& element);
SIZE ReadImageSize(const ElementReader& element);
// -1 when absent.
int ReadActionId(const ElementReader& element);

// Strict. -1 when absent.
int ReadControlWidth(const ElementReader& element);
int ReadControlHeight(const ElementReader& element);
// Strict. 1 when absent.
int ReadLabelLines(const ElementReader& element);
// Strict. -1 when absent.
int ReadStringLength(const ElementReader& element);
// Strict. 0 when absent.
int ReadGroupType(const ElementReader& element);

// The document's enableIconTooltip of its ApplicationArea: true only for exactly "1". Any node of the
// document will do.
bool ReadEnableIconTooltip(IXMLDOMNode* node);
