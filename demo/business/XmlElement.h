#pragma once
// Writes the small documents the business object answers: one element with attributes and child elements.

#include <string>
#include <string_view>
#include <vector>

namespace demo {

class XmlElement {
public:
    explicit XmlElement(std::wstring name) : name_(std::move(name)) {}

    XmlElement& Attribute(std::wstring_view name, std::wstring_view value);
    XmlElement& Attribute(std::wstring_view name, long value);
    XmlElement& Attribute(std::wstring_view name, unsigned long value);
    XmlElement& Attribute(std::wstring_view name, unsigned value) {
        return Attribute(name, static_cast<unsigned long>(value));
    }
    XmlElement& Attribute(std::wstring_view name, int value) {
        return Attribute(name, static_cast<long>(value));
    }
    // Shortest round-trip decimal form, with a point whatever the locale.
    XmlElement& Attribute(std::wstring_view name, double value);
    XmlElement& Child(XmlElement child);

    std::wstring Text() const;

private:
    void AppendTo(std::wstring& out) const;

    std::wstring name_;
    std::vector<std::pair<std::wstring, std::wstring>> attributes_;
    std::vector<XmlElement> children_;
};

// The text with the characters that XML reserves in attribute values replaced by references.
std::wstring EscapeXml(std::wstring_view text);

}  // namespace demo
