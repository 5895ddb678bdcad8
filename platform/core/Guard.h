#pragma once
// Exceptions stop at the system's edges: window procedures, hooks and COM methods run their bodies through
// the guards here, and a failure that is dropped on purpose is dropped through DropErrors, so that a
// search finds every such place.

#include <exception>
#include <utility>

namespace platform {

// Called from inside a catch block at an edge where nobody can be told of the failure.
void NoteDroppedException() noexcept;

// Number of exceptions dropped at the edges since the process started; tests read it.
long DroppedExceptionCount() noexcept;

// Runs body and drops any exception it raises. Use where a failure must not stop what follows.
template <class Body>
bool DropErrors(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        NoteDroppedException();
        return false;
    }
}

}  // namespace platform
