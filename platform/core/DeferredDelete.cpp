#include "platform/core/DeferredDelete.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Retired {
    void* object;
    detail::Destroyer destroy;
};

// Plain values only: a thread-local with a destructor makes the runtime hold a reference to this module
// until the thread ends, so a host could never unload the DLL from its user-interface thread.
struct ThreadState {
    int depth = 0;
    // Made by the first retirement of a dispatch, freed once it is drained.
    std::vector<Retired>* retired = nullptr;
};

thread_local ThreadState state;

void FreeRetired() noexcept {
    // Freed in the order they were retired. The depth is 0 here, so what a destructor retires goes at once.
    while (state.retired != nullptr) {
        const std::unique_ptr<std::vector<Retired>> due(std::exchange(state.retired, nullptr));
        for (const Retired& next : *due) {
            next.destroy(next.object);
        }
    }
}

}  // namespace

DispatchScope::DispatchScope() noexcept {
    ++state.depth;
}

DispatchScope::~DispatchScope() {
    if (--state.depth == 0) {
        FreeRetired();
    }
}

int DispatchScope::Depth() noexcept {
    return state.depth;
}

void detail::Retire(void* object, Destroyer destroy) noexcept {
    if (state.depth == 0) {
        destroy(object);
        return;
    }
    try {
        if (state.retired == nullptr) {
            state.retired = std::make_unique<std::vector<Retired>>().release();
        }
        state.retired->push_back({object, destroy});
    } catch (...) {
        // Without memory to defer, freeing now is the lesser harm than leaking a window owner.
        destroy(object);
    }
}

}  // namespace platform
