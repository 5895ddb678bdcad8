/*
 * Turns a document or text into a spoilt copy with a description of what was done. A light scan of
 * the raw text records the offsets of tags, attributes and elements, and one randomly chosen edit
 * is then made at such offsets; no XML tree is built and written out again, so the result may be
 * broken at any character. The choices come from the caller's generator through Below, so the
 * number and order of draws decide which mutation a seed gives. A document without elements is
 * handled as plain text.
 */
#include "tests/safety/DocumentMutator.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <optional>
#include <vector>

namespace safety {

namespace {

// Long enough to outgrow any fixed buffer and any window's text limit.
constexpr std::size_t kHugeLength = 70000;
constexpr int kMostCopies = 40;
constexpr int kLeastNesting = 200;
constexpr int kMostNesting = 3000;
constexpr std::size_t kShownLength = 60;

// Defined ahead of kNotXml and kTexts, which copy it: such objects in one source file are
// initialised from top to bottom, and moved below them it would not yet exist when copied.
const std::wstring kHuge(kHugeLength, L'W');

// Values an attribute gets instead of its own: what a number reader must refuse or clamp, and numbers
// across each type's range, which readers take and arithmetic must survive.
constexpr std::array<std::wstring_view, 36> kValues = {
    L"",
    L"2147483648",
    L"4294967296",
    L"-2147483649",
    L"99999999999999999999999",
    L"1e308",
    L"-1e308",
    L"1e309",
    L"-1",
    L"-0",
    L"0",
    L"abc",
    L"12abc",
    L" 7",
    L"0x1F",
    L"NaN",
    L"1.5",
    L"65535",
    L"65536",
    L"-2147483648",
    L"%s%s%n",
    L"##",
    L"1",
    L"2",
    L"32767",
    L"32768",
    L"16777216",
    L"200000000",
    L"1073741824",
    L"2147483647",
    L"4294967295",
    L"5e-324",
    L"-32768",
    L"-65536",
    L"-16777216",
    L"-1073741824",
};

// Markup characters, written as references so that the document stays well formed.
constexpr std::array<std::wstring_view, 4> kEscaped = {
    L"&apos;&quot;",
    L"]]&gt;&amp;",
    L"&lt;Entry/&gt;",
    L"&amp;amp;&#x27;&#39;",
};
// The same, raw: the document is no longer well formed.
constexpr std::array<std::wstring_view, 5> kRaw = {L"'", L"\"", L"]]>", L"&", L"<"};

constexpr std::array<std::wstring_view, 6> kRoots = {
    L"ViewData", L"UILayoutDescription", L"ViewDescription", L"DTMInfo", L"progress", L"x",
};

// The length of 12 keeps the null inside the tag, its tenth character; built from the literal
// alone, the string would stop after <ViewData.
const std::array<std::wstring, 10> kNotXml = {
    L"",
    L"not a document",
    L"<",
    L"<<>>",
    L"<?xml version='1.0'?>",
    L"<a>",
    L"</ViewData>",
    std::wstring(L"\x01\x02\xFFFE", 3),
    std::wstring(L"<ViewData\0/>", 12),
    kHuge,
};

const std::array<std::wstring, 12> kTexts = {
    L"",         kHuge,         L"%s%s%s%s%n%n", L"%d %x %p %S",
    L"'\"]]>&<", L"##UNKNOWN",  L"\xD800",       std::wstring(L"a\0b", 3),
    L"-1",       L"2147483648", L"1e308",        L"\r\n\t",
};

// Offsets into the scanned text, not copies, so an edit in front of them makes them wrong. In <a
// b='12'> the attribute has begin 2, valueBegin 6, valueEnd 8 and end 9.
struct Attribute {
    std::size_t begin = 0;  // the blank before the name
    std::size_t end = 0;    // after the closing quote
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

struct Tag {
    std::size_t begin = 0;
    std::size_t end = 0;  // after '>'
    std::size_t nameEnd = 0;
    bool closing = false;
    bool empty = false;
    std::vector<Attribute> attributes;
};

// An element reaches from its start tag through its end tag. Until an end tag is met, end is that
// of the start tag, which is also final for an empty or unclosed element.
struct Element {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    // The name of its end tag, when it has one.
    std::optional<std::size_t> closeNameBegin;
    // Index into Structure::elements, -1 at the top level; an index survives the vector's growth,
    // a pointer would not.
    int parent = -1;
};

bool IsNameCharacter(wchar_t c) {
    return std::iswalnum(c) != 0 || c == L'_' || c == L'-' || c == L':' || c == L'.';
}

// The tag that starts at begin ('<'), or nothing when the text there is no tag.
std::optional<Tag> ReadTag(std::wstring_view text, std::size_t begin) {
    Tag tag;
    tag.begin = begin;
    std::size_t at = begin + 1;
    if (at < text.size() && text[at] == L'/') {
        tag.closing = true;
        ++at;
    }
    // Declarations, comments and CDATA openings stop here, as ? and ! are no name characters. The
    // caller then looks for the next <, so a tag written inside a comment is read like any other.
    if (at >= text.size() || !IsNameCharacter(text[at])) {
        return std::nullopt;
    }
    while (at < text.size() && IsNameCharacter(text[at])) {
        ++at;
    }
    tag.nameEnd = at;
    // A > inside a quoted value does not end the tag, because the attribute branch jumps from the
    // opening quote to the closing one.
    while (at < text.size() && text[at] != L'>') {
        const wchar_t c = text[at];
        if (c == L'/') {
            tag.empty = true;
            ++at;
        } else if (IsNameCharacter(c)) {
            Attribute attribute;
            attribute.begin = at;
            while (at < text.size() && text[at] != L'=') {
                ++at;
            }
            // The quote must follow the = at once: with b= '1' the whole tag is given up, and Read
            // goes on behind its <.
            if (at + 1 >= text.size() || (text[at + 1] != L'\'' && text[at + 1] != L'"')) {
                return std::nullopt;
            }
            const wchar_t quote = text[at + 1];
            attribute.valueBegin = at + 2;
            attribute.valueEnd = text.find(quote, attribute.valueBegin);
            if (attribute.valueEnd == std::wstring_view::npos) {
                return std::nullopt;
            }
            at = attribute.valueEnd + 1;
            attribute.end = at;
            // Take the blank before the name with it, so that dropping leaves the tag readable.
            if (attribute.begin > 0 && text[attribute.begin - 1] == L' ') {
                --attribute.begin;
            }
            tag.attributes.push_back(attribute);
        } else {
            ++at;
        }
    }
    if (at >= text.size()) {
        return std::nullopt;
    }
    tag.end = at + 1;
    return tag;
}

struct Structure {
    std::vector<Tag> tags;
    std::vector<Element> elements;
};

// Pairs tags with a stack of open elements: an end tag closes the innermost open one whatever its
// name, and one without a partner is kept as a tag only. For <a><b/></a> the result is three tags
// and two elements, a from 0 to 11 and b from 3 to 7 with parent 0.
Structure Read(std::wstring_view text) {
    Structure structure;
    std::vector<int> open;
    for (std::size_t at = text.find(L'<'); at != std::wstring_view::npos; at = text.find(L'<', at + 1)) {
        const auto tag = ReadTag(text, at);
        if (!tag) {
            continue;
        }
        structure.tags.push_back(*tag);
        if (tag->closing) {
            if (!open.empty()) {
                Element& element = structure.elements[static_cast<std::size_t>(open.back())];
                element.end = tag->end;
                element.closeNameBegin = tag->begin + 2;
                open.pop_back();
            }
        } else {
            Element element;
            element.begin = tag->begin;
            element.end = tag->end;
            element.nameBegin = tag->begin + 1;
            element.nameEnd = tag->nameEnd;
            element.parent = open.empty() ? -1 : open.back();
            structure.elements.push_back(element);
            if (!tag->empty) {
                open.push_back(static_cast<int>(structure.elements.size() - 1));
            }
        }
        // Back onto the >, as the loop searches from one character further on.
        at = tag->end - 1;
    }
    return structure;
}

// Kept short and on one line for messages: control characters become ?, and kHuge shows as 60
// letters followed by its length of 70000.
std::wstring Shown(std::wstring_view text) {
    std::wstring shown(text.substr(0, kShownLength));
    std::replace_if(
        shown.begin(), shown.end(), [](wchar_t c) { return c < L' '; }, L'?');
    return text.size() > kShownLength ? shown + L"... (" + std::to_wstring(text.size()) + L" characters)"
                                      : shown;
}

std::wstring Name(std::wstring_view text, const Element& element) {
    return std::wstring(text.substr(element.nameBegin, element.nameEnd - element.nameBegin));
}

}  // namespace

// Gives a number from 0 to bound - 1. A bound of 0 or 1 gives 0 without drawing from the
// generator, which keeps an empty range from the distribution. A draw added anywhere changes the
// mutations that follow for the same seed.
int DocumentMutator::Below(int bound) {
    return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

std::wstring DocumentMutator::AttributeValue(std::wstring& kind) {
    if (Below(4) == 0) {
        kind = L"huge";
        return kHuge;
    }
    const std::wstring_view value = kValues[static_cast<std::size_t>(Below(kValues.size()))];
    kind = L"'" + std::wstring(value) + L"'";
    return std::wstring(value);
}

Mutation DocumentMutator::MutateText(std::wstring_view text) {
    const std::wstring& replacement = kTexts[static_cast<std::size_t>(Below(kTexts.size()))];
    // One in three inserts, the rest replace. The draw comes before the test for an empty text, so
    // it is made either way. The position lies before some character, never at the end: abc is
    // split at 0, 1 or 2.
    if (Below(3) == 0 && !text.empty()) {
        const auto at = static_cast<std::size_t>(Below(static_cast<int>(text.size())));
        return {std::wstring(text.substr(0, at)) + replacement + std::wstring(text.substr(at)),
                L"text with " + Shown(replacement) + L" inserted at " + std::to_wstring(at)};
    }
    return {replacement, L"text replaced by '" + Shown(replacement) + L"'"};
}

Mutation DocumentMutator::MutateDocument(std::wstring_view document) {
    const Structure structure = Read(document);
    if (structure.elements.empty()) {
        return MutateText(document);
    }
    std::wstring text(document);
    const auto& elements = structure.elements;
    const Element& element = elements[static_cast<std::size_t>(Below(static_cast<int>(elements.size())))];
    const std::wstring name = Name(document, element);
    std::vector<const Attribute*> attributes;
    for (const Tag& tag : structure.tags) {
        for (const Attribute& attribute : tag.attributes) {
            attributes.push_back(&attribute);
        }
    }
    // Drawn from the whole document, independently of element, and null when no tag has an
    // attribute; the cases that cannot do without one then leave the switch for the cut at the
    // end.
    const Attribute* attribute =
        attributes.empty() ? nullptr
                           : attributes[static_cast<std::size_t>(Below(static_cast<int>(attributes.size())))];
    // Reads from document and not from text, so it still gives the right name after the edit. In
    // <a b='12'> it takes valueBegin - 2 = 4 as the place of the = and copies the one character
    // from 3.
    const auto attributeName = [&] {
        const std::size_t begin =
            document[attribute->begin] == L' ' ? attribute->begin + 1 : attribute->begin;
        return std::wstring(document.substr(begin, attribute->valueBegin - 2 - begin));
    };

    constexpr int kKinds = 13;
    switch (Below(kKinds)) {
        case 0: {
            const auto at = static_cast<std::size_t>(Below(static_cast<int>(document.size())));
            return {text.substr(0, at), L"cut short after " + std::to_wstring(at) + L" characters"};
        }
        case 1:
            if (attribute != nullptr) {
                const std::wstring attributeText = attributeName();
                text.erase(attribute->begin, attribute->end - attribute->begin);
                return {text, L"attribute " + attributeText + L" dropped"};
            }
            break;
        // Two labels share this case, so setting a value comes up in 2 of 13 draws, twice as often
        // as another kind.
        case 2:
        case 3:
            if (attribute != nullptr) {
                std::wstring kind;
                const std::wstring value = AttributeValue(kind);
                text.replace(attribute->valueBegin, attribute->valueEnd - attribute->valueBegin, value);
                return {text, L"attribute " + attributeName() + L" set to " + kind};
            }
            break;
        case 4:
            if (attribute != nullptr) {
                const std::wstring_view marks = kEscaped[static_cast<std::size_t>(Below(kEscaped.size()))];
                text.insert(attribute->valueEnd, marks);
                return {text, L"attribute " + attributeName() + L" ends with " + std::wstring(marks)};
            }
            break;
        case 5: {
            // Raw markup in a tag's name or in an attribute: no longer well formed.
            const std::wstring_view mark = kRaw[static_cast<std::size_t>(Below(kRaw.size()))];
            const std::size_t at =
                attribute != nullptr && Below(2) == 0 ? attribute->valueBegin : element.nameEnd;
            text.insert(at, mark);
            return {text, L"raw " + std::wstring(mark) + L" inserted in " + name};
        }
        case 6: {
            // Character data between the tags, escaped or in a section of its own.
            const std::array<std::wstring, 4> contents = {
                L"&apos;&quot;&amp;&lt;&gt;", L"<![CDATA[]]]]><![CDATA[>&']]>", kHuge, L"text & more"};
            const std::wstring& content =
                contents[static_cast<std::size_t>(Below(static_cast<int>(contents.size())))];
            const Tag& tag =
                structure.tags[static_cast<std::size_t>(Below(static_cast<int>(structure.tags.size())))];
            text.insert(tag.end, content);
            return {text, L"text '" + Shown(content) + L"' after a tag of " + name};
        }
        case 7:
            // Top-level elements are left alone here and in the next two cases. Two times in three
            // a single copy is added, otherwise 1 to 40; the original stays, so 3 copies leave
            // four in a row.
            if (element.parent >= 0) {
                const int copies = Below(3) == 0 ? 1 + Below(kMostCopies) : 1;
                const std::wstring span = text.substr(element.begin, element.end - element.begin);
                std::wstring repeated;
                for (int copy = 0; copy < copies; ++copy) {
                    repeated += span;
                }
                text.insert(element.end, repeated);
                return {text, L"element " + name + L" duplicated " + std::to_wstring(copies) + L" times"};
            }
            break;
        case 8:
            if (element.parent >= 0) {
                text.erase(element.begin, element.end - element.begin);
                return {text, L"element " + name + L" dropped"};
            }
            break;
        case 9: {
            // Two siblings change places.
            std::vector<const Element*> siblings;
            for (const Element& other : elements) {
                if (other.parent == element.parent && &other != &element && element.parent >= 0) {
                    siblings.push_back(&other);
                }
            }
            if (!siblings.empty()) {
                const Element* other =
                    siblings[static_cast<std::size_t>(Below(static_cast<int>(siblings.size())))];
                const Element* first = other->begin < element.begin ? other : &element;
                const Element* second = first == other ? &element : other;
                const std::wstring firstText = text.substr(first->begin, first->end - first->begin);
                const std::wstring secondText = text.substr(second->begin, second->end - second->begin);
                // The later one is replaced first, so that the earlier one's offsets still fit.
                // With siblings at 10 to 14 and 20 to 30, replacing the first with 10 characters
                // would move the second to 26.
                text.replace(second->begin, second->end - second->begin, firstText);
                text.replace(first->begin, first->end - first->begin, secondText);
                return {text, L"elements " + Name(document, *first) + L" and " + Name(document, *second) +
                                  L" swapped"};
            }
            break;
        }
        case 10: {
            const Element& root = elements.front();
            const std::wstring_view other = kRoots[static_cast<std::size_t>(Below(kRoots.size()))];
            // The end tag lies behind the start tag and is changed first for the same reason: a
            // new name of another length would shift it.
            if (root.closeNameBegin) {
                text.replace(*root.closeNameBegin, root.nameEnd - root.nameBegin, other);
            }
            text.replace(root.nameBegin, root.nameEnd - root.nameBegin, other);
            return {text, L"root " + Name(document, root) + L" renamed " + std::wstring(other)};
        }
        case 11: {
            const std::wstring& other = kNotXml[static_cast<std::size_t>(Below(kNotXml.size()))];
            return {other, L"no XML: '" + Shown(other) + L"'"};
        }
        case 12: {
            // The element wrapped in many levels of itself: recursion over the tree must not run out.
            const int depth = kLeastNesting + Below(kMostNesting - kLeastNesting);
            std::wstring open;
            std::wstring close;
            for (int level = 0; level < depth; ++level) {
                open += L"<" + name + L">";
                close += L"</" + name + L">";
            }
            // The end tags go in first, since inserting the start tags moves element.end. The
            // depth runs from 200 to 2999, as Below leaves out its bound.
            text.insert(element.end, close);
            text.insert(element.begin, open);
            return {text, L"element " + name + L" nested " + std::to_wstring(depth) + L" deep"};
        }
        default: break;
    }
    // Reached when the chosen kind found nothing to work on, such as a swap without siblings, so
    // that the document is still cut.
    const auto at = static_cast<std::size_t>(Below(static_cast<int>(document.size())));
    return {text.substr(0, at), L"cut short after " + std::to_wstring(at) + L" characters"};
}

}  // namespace safety
