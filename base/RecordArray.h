#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Storage for `count` records that are not constructed yet. A large array is filled by
// several threads at once: left unwritten, its memory is first touched by the threads that
// fill it, and no record is written twice. Each record must be constructed (placement new,
// or std::uninitialized_fill for the ones nothing fills) before it is read. The records'
// destructor does nothing, so the array is released like any array of them, by delete[],
// which then only returns the storage. Throws std::bad_alloc.
template <typename Record> std::unique_ptr<Record[]> AllocateRecords(std::size_t count) {
    static_assert(std::is_trivially_destructible_v<Record>,
                  "delete[] must have nothing to do but return the storage");
    return std::unique_ptr<Record[]>(
        static_cast<Record*>(::operator new[](count * sizeof(Record))));
}

// An allocator for vectors of such records: a resize leaves the records it adds unwritten
// (default-initialised), so that the threads that fill them touch their memory first, and
// once. Records given a value (push_back, emplace_back) are constructed as usual.
template <typename Record> struct UnwrittenAllocator : std::allocator<Record> {
    template <typename Other> struct rebind { using other = UnwrittenAllocator<Other>; };
    UnwrittenAllocator() = default;
    template <typename Other> UnwrittenAllocator(const UnwrittenAllocator<Other>&) noexcept {}

    template <typename Object> void construct(Object* place) noexcept {
        ::new (static_cast<void*>(place)) Object;
    }
    template <typename Object, typename... Values>
    void construct(Object* place, Values&&... values) {
        ::new (static_cast<void*>(place)) Object(std::forward<Values>(values)...);
    }
};
