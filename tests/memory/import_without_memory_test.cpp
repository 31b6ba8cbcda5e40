// Importing while memory runs out, at every allocation in turn: each attempt must either
// end as it does with memory to spare, with the same report and the same graph, or say
// "not enough memory" and leave the graph exactly as it was.
#include "graph/Graph.h"
#include "support/TestFiles.h"
#include "support/TestGraph.h"
#include "tests/graph/PlyFiles.h"
#include "tests/memory/GraphSnapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A grid of triangles, read on both cores; with `broken`, some faces name vertices the file
// does not have, so that the import reports them.
std::string GridMesh(PlyFormat format, bool broken) {
    constexpr std::uint32_t kSide = 50;
    PlyFaces faces;
    for (std::uint32_t a = 0; a + kSide + 1 < kSide * kSide; ++a) {
        faces.push_back({a, a + 1, broken && a % 300 == 7 ? kSide * kSide : a + kSide + 1});
        faces.push_back({a, a + kSide + 1, a + kSide});
    }
    return GridPlyFile(format, kSide, faces);
}

TEST(ImportWithoutMemory, EndsWholeOrKeepsTheGraph) {
    TempDir dir;
    for (PlyFormat format : kAllPlyFormats) {
        for (bool broken : {false, true}) {
            SCOPED_TRACE(std::string(PlyFormatName(format)) + (broken ? " with problems" : ""));
            const std::string file = dir.Write("mesh.ply", GridMesh(format, broken));
            Graph reference;
            MakeGraph(reference, {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}, {{0, 1}, {1, 2}});
            const std::string before = Snapshot(reference);
            bool referenceImported = false;
            const std::string report =
                CaptureOutput([&] { referenceImported = reference.Import(file); });
            ASSERT_EQ(referenceImported, !broken) << report;
            const std::string refusal =
                "Cannot import " + file + ": not enough memory. The current graph is kept.\n";
            for (std::uint64_t allowed = 0;; ++allowed) {
                ASSERT_LT(allowed, 100000u) << "the import never finished";
                Graph graph;
                MakeGraph(graph, {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}, {{0, 1}, {1, 2}});
                bool imported = false;
                const std::string output =
                    WithMemoryFor(allowed, [&] { imported = graph.Import(file); });
                if (output != refusal) {
                    EXPECT_EQ(output, report);
                    EXPECT_EQ(imported, referenceImported);
                    EXPECT_EQ(Snapshot(graph), Snapshot(reference));
                    break; // every allocation of the import has failed once
                }
                ASSERT_FALSE(imported);
                ASSERT_EQ(Snapshot(graph), before) << allowed;
            }
        }
    }
}

} // namespace
