#pragma once

#include "GraphChecks.h"
#include "graph/Graph.h"
#include "graph/ImportedGraph.h"
#include "support/LoadFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The graph every import test imports over: a failed import must leave it as it is, its
// path included.
constexpr const char kGraphBeforeImport[] = "VERTEX2 0 9 9 9\nVERTEX2 1 8 8 8\nEDGE2 0 1\n";
constexpr const char kGraphBeforeDescribed[] = "0(9,9,9) 1(8,8,8) | 0>1";

// Imports `path` over that graph; the graph after it, described, what the import printed
// in `output` and whether it succeeded in `imported`.
inline std::string DescribeAfterImport(const std::string& path, std::string& output,
                                       bool& imported) {
    TempDir before;
    Graph graph;
    EXPECT_TRUE(LoadFile(graph, before.Write("before.txt", kGraphBeforeImport)));
    graph.path = {0, 1};
    output = CaptureOutput([&] { imported = graph.Import(path); });
    if (imported) {
        EXPECT_TRUE(graph.path.empty());
        ExpectConsistent(graph);
    } else {
        EXPECT_EQ(graph.path, (std::vector<VERTEX_ID>{0, 1}));
    }
    return Describe(graph);
}

// Two readings of one file found the same problems and notes and, where there are no
// problems, the same points and sides; `chunkBytes` names the second.
inline void ExpectSameReading(const ImportedGraph& whole, const ImportedGraph& chunked,
                              std::uint64_t chunkBytes) {
    EXPECT_EQ(chunked.problems.listed, whole.problems.listed) << chunkBytes;
    EXPECT_EQ(chunked.problems.unlisted, whole.problems.unlisted) << chunkBytes;
    EXPECT_EQ(chunked.notes, whole.notes) << chunkBytes;
    if (!whole.problems.empty()) {
        return; // the lists are of no use then, and not all set
    }
    ASSERT_EQ(chunked.PointCount(), whole.PointCount()) << chunkBytes;
    for (std::uint32_t i = 0; i < whole.PointCount(); ++i) {
        EXPECT_EQ(chunked.Point(i).x, whole.Point(i).x) << chunkBytes;
        EXPECT_EQ(chunked.Point(i).y, whole.Point(i).y) << chunkBytes;
        EXPECT_EQ(chunked.Point(i).z, whole.Point(i).z) << chunkBytes;
    }
    ASSERT_EQ(chunked.sides.size(), whole.sides.size()) << chunkBytes;
    for (std::size_t i = 0; i < whole.sides.size(); ++i) {
        EXPECT_EQ(chunked.sides[i].from, whole.sides[i].from) << chunkBytes;
        EXPECT_EQ(chunked.sides[i].to, whole.sides[i].to) << chunkBytes;
    }
}
