#pragma once

#include "graph/EdgeList.h"
#include "graph/EdgeLists.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Index of a vertex in the graph's vertex array; all bits set means "no vertex".
using VERTEX_ID = std::uint32_t;
constexpr VERTEX_ID kNoVertex = static_cast<VERTEX_ID>(-1);

// Edge indices in the adjacency lists are 32-bit, and every edge is stored twice, so a
// graph holds at most this many edges.
constexpr std::uint32_t kMaxEdges = 0x7FFFFFFFu;

struct Vertex {
    VERTEX_ID id = kNoVertex;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    EdgeList inEdges;  // stored edges whose `to` is this vertex
    EdgeList outEdges; // stored edges whose `from` is this vertex
    // Working state of the last shortest-path search.
    bool visited = false;
    std::int32_t previous = -1;
    double distance = -1.0;
};

struct Edge {
    std::int32_t id = -1;
    double weight = 0.0;
    VERTEX_ID from = kNoVertex;
    VERTEX_ID to = kNoVertex;
};

struct SearchSpace;

// The graph keeps every edge twice: the forward copy i at index i and its reverse at
// numEdges + i, so that the adjacency lists describe both directions.
struct Graph {
    std::unique_ptr<Vertex[]> vertices;
    std::unique_ptr<Edge[]> edges;
    std::uint32_t numVertices = 0;
    std::uint32_t numEdges = 0;
    std::vector<VERTEX_ID> path; // last path found, from start to destination
    bool directed = false;       // display only: show the forward copies alone

    // Built from the records above by every building operation: the storage the vertices'
    // edge lists point into, and the search's working arrays. Both go whenever the
    // records they were built from are released.
    EdgeLists lists;
    std::unique_ptr<SearchSpace> search;

    Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph();

    void ResetSearch();
    void FreeVertices();
    void FreeEdges();

    // Reads a file of VERTEX2 and EDGE2 lines; false when it could not be read at all
    // (or is too large to hold), in which case the graph is unchanged.
    bool Load(const std::string& path);
    // The same, with a refusal naming the file `shownName`: a file found in the data folder
    // is named as the user knows it.
    bool Load(const std::string& path, const std::string& shownName);
    void Save(const std::string& path) const;
    void Write(std::FILE* stream, bool forwardOnly) const;
    void Generate(std::uint32_t V, std::uint32_t E);
    void FindShortestPath(VERTEX_ID from, VERTEX_ID to);

    // Makes the vertices' lists and the search's arrays describe the records as they now
    // stand. Throws std::bad_alloc, leaving the graph as it was, when memory runs out.
    void ListEdges(ListingOrder order);
    // Takes lists and search arrays built for the records as they now stand; cannot fail.
    void AttachLists(EdgeLists&& built, std::unique_ptr<SearchSpace>&& builtSearch);

  private:
    // Releases what the vertices' lists point into, and empties the lists of vertices that
    // stay (`keepVertices`).
    void DropLists(bool keepVertices);
};

// Straight-line distance from point a to point b. Every weight and every length the
// program reports comes from here, so that all of them agree to the last bit.
template <typename A, typename B> double Distance(const A& a, const B& b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The weight of every edge: the distance between its end points.
inline double EdgeLength(const Vertex& a, const Vertex& b) {
    return Distance(a, b);
}
