/*
 * Each block carries its size in front of the caller's bytes, and three atomics keep the running
 * counts. The forms of operator new reach Take, which adds to held and raises peak. The forms of
 * operator delete reach Give, which steps back to the stored size, subtracts it and frees the
 * block. Mark lowers peak to what is held at that moment, so PeakSinceMark gives the growth beyond
 * it.
 */
#include "benchmarks/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {

// Each block starts with its size, kept in front of what the caller gets, aligned as malloc aligns.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> mark{0};

void* Take(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = held.fetch_add(size) + size;
    std::size_t highest = peak.load();
    // A failed exchange reloads highest, so the loop ends once this total is stored or another
    // thread has stored one at least as large.
    while (now > highest && !peak.compare_exchange_weak(highest, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void Give(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    held.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

void Allocations::Mark() noexcept {
    mark = held.load();
    peak = mark.load();
}

std::size_t Allocations::PeakSinceMark() noexcept {
    return peak.load() - mark.load();
}

}  // namespace bench

void* operator new(std::size_t size) {
    return bench::Take(size);
}
void* operator new[](std::size_t size) {
    return bench::Take(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::Take(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* pointer) noexcept {
    bench::Give(pointer);
}
void operator delete[](void* pointer) noexcept {
    bench::Give(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    bench::Give(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    bench::Give(pointer);
}
