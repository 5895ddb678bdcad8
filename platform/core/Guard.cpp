/*
 * Counts dropped exceptions in one atomic counter, so that threads reporting together lose none.
 */
#include "platform/core/Guard.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<long> droppedExceptions{0};
}

void NoteDroppedException() noexcept {
    ++droppedExceptions;
}

long DroppedExceptionCount() noexcept {
    return droppedExceptions.load();
}

}  // namespace platform
