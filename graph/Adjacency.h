#pragma once

struct Graph;

// The order in which a building operation lists stored edges in its vertices' lists.
enum class ListingOrder {
    // Slot by slot: every forward copy, then every reverse copy (loaded graphs).
    StoredOrder,
    // Pair by pair: forward copy s, then its reverse numEdges + s (generated graphs).
    PairOrder,
};

// Builds every vertex's `outEdges` and `inEdges` anew from the stored edges: each slot
// goes into the list of its `from` and of its `to`, in the given order. Each list is
// allocated once, at its exact size.
void ListEdges(Graph& graph, ListingOrder order);
