// Graphs of a million edges: the chunked load on both cores and the search, checked against
// reading the file as one chunk and against the search as the definition states it.
#include "graph/Graph.h"
#include "graph/GraphLoad.h"
#include "support/LoadFile.h"
#include "support/TestFiles.h"
#include "tests/search/SearchReference.h"
#include "tests/support/TestGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace {

// A file of 300,000 vertex lines and 1,200,000 edge lines (about 40 MB, ten chunks), with
// an improper vertex line and edges out of range early on, so that every later chunk's
// records move and its ids are checked again.
std::string WriteLargeFile(const TempDir& dir) {
    std::mt19937 random(77);
    std::ostringstream file;
    const std::uint32_t vertices = 300000;
    for (std::uint32_t v = 0; v < vertices; ++v) {
        if (v == 1000) {
            file << "VERTEX2 1000 not a position\n";
        }
        // Vertex lines go out in id order 0 to 299999, each with a fractional x, a whole y and a
        // negative z ending in .5.
        file << "VERTEX2 " << v << " " << random() % 1000 << "." << random() % 1000000 << " "
             << random() % 1000 << " -" << random() % 100 << ".5\n";
    }
    for (std::uint32_t e = 0; e < 1200000; ++e) {
        if (e % 100000 == 0) {
            // This happens at e = 0, 100000, …, 1100000, twelve times in all. Each time it writes
            // an edge whose first end is beyond the last vertex, then a line that is no edge at
            // all.
            file << "EDGE2 " << vertices + e << " 0\nnot an edge\n";
        }
        // Both ends are drawn within range, so loops and duplicate pairs can occur among the good
        // lines.
        file << "EDGE2 " << random() % vertices << " " << random() % vertices << " 1.0\n";
    }
    return dir.Write("large.txt", file.str());
}

TEST(MillionEdges, ChunkedLoadGivesWhatOneChunkGives) {
    TempDir dir;
    std::string path = WriteLargeFile(dir);
    Graph chunked;
    Graph whole;
    std::string chunkedOutput;
    std::string wholeOutput;
    // LoadFile reads with its own chunk size. The 1ull << 40 limit given to LoadGraph exceeds the
    // 40 MB file, so that load reads it as one chunk.
    chunkedOutput = CaptureOutput([&] { ASSERT_TRUE(LoadFile(chunked, path)); });
    wholeOutput = CaptureOutput([&] { ASSERT_TRUE(LoadGraph(whole, path, path, 1ull << 40)); });
    // The messages for the bad lines must come out the same and in the same order, however the
    // file was split.
    EXPECT_EQ(chunkedOutput, wholeOutput);
    ASSERT_EQ(chunked.numVertices, whole.numVertices);
    ASSERT_EQ(chunked.numEdges, whole.numEdges);
    for (std::uint32_t v = 0; v < whole.numVertices; ++v) {
        const Vertex& a = chunked.vertices[v];
        const Vertex& b = whole.vertices[v];
        // Exact equality of doubles is expected, since both loads parse the same text.
        ASSERT_TRUE(a.id == b.id && a.x == b.x && a.y == b.y && a.z == b.z) << v;
        ASSERT_TRUE(
            std::equal(a.outEdges.begin(), a.outEdges.end(), b.outEdges.begin(), b.outEdges.end()))
            << v;
        ASSERT_TRUE(
            std::equal(a.inEdges.begin(), a.inEdges.end(), b.inEdges.begin(), b.inEdges.end()))
            << v;
    }
    // Stored edges are read up to 2 × numEdges.
    for (std::uint64_t i = 0; i < 2ull * whole.numEdges; ++i) {
        const Edge& a = chunked.edges[i];
        const Edge& b = whole.edges[i];
        ASSERT_TRUE(a.from == b.from && a.to == b.to && a.weight == b.weight && a.id == b.id) << i;
    }
}

TEST(MillionEdges, SearchDoesWhatTheDefinitionDoes) {
    std::mt19937 random(5);
    const std::uint32_t vertexCount = 250000;
    std::vector<Point> points(vertexCount);
    for (Point& point : points) {
        // Integer positions on a 300 × 300 × 3 grid make equal path lengths common, so the checks
        // below also test which of several equal paths each search picks.
        point = Point{static_cast<double>(random() % 300), static_cast<double>(random() % 300),
                      static_cast<double>(random() % 3)};
    }
    std::vector<Connection> connections(1000000);
    for (Connection& connection : connections) {
        connection.from = random() % vertexCount;
        connection.to = random() % vertexCount;
    }
    Graph program;
    Graph reference;
    // Two graphs built alike let each search start from its own fields, so neither sees what the
    // other left behind.
    MakeGraph(program, points, connections);
    MakeGraph(reference, points, connections);
    for (int query = 0; query < 4; ++query) {
        VERTEX_ID from = random() % vertexCount;
        // The fourth query searches from a vertex to itself.
        VERTEX_ID to = query == 3 ? from : random() % vertexCount;
        ASSERT_EQ(FindPathOutput(program, from, to),
                  ReferenceFindShortestPath(reference, from, to));
        ASSERT_EQ(program.path, reference.path);
        for (std::uint32_t v = 0; v < vertexCount; ++v) {
            const Vertex& a = program.vertices[v];
            const Vertex& b = reference.vertices[v];
            // memcmp compares the bit patterns of the distances. Infinities and NaN therefore
            // match whenever they are stored alike, which == would not grant for NaN.
            ASSERT_TRUE(a.visited == b.visited && a.previous == b.previous &&
                        std::memcmp(&a.distance, &b.distance, sizeof a.distance) == 0)
                << v;
        }
    }
}

} // namespace
