/*
 * Ends the process with a message that names the running step when that step hangs or faults.
 * Begin and Add keep the step's text ready in a static buffer, and Print writes it out. Three
 * paths lead there: the watcher thread's wait times out, the vectored handler sees a fatal code,
 * or the unhandled filter gets an exception that nothing took. Buffer and flag belong to the whole
 * process, so a second watch at the same time would overwrite the first one's step.
 */
#include "tests/safety/StepWatch.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace safety {

namespace {

constexpr UINT kHangExitCode = 0xDEAD0001;
constexpr UINT kFaultExitCode = 0xDEAD0002;
constexpr std::size_t kDescriptionSize = 16384;
constexpr wchar_t kModuleFileName[] = L"QVXR512KDTM_DiagnosisUI.dll";

// What a handler that runs on a broken stack may read: written ahead, under the lock, as narrow text.
std::mutex descriptionLock;
std::array<char, kDescriptionSize> description{};
std::atomic<bool> stepRunning{false};

// Writes from at onwards and leaves at on the terminator, so calls can be chained. The caller
// holds descriptionLock. One place stays reserved for the terminator, so at most 16383 characters
// fit and the rest is cut off; anything outside printable ASCII becomes '?'.
void Append(std::wstring_view text, std::size_t& at) {
    for (const wchar_t c : text) {
        if (at + 1 >= description.size()) {
            break;
        }
        description[at++] = c >= L' ' && c < 0x7F ? static_cast<char>(c) : '?';
    }
    description[at] = '\0';
}

// Uses plain WriteFile and takes no lock: the faulting thread may itself hold descriptionLock and
// would then wait for itself.
void Print(const char* what) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    const std::string_view head(what);
    WriteFile(error, head.data(), static_cast<DWORD>(head.size()), &written, nullptr);
    const std::string_view step(description.data());
    WriteFile(error, step.data(), static_cast<DWORD>(step.size()), &written, nullptr);
    WriteFile(error, "\n", 1, &written, nullptr);
    FlushFileBuffers(error);
}

// A fault in our own code: the control's DLL or the test program.
bool IsOurs(const void* address) {
    HMODULE module = nullptr;
    // Looks the module up by an address inside it, without raising its reference count, so the
    // check does not keep the DLL loaded. An address in no module, such as a jump to a bad
    // pointer, is not ours.
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(address), &module)) {
        return false;
    }
    return module == GetModuleHandleW(nullptr) || module == GetModuleHandleW(kModuleFileName);
}

// Runs before any frame's own handler. Illegal instructions and stack overflows therefore end the
// process wherever they happen, while access violations and integer divisions by zero do so only
// in our modules; elsewhere the search goes on, because that code may handle them itself.
LONG CALLBACK OnFirstChance(EXCEPTION_POINTERS* exception) {
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    const bool fatal = code == EXCEPTION_ILLEGAL_INSTRUCTION || code == EXCEPTION_STACK_OVERFLOW ||
                       ((code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_INT_DIVIDE_BY_ZERO) &&
                        IsOurs(exception->ExceptionRecord->ExceptionAddress));
    if (fatal) {
        char head[96] = {};
        std::snprintf(head, sizeof head, "\nFAULT 0x%08lX at %p in ", static_cast<unsigned long>(code),
                      exception->ExceptionRecord->ExceptionAddress);
        Print(head);
        TerminateProcess(GetCurrentProcess(), kFaultExitCode);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI OnUnhandled(EXCEPTION_POINTERS* exception) {
    char module[MAX_PATH] = "?";
    HMODULE handle = nullptr;
    if (GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(exception->ExceptionRecord->ExceptionAddress), &handle)) {
        GetModuleFileNameA(handle, module, sizeof module);
    }
    char head[MAX_PATH + 96] = {};
    std::snprintf(head, sizeof head, "\nUNHANDLED 0x%08lX at %p (%s) in ",
                  static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                  exception->ExceptionRecord->ExceptionAddress, module);
    Print(head);
    TerminateProcess(GetCurrentProcess(), kFaultExitCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

// The order matters: the description is filled before a handler that prints it can run, and the
// thread starts last, when both events exist. changed_ resets itself after waking one wait; stop_
// stays set.
StepWatch::StepWatch(std::uint32_t seed, DWORD boundMs)
    : seed_(seed),
      boundMs_(boundMs),
      changed_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    Begin(L"setting up");
    previousVectored_ = AddVectoredExceptionHandler(1, OnFirstChance);
    previousFilter_ = SetUnhandledExceptionFilter(OnUnhandled);
    watcher_ = std::thread([this] { Watch(); });
}

// The watcher is joined first, while the events it waits on are still open; then the earlier
// exception handling is put back.
StepWatch::~StepWatch() {
    SetEvent(stop_.Get());
    watcher_.join();
    RemoveVectoredExceptionHandler(previousVectored_);
    SetUnhandledExceptionFilter(previousFilter_);
    End();
}

std::string StepWatch::Repeat() const {
    return "seed " + std::to_string(seed_) + " (repeat with R512K_SAFETY_SEED=" + std::to_string(seed_) + ")";
}

void StepWatch::Begin(std::wstring_view step) {
    {
        const std::lock_guard lock(descriptionLock);
        std::size_t at = 0;
        const std::string repeat = Repeat();
        Append(std::wstring(repeat.begin(), repeat.end()) + L": ", at);
        Append(step, at);
    }
    stepRunning = true;
    // Wakes the watcher, whose next wait starts with the full bound.
    SetEvent(changed_.Get());
}

// Continues at the terminator of the present text. The watcher is not woken, so the step's bound
// keeps running.
void StepWatch::Add(std::wstring_view detail) {
    const std::lock_guard lock(descriptionLock);
    std::size_t at = std::string_view(description.data()).size();
    Append(L"; ", at);
    Append(detail, at);
}

void StepWatch::End() {
    stepRunning = false;
    SetEvent(changed_.Get());
}

void StepWatch::Watch() {
    const std::array<HANDLE, 2> events = {stop_.Get(), changed_.Get()};
    for (;;) {
        const DWORD woken =
            WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, boundMs_);
        // When both events are set, the wait reports the lower index, so stopping wins over a
        // change of step.
        if (woken == WAIT_OBJECT_0) {
            return;
        }
        // A timeout between steps, after End, just starts another wait.
        if (woken == WAIT_TIMEOUT && stepRunning) {
            Print("\nHANG: a step ran longer than its bound in ");
            TerminateProcess(GetCurrentProcess(), kHangExitCode);
        }
    }
}

}  // namespace safety
