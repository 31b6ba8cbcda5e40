#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

// Runs `here` on the calling thread and `there` on a second thread at the same time, and
// returns once both have finished. An exception thrown by either (std::bad_alloc, say) is
// rethrown here, the calling thread's first, so the caller reports it as if one thread had
// done all the work. When no thread can be started (no room for its stack or its state),
// both run here, one after the other.
template <typename Here, typename There> void RunOnBothCores(Here&& here, There&& there) {
    std::exception_ptr thereError;
    std::thread second;
    try {
        second = std::thread([&] {
            try {
                there();
            } catch (...) {
                thereError = std::current_exception();
            }
        });
    } catch (...) {
        // std::system_error when the system refuses a thread, std::bad_alloc when its
        // state cannot be allocated: either way no thread was started.
        here();
        there();
        return;
    }
    std::exception_ptr hereError;
    try {
        here();
    } catch (...) {
        hereError = std::current_exception();
    }
    second.join();
    if (hereError) {
        std::rethrow_exception(hereError);
    }
    if (thereError) {
        std::rethrow_exception(thereError);
    }
}

// Nothing to keep between items of ShareOut.
struct Nothing {};

// Runs work(scratch, item) for the items 0 .. count - 1, shared out between both cores as
// they come free. Each core has a Scratch of its own for the items it takes.
template <typename Scratch, typename Work> void ShareOut(std::uint64_t count, Work&& work) {
    std::atomic<std::uint64_t> next{0};
    auto take = [&] {
        Scratch scratch;
        for (std::uint64_t item = next++; item < count; item = next++) {
            work(scratch, item);
        }
    };
    RunOnBothCores(take, take);
}

// Runs work(item) for the items 0 .. count - 1, shared out between both cores as they come
// free, and finish(item) for each item in order, as soon as it and every item before it are
// done: on the calling thread between the items it works on, and at the end. The other core
// works on meanwhile, so work that runs ahead waits only for its turn to be finished. Once
// finish returns false, no later item is finished, and the call returns false.
template <typename Work, typename Finish>
bool ShareOutInOrder(std::uint64_t count, Work&& work, Finish&& finish) {
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[count]());
    std::atomic<std::uint64_t> next{0};
    std::uint64_t finished = 0; // items before this one are finished
    bool stopped = false;
    auto finishDone = [&] {
        for (; finished < count && !stopped && done[finished].load(); ++finished) {
            stopped = !finish(finished);
        }
    };
    auto take = [&](bool finishing) {
        for (std::uint64_t item = next++; item < count; item = next++) {
            work(item);
            done[item] = true;
            if (finishing) {
                finishDone();
            }
        }
    };
    RunOnBothCores([&] { take(true); }, [&] { take(false); });
    finishDone();
    return !stopped;
}

// Long runs of items are shared out in blocks of this many.
constexpr std::uint32_t kBlockItems = 1 << 16;

inline std::uint64_t BlockCount(std::uint64_t items) {
    return (items + kBlockItems - 1) / kBlockItems;
}
inline std::uint32_t BlockBegin(std::uint64_t block) {
    return static_cast<std::uint32_t>(block * kBlockItems);
}
inline std::uint32_t BlockEnd(std::uint64_t block, std::uint32_t items) {
    std::uint64_t end = (block + 1) * kBlockItems;
    return end < items ? static_cast<std::uint32_t>(end) : items;
}
