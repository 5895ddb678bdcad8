#pragma once
// The English texts the simulated business object answers by key.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace demo {

class TextCatalog {
public:
    static const TextCatalog& English();

    // The text of key; nothing when the catalog does not know it.
    std::optional<std::wstring> Find(std::wstring_view key) const;

    // The key the DTM information document names the DTM by.
    static constexpr std::wstring_view kDtmNameKey = L"DTM_NAME";

private:
    TextCatalog();

    std::map<std::wstring, std::wstring, std::less<>> texts_;
};

}  // namespace demo
