#include "graph/DistinctSides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<VERTEX_ID, VERTEX_ID>>;

// The edges that PlaceDistinctSides makes of `sides` in a build with `vertices` vertices.
Pairs PlacedEdges(ImportedSides sides, std::uint32_t vertices) {
    GraphBuild build;
    PlaceDistinctSides(sides, vertices, build);
    EXPECT_TRUE(sides.empty());
    Pairs pairs;
    for (std::uint32_t e = 0; e < build.edgeSlots; ++e) {
        pairs.push_back({build.edges[e].from, build.edges[e].to});
    }
    return pairs;
}

// What PlaceDistinctSides must make: each undirected side where it first appears, as it is
// oriented there.
Pairs FirstAppearances(const ImportedSides& sides) {
    std::set<std::pair<VERTEX_ID, VERTEX_ID>> seen;
    Pairs kept;
    for (const ImportedSide& side : sides) {
        if (seen.insert({std::min(side.from, side.to), std::max(side.from, side.to)}).second) {
            kept.push_back({side.from, side.to});
        }
    }
    return kept;
}

TEST(PlaceDistinctSides, SmallCases) {
    struct Case {
        const char* name;
        std::uint32_t vertices;
        ImportedSides sides;
        Pairs kept;
    };
    const Case cases[] = {
        {"None", 0, {}, {}},
        {"OneSide", 2, {{1, 0}}, {{1, 0}}},
        {"ReverseIsARepeat", 2, {{1, 0}, {0, 1}, {1, 0}}, {{1, 0}}},
        {"LoopsKeptOnce", 3, {{2, 2}, {0, 2}, {2, 2}, {2, 0}}, {{2, 2}, {0, 2}}},
        {"OrderOfFirstAppearance",
         4,
         {{3, 1}, {0, 1}, {1, 3}, {2, 0}, {1, 0}, {0, 2}},
         {{3, 1}, {0, 1}, {2, 0}}},
        {"RepeatsOfEveryKind",
         3,
         {{2, 1}, {0, 1}, {1, 2}, {1, 0}, {2, 2}, {0, 2}, {2, 2}},
         {{2, 1}, {0, 1}, {2, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacedEdges(c.sides, c.vertices), c.kept);
    }
}

// Many repeats, in both directions, spread over both halves that the cores take and over
// many blocks, with lower ends of very many sides as well as of few.
TEST(PlaceDistinctSides, KeepsEachFirstAppearanceOfRandomSides) {
    std::mt19937 random(11);
    for (std::uint32_t vertices : {1u, 2u, 7u, 100u, 5000u}) {
        for (std::size_t count : {1u, 2u, 3u, 1000u, 100000u}) {
            SCOPED_TRACE(std::to_string(vertices) + " vertices, " + std::to_string(count) +
                         " sides");
            ImportedSides sides;
            for (std::size_t i = 0; i < count; ++i) {
                // A third of the sides end at vertex 0: one lower end with many sides.
                const VERTEX_ID a = random() % 3 == 0 ? 0 : random() % vertices;
                sides.push_back({a, static_cast<VERTEX_ID>(random() % vertices)});
            }
            EXPECT_EQ(PlacedEdges(sides, vertices), FirstAppearances(sides));
        }
    }
}

} // namespace
