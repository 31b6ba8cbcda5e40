#include "graph/DistinctSides.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Sides = std::vector<ImportedSide>;

std::vector<std::pair<VERTEX_ID, VERTEX_ID>> Pairs(const Sides& sides) {
    std::vector<std::pair<VERTEX_ID, VERTEX_ID>> pairs;
    for (const ImportedSide& side : sides) {
        pairs.emplace_back(side.from, side.to);
    }
    return pairs;
}

// The rule said plainly: a side stays when no earlier side joins the same two vertices.
Sides Reference(const Sides& sides) {
    std::set<std::pair<VERTEX_ID, VERTEX_ID>> seen;
    Sides kept;
    for (const ImportedSide& side : sides) {
        if (seen.insert(std::minmax(side.from, side.to)).second) {
            kept.push_back(side);
        }
    }
    return kept;
}

struct SidesCase {
    const char* why;
    std::uint32_t vertices;
    Sides sides;
    Sides kept;
};

TEST(KeepDistinctSides, EachUndirectedSideOnceWhereItFirstAppears) {
    const SidesCase cases[] = {
        {"no sides", 3, {}, {}},
        {"distinct sides stay in their order", 4, {{2, 3}, {0, 1}, {1, 2}},
         {{2, 3}, {0, 1}, {1, 2}}},
        {"a repeat in the same direction goes", 3, {{0, 1}, {1, 2}, {0, 1}}, {{0, 1}, {1, 2}}},
        {"a repeat the other way goes; the first keeps its direction", 3,
         {{1, 0}, {2, 1}, {0, 1}, {1, 2}}, {{1, 0}, {2, 1}}},
        {"two triangles sharing a side keep it once", 4,
         {{0, 1}, {1, 2}, {2, 0}, {2, 1}, {1, 3}, {3, 2}},
         {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 2}}},
        {"a loop stays once", 2, {{1, 1}, {0, 1}, {1, 1}}, {{1, 1}, {0, 1}}},
        {"the highest vertex as either end", 3, {{2, 0}, {0, 2}, {2, 2}}, {{2, 0}, {2, 2}}},
    };
    for (const SidesCase& c : cases) {
        Sides sides = c.sides;
        KeepDistinctSides(sides, c.vertices);
        EXPECT_EQ(Pairs(sides), Pairs(c.kept)) << c.why;
    }
}

// Random sides crowded with repeats, loops and sides of every lower end agree with the rule.
TEST(KeepDistinctSides, AgreesWithTheRuleOnRandomSides) {
    std::mt19937 random(7);
    for (std::uint32_t vertices : {1u, 2u, 17u, 300u}) {
        std::uniform_int_distribution<VERTEX_ID> vertex(0, vertices - 1);
        Sides sides(5000);
        for (ImportedSide& side : sides) {
            side = ImportedSide{vertex(random), vertex(random)};
        }
        const Sides expected = Reference(sides);
        KeepDistinctSides(sides, vertices);
        EXPECT_EQ(Pairs(sides), Pairs(expected)) << vertices << " vertices";
    }
}

} // namespace
