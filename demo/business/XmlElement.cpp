#include "demo/business/XmlElement.h"

#include <charconv>
#include <system_error>

namespace demo {

std::wstring EscapeXml(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        switch (c) {
            case L'&': out += L"&amp;"; break;
            case L'<': out += L"&lt;"; break;
            case L'>': out += L"&gt;"; break;
            case L'"': out += L"&quot;"; break;
            case L'\'': out += L"&apos;"; break;
            // Line breaks survive in attribute values only as references.
            case L'\n': out += L"&#10;"; break;
            case L'\r': out += L"&#13;"; break;
            default: out += c; break;
        }
    }
    return out;
}

XmlElement& XmlElement::Attribute(std::wstring_view name, std::wstring_view value) {
    attributes_.emplace_back(std::wstring(name), std::wstring(value));
    return *this;
}

XmlElement& XmlElement::Attribute(std::wstring_view name, long value) {
    return Attribute(name, std::to_wstring(value));
}

XmlElement& XmlElement::Attribute(std::wstring_view name, unsigned long value) {
    return Attribute(name, std::to_wstring(value));
}

XmlElement& XmlElement::Attribute(std::wstring_view name, double value) {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    const std::string text = error == std::errc() ? std::string(digits, end) : std::string("0");
    return Attribute(name, std::wstring(text.begin(), text.end()));
}

XmlElement& XmlElement::Child(XmlElement child) {
    children_.push_back(std::move(child));
    return *this;
}

std::wstring XmlElement::Text() const {
    std::wstring out;
    AppendTo(out);
    return out;
}

void XmlElement::AppendTo(std::wstring& out) const {
    out += L'<';
    out += name_;
    for (const auto& [name, value] : attributes_) {
        out += L' ';
        out += name;
        out += L"=\"";
        out += EscapeXml(value);
        out += L'"';
    }
    if (children_.empty()) {
        out += L"/>";
        return;
    }
    out += L'>';
    for (const XmlElement& child : children_) {
        child.AppendTo(out);
    }
    out += L"</";
    out += name_;
    out += L'>';
}

}  // namespace demo
