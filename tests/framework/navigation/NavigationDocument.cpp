#include "tests/framework/navigation/NavigationDocument.h"

namespace navigation_testing {

namespace {

void Write(const Entry& entry, std::wstring& out) {
    out += L"<Entry tag=\"" + EscapeAttribute(entry.tag) + L"\" alertStatus=\"" +
           std::to_wstring(entry.alert) + L"\" label=\"" + EscapeAttribute(entry.label) +
           L"\" assignedApplicationViewId=\"" + std::to_wstring(entry.view) + L"\"";
    if (entry.monitored) {
        out += L" Monitored=\"" + EscapeAttribute(*entry.monitored) + L"\"";
    }
    if (entry.children.empty()) {
        out += L"/>";
        return;
    }
    out += L">";
    for (const Entry& child : entry.children) {
        Write(child, out);
    }
    out += L"</Entry>";
}

}  // namespace

std::wstring EscapeAttribute(const std::wstring& value) {
    std::wstring escaped;
    for (const wchar_t c : value) {
        switch (c) {
            case L'&': escaped += L"&amp;"; break;
            case L'<': escaped += L"&lt;"; break;
            case L'"': escaped += L"&quot;"; break;
            default: escaped += c; break;
        }
    }
    return escaped;
}

std::wstring NavigationDocument(const std::vector<Entry>& entries) {
    std::wstring out = L"<UILayoutDescription><NavigationArea>";
    for (const Entry& entry : entries) {
        Write(entry, out);
    }
    return out + L"</NavigationArea></UILayoutDescription>";
}

}  // namespace navigation_testing
