#pragma once
// Bounds each step of a seeded run and names it when the process ends badly: a step that does not return
// in time, or a fault that nothing handles (an access violation, a trap of the undefined-behaviour checks,
// a stack overflow), prints the seed and the step to the error stream and ends the process with failure.
// One at a time per process.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "platform/win/Handles.h"

namespace safety {

class StepWatch {
public:
    StepWatch(std::uint32_t seed, DWORD boundMs);
    ~StepWatch();
    StepWatch(const StepWatch&) = delete;
    StepWatch& operator=(const StepWatch&) = delete;

    // The step now running, with what it is given; the bound starts again.
    void Begin(std::wstring_view step);
    // Adds to the running step's description what was found out while it ran (the spoilt answers).
    void Add(std::wstring_view detail);
    // No step runs; nothing is bounded.
    void End();

    // The text a failure message starts with: how to repeat the run.
    std::string Repeat() const;

private:
    void Watch();

    std::uint32_t seed_;
    DWORD boundMs_;
    win::UniqueKernelHandle changed_;
    win::UniqueKernelHandle stop_;
    std::thread watcher_;
    void* previousVectored_ = nullptr;
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_ = nullptr;
};

}  // namespace safety
