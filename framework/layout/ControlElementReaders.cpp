/*
 * Reads the attributes and child elements that configure a control, many of them with a default
 * for when they are missing. Lenient reads ids, positions, bit values and image settings; Strict
 * reads overwritten sizes, label lines, string length and group type, where text that is no number
 * raises an error. Apart from the counter behind ReadControlId, nothing is kept between calls.
 */
#include "framework/layout/ControlElementReaders.h"

#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"

namespace {

// Shared by the whole process and never reset, so automatic ids keep rising from one layout to the
// next.
int nextAutoControlId = kFirstAutoControlId;

// The text that a path below the element selects first, or fallback.
std::wstring Select(const ElementReader& element, const wchar_t* path, const wchar_t* fallback) {
    return GetXPathValue(element.Element(), path, fallback);
}

// The text "-1" reads as 4294967295 and the cast makes it -1 again, which the default of
// ReadActionId relies on.
int Lenient(const std::wstring& text) {
    // A leading minus wraps, as the C library's reader does; taken as a signed 32-bit number.
    return static_cast<int>(ParseULongLenient(text));
}

int Strict(const std::wstring& text) {
    return static_cast<int>(ParseLong(text, 10));
}

}  // namespace

std::optional<std::wstring> ElementName(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    com::ThrowIfFailed(node->get_nodeType(&type));
    // Nodes that are not elements have names too, such as #text, so the type has to be checked
    // first.
    if (type != NODE_ELEMENT) {
        return std::nullopt;
    }
    com::Bstr name;
    com::ThrowIfFailed(node->get_nodeName(name.Out()));
    return name.Str();
}

bool ReadEnabled(const ElementReader& element) {
    // Only "1" or a missing attribute enables; "true" counts as disabled.
    return element.Text(L"enabled", L"1") == L"1";
}

int ReadControlId(const ElementReader& element) {
    const int id = Lenient(element.Text(L"controlId", L"0"));
    // An explicit 0 is treated like a missing id and draws the next automatic one.
    return id != 0 ? id : nextAutoControlId++;
}

std::wstring ReadLabel(const ElementReader& element) {
    return element.Text(L"label");
}

std::wstring ReadUnit(const ElementReader& element) {
    return element.Text(L"unit");
}

std::wstring ReadTag(const ElementReader& element) {
    return element.Text(L"tag");
}

POINT ReadLocation(const ElementReader& element) {
    // The two coordinates are selected separately, at any depth below the element. If a first
    // Location has just y 5 and a second has x 3, the result is (3, 5).
    return POINT{Lenient(Select(element, L".//Location/@x", L"0")),
                 Lenient(Select(element, L".//Location/@y", L"0"))};
}

CChoiceCollection ReadChoices(const ElementReader& element) {
    return CChoiceCollection::FromElement(element.Element());
}

std::vector<CBitEntry> ReadBits(const ElementReader& element) {
    std::vector<CBitEntry> bits;
    for (const auto& node : element.Descendants(L"Bit")) {
        const ElementReader bit(node.Get());
        bits.emplace_back(bit.Text(L"label"), Lenient(bit.Text(L"value")));
    }
    return bits;
}

CBitEnumeratorList ReadBitEnumerators(const ElementReader& element) {
    CBitEnumeratorList enumerators;
    for (const auto& node : element.Descendants(L"BitEnumerator")) {
        const ElementReader enumerator(node.Get());
        // The value stays unsigned, so a mask of 2147483648 does not turn negative as it would in
        // ReadBits.
        enumerators.emplace_back(enumerator.Text(L"label"), enumerator.Text(L"tooltip"),
                                 static_cast<std::uint32_t>(ParseULongLenient(enumerator.Text(L"value"))));
    }
    return enumerators;
}

std::wstring ReadImagePath(const ElementReader& element) {
    return element.Text(L"imagePath");
}

int ReadResourceId(const ElementReader& element) {
    return Lenient(element.Text(L"resourceId", L"0"));
}

SIZE ReadImageSize(const ElementReader& element) {
    return SIZE{Lenient(element.Text(L"width", L"0")), Lenient(element.Text(L"height", L"0"))};
}

int ReadActionId(const ElementReader& element) {
    return Lenient(element.Text(L"actionId", L"-1"));
}

int ReadControlWidth(const ElementReader& element) {
    // Looks at direct children only. The default of -1 lies below both limits in ApplyControlSize
    // and so means no override.
    return Strict(Select(element, L"./OverwriteSize/@controlWidth", L"-1"));
}

int ReadControlHeight(const ElementReader& element) {
    return Strict(Select(element, L"./OverwriteSize/@controlHeight", L"-1"));
}

int ReadLabelLines(const ElementReader& element) {
    return Strict(Select(element, L"./OverwriteLabelLines/@labelLines", L"1"));
}

int ReadStringLength(const ElementReader& element) {
    return Strict(element.Text(L"stringLength", L"-1"));
}

int ReadGroupType(const ElementReader& element) {
    return Strict(element.Text(L"groupType", L"0"));
}

bool ReadEnableIconTooltip(IXMLDOMNode* node) {
    // The path starts at the document's root, so any node of the document gives the same answer.
    return GetXPathValue(node, L"//ApplicationArea/@enableIconTooltip", L"0") == L"1";
}
