#include "GraphChecks.h"
#include "base/RecordArray.h"
#include "graph/Distance.h"
#include "graph/EdgeLists.h"
#include "graph/Graph.h"
#include "graph/PackedPoint.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Lists = std::vector<std::vector<std::uint32_t>>;

// The lists as the building operations define them: each stored slot appended to the
// out-list of its `from` and the in-list of its `to`, slot by slot (loaded graphs) or pair by
// pair (generated graphs).
void ReferenceLists(const std::vector<Edge>& edges, std::uint32_t n, std::uint32_t vertexCount,
                    ListingOrder order, Lists& out, Lists& in) {
    out.assign(vertexCount, {});
    in.assign(vertexCount, {});
    auto append = [&](std::uint32_t slot) {
        out[edges[slot].from].push_back(slot);
        in[edges[slot].to].push_back(slot);
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        append(i);
        if (order == ListingOrder::PairOrder) {
            append(n + i);
        }
    }
    for (std::uint32_t i = 0; order == ListingOrder::StoredOrder && i < n; ++i) {
        append(n + i);
    }
}

struct Shape {
    const char* name;
    std::uint32_t vertices;
    std::uint32_t edges;
    int loopPercent;
    int starPercent; // edges that touch vertex 0: one vertex with most of the lists
};

const Shape kShapes[] = {
    {"OneVertex", 1, 9, 100, 0},         {"Sparse", 50, 20, 5, 0},
    {"ManyGroups", 5000, 20000, 2, 0},   {"Dense", 40, 3000, 10, 0},
    {"Star", 3000, 9000, 0, 60},         {"NoEdges", 700, 0, 0, 0},
    {"LoopsAndPairs", 600, 4000, 30, 5},
};

class EdgeListShapes : public testing::TestWithParam<Shape> {};

// Random graphs of every shape, completed in both orders, give the lists of the definition,
// in the same order, with the targets of the out-lists beside them, and the reverse copies
// with the distances of their ends as weights.
TEST_P(EdgeListShapes, ListAsTheDefinitionAppends) {
    const Shape shape = GetParam();
    std::mt19937 random(shape.vertices * 31 + shape.edges);
    for (ListingOrder order : {ListingOrder::StoredOrder, ListingOrder::PairOrder}) {
        const std::uint32_t n = shape.edges;
        std::vector<Edge> edges(2 * n);
        std::vector<PackedPoint> points(shape.vertices);
        for (PackedPoint& point : points) {
            point = PackedPoint{static_cast<double>(random() % 7),
                                static_cast<double>(random() % 7), 0.0};
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            VERTEX_ID a = random() % shape.vertices;
            VERTEX_ID b = static_cast<int>(random() % 100) < shape.loopPercent
                              ? a
                              : static_cast<VERTEX_ID>(random() % shape.vertices);
            if (static_cast<int>(random() % 100) < shape.starPercent) {
                (random() % 2 ? a : b) = 0;
            }
            edges[i].from = a;
            edges[i].to = b;
            edges[n + i].from = b;
            edges[n + i].to = a;
        }
        Lists out, in;
        ReferenceLists(edges, n, shape.vertices, order, out, in);

        std::unique_ptr<Edge[]> completed = AllocateRecords<Edge>(2ull * n);
        for (std::uint32_t i = 0; i < n; ++i) {
            new (&completed[i]) Edge{-1, 0.0, edges[i].from, edges[i].to};
        }
        EdgeLists lists = CompleteEdges(points.data(), completed.get(), n, shape.vertices, order,
                                        EdgeIds::SlotIndex);
        for (std::uint32_t v = 0; v < shape.vertices; ++v) {
            const std::uint32_t begin = lists.first[v];
            const std::uint32_t end = lists.first[v + 1];
            ASSERT_EQ(std::vector<std::uint32_t>(&lists.out[begin], &lists.out[end]), out[v])
                << "out-list of " << v;
            ASSERT_EQ(std::vector<std::uint32_t>(&lists.in[begin], &lists.in[end]), in[v])
                << "in-list of " << v;
            for (std::uint32_t k = begin; k < end; ++k) {
                ASSERT_EQ(lists.outTarget[k], edges[lists.out[k]].to);
            }
        }
        for (std::uint32_t slot = 0; slot < 2 * n; ++slot) {
            const Edge& edge = completed[slot];
            EXPECT_EQ(edge.from, edges[slot].from);
            EXPECT_EQ(edge.to, edges[slot].to);
            EXPECT_EQ(edge.id, static_cast<std::int32_t>(slot));
            EXPECT_EQ(edge.weight, Distance(points[edge.from], points[edge.to]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Graphs, EdgeListShapes, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
