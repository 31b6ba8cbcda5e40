#pragma once

#include <cassert>
#include <cstdint>

// The stored edges listed for one vertex: indices into the graph's edge array, seen
// through a run of the flat lists that the graph owns (graph/EdgeLists.h). Empty until the
// graph's lists are built; it lives as long as those lists.
struct EdgeList {
    const std::uint32_t* data = nullptr;
    std::uint32_t count = 0;

    const std::uint32_t* begin() const { return data; }
    const std::uint32_t* end() const { return data + count; }
    std::uint32_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::uint32_t operator[](std::uint32_t i) const {
        assert(i < count);
        return data[i];
    }
};
