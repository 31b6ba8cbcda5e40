/*
 * Replaces the global operator new and delete so that each allocation passes through Allocate.
 * Allocate first spends one from an allowance, throwing std::bad_alloc once it is zero, then
 * mallocs a block with a header that records the requested size. It adds that size to the live
 * total and raises the peak if needed, and Release reads the header back to subtract it. The
 * counters are atomics, so every thread draws on the same allowance and totals.
 */
#include "tests/memory/AllocationWatch.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// At -1 there is no limit; any other value counts the allocations that may still succeed.
constexpr std::int64_t kUnlimited = -1;
std::atomic<std::int64_t> gAllowed{kUnlimited};
std::atomic<std::uint64_t> gLive{0};
std::atomic<std::uint64_t> gPeak{0};

// Each block carries its size in front, where the alignment of new leaves room.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    std::int64_t allowed = gAllowed.load();
    while (allowed != kUnlimited) {
        if (allowed == 0) {
            throw std::bad_alloc();
        }
        // When the exchange fails, allowed is reloaded with the current value and checked again,
        // so two threads cannot both take the last allowance.
        if (gAllowed.compare_exchange_weak(allowed, allowed - 1)) {
            break;
        }
    }
    // The caller gets a pointer kHeader past the block's start, so it keeps malloc's max_align_t
    // alignment.
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    // The += returns the new total, and the loop raises the peak only while that total is higher,
    // retrying with the reloaded peak if another thread changed it.
    const std::uint64_t live = gLive += size;
    std::uint64_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    // The size comes from the header, so the sized forms below can ignore their size argument.
    gLive -= *static_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

namespace AllocationWatch {

void FailAfter(std::uint64_t allowed) {
    gAllowed = static_cast<std::int64_t>(allowed);
}

void Allow() {
    gAllowed = kUnlimited;
}

std::uint64_t LiveBytes() {
    return gLive;
}

std::uint64_t PeakBytes() {
    return gPeak;
}

void ResetPeak() {
    // After this, PeakBytes counts from what is held now. With 1000 bytes live, allocating 500 and
    // freeing them gives a peak of 1500, which is 500 over the start.
    gPeak = gLive.load();
}

} // namespace AllocationWatch

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Release(pointer);
}
// The forms that return null rather than throw come through here too (a sanitizer's
// run-time brings its own otherwise).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        // A refusal counted by the allowance becomes null here instead of an exception.
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}
