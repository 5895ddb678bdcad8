/*
 * Turns nested entries into the XML text of a layout description, optionally decorated with
 * variations that should not change its meaning. Each decoration is a bit in one mask, which the
 * writer checks as it appends to a single output string from front to back. Entries are written
 * recursively, and attribute values are escaped on the way.
 */
#include "tests/framework/navigation/NavigationDocument.h"

#include <utility>

namespace navigation_testing {

namespace {

// Another program's element, with markup-like text that is no markup.
constexpr wchar_t kForeignChild[] = L"<UnknownExtra a=\"1\"><![CDATA[<not markup> & stuff]]></UnknownExtra>";

// Holds the growing text and the decoration mask. Calls must come in document order, since text is
// only ever appended.
class Writer {
public:
    explicit Writer(unsigned decorations) : decorations_(decorations) {}

    bool Has(Decoration decoration) const { return (decorations_ & decoration) != 0; }

    void Comment(const wchar_t* text) {
        if (Has(kComments)) {
            out += L"<!-- " + std::wstring(text) + L" -->";
        }
    }

    // The start of an element that has children: its foreign child comes first, before any entry.
    void OpenWithChildren() {
        if (Has(kForeignChildren)) {
            out += kForeignChild;
        }
    }

    void WriteEntry(const Entry& entry) {
        std::vector<std::pair<std::wstring, std::wstring>> attributes = {
            {L"tag", entry.tag},
            {L"alertStatus", std::to_wstring(entry.alert)},
            {L"label", entry.label},
            {L"assignedApplicationViewId", std::to_wstring(entry.view)}};
        if (entry.monitored) {
            attributes.emplace_back(L"Monitored", *entry.monitored);
        }
        if (Has(kForeignAttributes)) {
            // The foreign attribute goes right behind the tag, and its value looks like a tag
            // attribute, so a reader that searches the text instead of parsing it would be misled.
            attributes.emplace(attributes.begin() + 1, L"vendorHint", L"tag='x'");
        }
        if (Has(kReorderedAttributes)) {
            // The reversed copy is complete before it replaces the vector, so reading from the
            // same vector is fine. The foreign attribute, already inserted, is reversed along with
            // the rest.
            attributes = {attributes.rbegin(), attributes.rend()};
        }
        const wchar_t quote = Has(kSingleQuotes) ? L'\'' : L'"';
        out += L"<Entry";
        for (const auto& [name, value] : attributes) {
            out += Has(kReorderedAttributes) ? L"\r\n\t " : L" ";
            out += name + L"=" + quote + EscapeAttribute(value) + quote;
        }
        // A leaf is closed at once and gets no foreign child, even when that decoration is on.
        if (entry.children.empty()) {
            out += L"/>";
            return;
        }
        out += L">";
        OpenWithChildren();
        for (const Entry& child : entry.children) {
            Comment(L"an entry below");
            WriteEntry(child);
        }
        out += L"</Entry>";
    }

    std::wstring out;

private:
    unsigned decorations_;
};

}  // namespace

// Both kinds of quote are escaped, so the result fits either quoting style. Each character is
// handled once, so the ampersand of an escape already written is not escaped again.
std::wstring EscapeAttribute(const std::wstring& value) {
    std::wstring escaped;
    for (const wchar_t c : value) {
        switch (c) {
            case L'&': escaped += L"&amp;"; break;
            case L'<': escaped += L"&lt;"; break;
            case L'"': escaped += L"&quot;"; break;
            case L'\'': escaped += L"&apos;"; break;
            default: escaped += c; break;
        }
    }
    return escaped;
}

std::wstring NavigationDocument(const std::vector<Entry>& entries, unsigned decorations) {
    Writer writer(decorations);
    // The declaration must be the very first text of an XML document, so it precedes even the
    // leading comment.
    if (writer.Has(kDeclaration)) {
        writer.out += L"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n";
    }
    writer.Comment(L"navigation of the module");
    writer.out += L"<UILayoutDescription>";
    writer.OpenWithChildren();
    writer.out += writer.Has(kForeignAttributes) ? L"<NavigationArea vendorHint=\"1\">" : L"<NavigationArea>";
    writer.OpenWithChildren();
    for (const Entry& entry : entries) {
        writer.Comment(L"a top-level entry");
        writer.WriteEntry(entry);
    }
    writer.Comment(L"the end");
    return writer.out + L"</NavigationArea></UILayoutDescription>";
}

}  // namespace navigation_testing
