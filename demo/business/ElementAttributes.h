#pragma once
// Reads the attributes of the one-element requests the user interface sends: view descriptions and
// monitoring switches ("<ViewDescription blockIndex='1' deviceIndex ='0' ... />").

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace demo {

class ElementAttributes {
public:
    // The attributes of text when it is a single empty element of that name; nothing otherwise.
    static std::optional<ElementAttributes> Parse(std::wstring_view text, std::wstring_view elementName);

    std::optional<std::wstring> Find(std::wstring_view name) const;
    // The attribute as a signed decimal number; nothing when absent or not wholly a number.
    std::optional<long> Number(std::wstring_view name) const;

private:
    std::map<std::wstring, std::wstring, std::less<>> values_;
};

}  // namespace demo
