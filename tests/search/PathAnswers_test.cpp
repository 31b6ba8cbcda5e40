/*
 * Checks that two outputs agree with the report FindShortestPath printed: the one-line summary
 * from PrintPathLine and the CSV from WritePathCsv. It also checks PathLength on small hand-made
 * paths. Written runs a writer against a temporary file and reads back what it wrote; PathLine
 * captures stdout; Field cuts a value out of the report text. The random test searches many graphs
 * and carries the last summary line forward, because a search that stops at a check must leave it
 * unchanged.
 */
#include "search/PathFile.h"
#include "search/PathSummary.h"
#include "tests/support/TestGraph.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What `out` wrote to a stream, as text.
template <typename Write> std::string Written(Write out) {
    // After `out` runs, the file position is taken as the length, so `out` must leave the position
    // at the end of what it wrote.
    std::FILE* file = std::tmpfile();
    out(file);
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(&text[0], 1, text.size(), file), text.size());
    std::fclose(file);
    return text;
}

std::string PathLine(const Graph& graph) {
    testing::internal::CaptureStdout();
    PrintPathLine(graph);
    return testing::internal::GetCapturedStdout();
}

// Returns the text from just after `before` up to the next `end`, or "" when `before` is absent.
// With no `end`, find gives npos and substr takes the rest. Example: "Total distance is
// 17.000000\n" gives "17.000000".
std::string Field(const std::string& text, const std::string& before, char end) {
    const std::size_t start = text.find(before);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t from = start + before.size();
    return text.substr(from, text.find(end, from) - from);
}

// Searches between random vertices of graphs with irregular positions, so that lengths sum
// inexactly: the path line and the CSV's last row must give, digit for digit, the total
// the report printed, and the CSV must hold the path, vertex by vertex.
TEST(PathAnswers, AgreeWithTheSearchReport) {
    std::mt19937 random(16);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    for (int round = 0; round < 5; ++round) {
        const std::uint32_t vertexCount = 50 + random() % 200;
        std::vector<Point> points(vertexCount);
        for (Point& point : points) {
            // The y and z coordinates are scaled by 1e-3 and 1e3, so the segment lengths mix
            // magnitudes and their sums round.
            point = Point{coordinate(random), coordinate(random) * 1e-3, coordinate(random) * 1e3};
        }
        // About 1.5 edges per vertex with random ends, so loops, repeated edges and unreached
        // vertices all occur.
        std::vector<Connection> connections(vertexCount + vertexCount / 2);
        for (Connection& connection : connections) {
            connection = {static_cast<VERTEX_ID>(random() % vertexCount),
                          static_cast<VERTEX_ID>(random() % vertexCount)};
        }
        Graph graph;
        MakeGraph(graph, points, connections);
        std::string total; // of the last search that reached its report
        // Before any search reaches its report, the summary must read "No path".
        std::string lastLine = "No path\n";
        for (int query = 0; query < 30; ++query) {
            const VERTEX_ID from = random() % vertexCount;
            const VERTEX_ID to = random() % vertexCount;
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
            const std::string report = FindPathOutput(graph, from, to);
            const std::string line = PathLine(graph);
            // A report without a total means the search stopped at a check, so the summary must
            // still describe the earlier path.
            if (report.find("Total distance is ") == std::string::npos) {
                // Stopped before searching: the last path stays.
                EXPECT_EQ(line, lastLine);
                continue;
            }
            lastLine = line;
            // The search ran but did not reach the destination: the path is empty and the summary
            // says so.
            if (graph.path.empty()) {
                EXPECT_EQ(line, "No path\n");
                continue;
            }
            total = Field(report, "Total distance is ", '\n');
            EXPECT_EQ(line, "Path from " + std::to_string(from) + " to " + std::to_string(to) +
                                ": " + std::to_string(graph.path.size()) + " vertices, length " +
                                total + "\n");

            // A header row comes first, then one row per step that starts with the step number and
            // the vertex id.
            std::istringstream csv(Written([&](std::FILE* f) { WritePathCsv(graph, f); }));
            std::string row;
            std::getline(csv, row);
            EXPECT_EQ(row, "step,vertex,x,y,z,distance");
            std::size_t step = 0;
            std::string last;
            while (std::getline(csv, row)) {
                ASSERT_LT(step, graph.path.size());
                const std::string start =
                    std::to_string(step) + "," + std::to_string(graph.path[step]) + ",";
                EXPECT_EQ(row.compare(0, start.size(), start), 0) << row;
                // The last field of the final row is compared with the report's total, digit for
                // digit.
                last = row.substr(row.rfind(',') + 1);
                ++step;
            }
            EXPECT_EQ(step, graph.path.size());
            EXPECT_EQ(last, total);
        }
    }
}

TEST(PathAnswers, LengthOfShortPaths) {
    Graph graph;
    MakeGraph(graph, {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}, {{0, 1}, {1, 2}});
    // PathLength reads positions from the graph index's packed points.
    const PackedPoint* points = graph.index.points.get();
    // An empty path and a path of a single vertex both have length 0.
    EXPECT_EQ(PathLength(points, {}), 0.0);
    EXPECT_EQ(PathLength(points, {2}), 0.0);
    EXPECT_EQ(PathLength(points, {0, 1}), 5.0);
    EXPECT_EQ(PathLength(points, {0, 1, 2}), 17.0);
    // 2 -> 1 is 12, 1 -> 0 is 5 and 0 -> 1 is 5 again: 22.
    EXPECT_EQ(PathLength(points, {2, 1, 0, 1}), 22.0) << "a path may come back";
}

} // namespace
