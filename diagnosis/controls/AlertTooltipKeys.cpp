#include "diagnosis/controls/AlertTooltipKeys.h"

#include "framework/controls/ElementReader.h"
#include "platform/core/Module.h"

namespace {

constexpr int kSmallIconSize = 16;
constexpr const wchar_t* kKeyAttributes[] = {
    L"tooltipKeyForPreLowAlert",
    L"tooltipKeyForLowAlert",
    L"tooltipKeyForPreHighAlert",
    L"tooltipKeyForHighAlert",
};

}  // namespace

AlertTooltipKeys ReadAlertTooltipKeys(const ElementReader& reader) {
    AlertTooltipKeys keys;
    for (std::size_t key = 0; key < keys.size(); ++key) {
        keys[key] = reader.Text(kKeyAttributes[key]);
    }
    return keys;
}

HICON LoadSmallModuleIcon(int id) {
    return platform::LoadModuleIcon(id, kSmallIconSize);
}
