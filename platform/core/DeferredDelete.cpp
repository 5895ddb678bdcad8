#include "platform/core/DeferredDelete.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

struct Retired {
    void* object;
    detail::Destroyer destroy;
};

struct ThreadState {
    int depth = 0;
    std::vector<Retired> retired;
};

thread_local ThreadState state;

void FreeRetired() noexcept {
    // Freed in the order they were retired. The depth is 0 here, so what a destructor retires goes at once.
    std::vector<Retired> due;
    due.swap(state.retired);
    for (const Retired& next : due) {
        next.destroy(next.object);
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
        state.retired.push_back({object, destroy});
    } catch (...) {
        // Without memory to defer, freeing now is the lesser harm than leaking a window owner.
        destroy(object);
    }
}

}  // namespace platform
