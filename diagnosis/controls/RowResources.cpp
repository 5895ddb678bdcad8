/*
 * Loads the icons and the brush in the constructor and hands out one common instance through
 * Shared, which makes a new one when no row holds the last.
 */
#include "diagnosis/controls/RowResources.h"

#include <mutex>

#include "ModuleIconIds.h"
#include "diagnosis/controls/AlertTooltipKeys.h"
#include "diagnosis/controls/CQVXValueControl.h"

RowResources::RowResources()
    : alertIcon_(LoadSmallModuleIcon(IDI_MODULE_ALERT)),
      preAlertIcon_(LoadSmallModuleIcon(IDI_MODULE_PRE_ALERT)),
      readOnlyBrush_(CreateSolidBrush(CQVXValueControl::kReadOnlyBackground)) {}

std::shared_ptr<const RowResources> RowResources::Shared() {
    // Controls of several hosts' threads may share the process.
    static std::mutex mutex;
    static std::weak_ptr<const RowResources> shared;
    const std::lock_guard<std::mutex> lock(mutex);
    // The static pointer is weak, so it does not itself keep the handles alive.
    std::shared_ptr<const RowResources> resources = shared.lock();
    if (resources == nullptr) {
        resources = std::make_shared<const RowResources>();
        shared = resources;
    }
    return resources;
}
