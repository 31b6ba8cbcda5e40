#pragma once

#include "graph/Graph.h"
#include "tests/support/BuildGraph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct Connection {
    VERTEX_ID from = kNoVertex;
    VERTEX_ID to = kNoVertex;
};

// Makes `graph` hold these vertices and edges as loading a file of these vertex and edge
// lines would: forward edges in the given order, each reverse at numEdges + i,
// straight-line weights, and the edge lists filled in ascending edge index order.
inline void MakeGraph(Graph& graph, const std::vector<Point>& points,
                      const std::vector<Connection>& connections) {
    BuildGraph(graph, points, connections);
}

// What Graph::FindShortestPath prints for this search.
inline std::string FindPathOutput(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    testing::internal::CaptureStdout();
    graph.FindShortestPath(from, to);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
