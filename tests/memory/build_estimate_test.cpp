// The capacity check's estimate against what loading and generating really allocate. It
// must cover the build's peak, so that a build it lets start does not run out of memory,
// and stay close to it, so that it refuses nothing that would fit; and the graph it leaves
// must hold what GraphBytes says. A change of the memory layout shows here until the
// estimate follows it.
#include "base/RandomDraw.h"
#include "graph/Capacity.h"
#include "graph/DistinctSides.h"
#include "graph/Graph.h"
#include "graph/GraphLoad.h"
#include "support/LoadFile.h"
#include "support/TestFiles.h"
#include "tests/graph/PlyFiles.h"
#include "tests/memory/AllocationWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr std::uint32_t kVertices = 100000;
constexpr std::uint32_t kEdges = 300000;

struct Held {
    std::uint64_t peak = 0;  // the most the build held at once
    std::uint64_t after = 0; // what the graph holds once built
};

// What building `graph` anew from empty holds, beyond what was held before.
template <typename Build> Held Measure(Build&& build) {
    Held held;
    CaptureOutput([&] {
        const std::uint64_t before = AllocationWatch::LiveBytes();
        AllocationWatch::ResetPeak();
        build();
        held.peak = AllocationWatch::PeakBytes() - before;
        held.after = AllocationWatch::LiveBytes() - before;
    });
    return held;
}

void ExpectEstimateFollows(const Held& held, const GraphShape& shape) {
    const std::uint64_t arrays = GraphBytes(shape.vertices, shape.edges);
    const std::uint64_t peak = BuildBytes(shape);
    // The graph holds its arrays and a few small records besides.
    EXPECT_GE(held.after, arrays);
    EXPECT_LE(held.after, arrays + arrays / 1000);
    EXPECT_LE(held.peak, peak);
    EXPECT_GE(held.peak + held.peak / 20, peak);
}

TEST(BuildEstimate, FollowsWhatALoadHolds) {
    std::mt19937 random(3);
    std::ostringstream text;
    for (std::uint32_t v = 0; v < kVertices; ++v) {
        text << "VERTEX2 " << v << " " << random() % 1000 << " " << random() % 1000 << " "
             << random() % 1000 << "\n";
    }
    for (std::uint32_t e = 0; e < kEdges; ++e) {
        text << "EDGE2 " << random() % kVertices << " " << random() % kVertices << "\n";
    }
    TempDir dir;
    const std::string file = dir.Write("graph.txt", text.str());
    Graph graph;
    const Held held = Measure([&] { ASSERT_TRUE(LoadFile(graph, file)); });
    ASSERT_EQ(graph.numEdges, kEdges);
    ExpectEstimateFollows(held, GraphShape{kVertices, kEdges});
}

TEST(BuildEstimate, FollowsWhatAGenerationHolds) {
    Graph graph;
    const Held held = Measure([&] { graph.Generate(kVertices, kEdges); });
    ASSERT_EQ(graph.numEdges, kEdges + kVertices - 1);
    ExpectEstimateFollows(held, GraphShape{kVertices, kEdges + kVertices - 1, kEdges,
                                           std::min<std::uint64_t>(kVertices, kRandomDraws)});
}

// An import holds what it read beside the graph it builds, and works through the sides
// before it builds it: ImportedGraph::Reserve reckons all of it with the sides as the file
// gives them, which are more than the graph keeps, so the estimate covers the peak.
TEST(BuildEstimate, CoversWhatAnImportHolds) {
    constexpr std::uint32_t kSide = 320;
    for (PlyFormat format : kAllPlyFormats) {
        SCOPED_TRACE(PlyFormatName(format));
        PlyFaces faces;
        for (std::uint32_t a = 0; a + kSide + 1 < kSide * kSide; ++a) {
            faces.push_back({a, a + 1, a + kSide + 1});
        }
        const std::uint64_t sides = 3 * faces.size();
        TempDir dir;
        const std::string file = dir.Write("mesh.ply", GridPlyFile(format, kSide, faces));
        Graph graph;
        const Held held = Measure([&] { ASSERT_TRUE(graph.Import(file)); });
        const std::uint64_t vertices = kSide * kSide;
        const std::uint64_t besides =
            vertices * kDistinctVertexBytes + sides * (sizeof(ImportedSide) + kDistinctSideBytes);
        EXPECT_LE(held.peak, BuildBytes(GraphShape{vertices, sides}) + besides);
        EXPECT_GE(held.after, GraphBytes(graph.numVertices, graph.numEdges));
    }
}

} // namespace
