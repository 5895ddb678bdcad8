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
    // The keys the segment pages name for the tooltips of their alert icons.
    static constexpr std::wstring_view kPreLowAlertKey = L"TOOLTIP_PRELOW_ALERT";
    static constexpr std::wstring_view kLowAlertKey = L"TOOLTIP_LOW_ALERT";
    static constexpr std::wstring_view kPreHighAlertKey = L"TOOLTIP_PREHIGH_ALERT";
    static constexpr std::wstring_view kHighAlertKey = L"TOOLTIP_HIGH_ALERT";

private:
    TextCatalog();

    std::map<std::wstring, std::wstring, std::less<>> texts_;
};

}  // namespace demo
