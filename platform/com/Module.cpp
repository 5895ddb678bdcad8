#include "platform/com/Module.h"

#include <atomic>

namespace com {

namespace {
// COM may ask DllCanUnloadNow from another thread than the apartment's.
std::atomic<long> lockCount{0};
}  // namespace

void Module::Lock() noexcept {
    ++lockCount;
}
void Module::Unlock() noexcept {
    --lockCount;
}
long Module::LockCount() noexcept {
    return lockCount.load();
}

}  // namespace com
