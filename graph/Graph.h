#pragma once

#include "graph/EdgeList.h"
#include "graph/GraphIndex.h"
#include "graph/GraphTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

// The graph keeps every edge twice: the forward copy i at index i and its reverse at
// numEdges + i, so that the adjacency lists describe both directions.
struct Graph {
    std::unique_ptr<Vertex[]> vertices;
    std::unique_ptr<Edge[]> edges;
    std::uint32_t numVertices = 0;
    std::uint32_t numEdges = 0;
    std::vector<VERTEX_ID> path; // last path found, from start to destination
    bool directed = false;       // display only: show the forward copies alone

    // Built from the records above by every building operation (graph/GraphBuild.h): the
    // storage the vertices' edge lists point into, and the packed positions. It goes
    // whenever the records it was built from are released.
    GraphIndex index;

    Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph();

    void ResetSearch();
    void FreeVertices();
    void FreeEdges();

    // Reads a file of VERTEX2 and EDGE2 lines; false when it could not be read at all
    // (or is too large to hold), in which case the graph is unchanged. A refusal names the
    // file `shownName`: a file found in the data folder is named as the user knows it.
    bool Load(const std::string& path, const std::string& shownName);
    // Reads a graph in another format (graph/ImportFormats.h), chosen by the extension of
    // `path` in any case, and replaces this one with it as Load does: only once the whole
    // file is read, and never past the memory left. Prints each problem of a file that
    // cannot be imported; false then, and the graph is unchanged.
    bool Import(const std::string& path);
    void Save(const std::string& path) const;
    void Write(std::FILE* stream, bool forwardOnly) const;
    void Generate(std::uint32_t V, std::uint32_t E);
    void FindShortestPath(VERTEX_ID from, VERTEX_ID to);

    // Takes an index built for the records as they now stand and points the vertices'
    // lists into it; cannot fail.
    void AttachIndex(GraphIndex&& built);

  private:
    // Releases what the vertices' lists point into, and empties the lists of vertices that
    // stay (`keepVertices`).
    void DropIndex(bool keepVertices);
};
