#include "search/VertexQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The frontier as a plain sorted array, the straightforward design whose order the heap
// must reproduce exactly: entries sorted by non-increasing distance, the smallest at the
// back, a new entry placed in front of every entry of equal distance, so the back holds the
// earliest placed of the smallest distance. A map keeps each vertex's index.
struct SortedArrayQueue {
    std::vector<QueueEntry> entries;
    std::map<VERTEX_ID, int> positions;

    // Takes the vertex count like VertexQueue, so that one script drives both; unused.
    explicit SortedArrayQueue(std::uint32_t = 0) {}

    bool Empty() const { return entries.empty(); }

    // Index of the first entry whose distance is not above d: the number of entries whose
    // distance is strictly greater than d.
    int FindInsertPosition(double d) const {
        int n = static_cast<int>(entries.size());
        if (n == 0) {
            return 0;
        }
        int lo = 0;
        int hi = n - 1;
        int mid = (lo + hi) / 2;
        while (hi >= lo + 2) {
            if (d >= entries[mid].distance) {
                hi = mid;
            } else {
                lo = mid;
            }
            mid = (lo + hi) / 2;
        }
        if (hi == lo + 1) {
            if (d >= entries[lo].distance) {
                return lo;
            }
            return d >= entries[hi].distance ? hi : hi + 1;
        }
        return d >= entries[lo].distance ? lo : lo + 1;
    }

    void Insert(VERTEX_ID vertex, double distance) {
        int p = FindInsertPosition(distance);
        entries.emplace_back();
        for (int i = static_cast<int>(entries.size()) - 1; i > p; --i) {
            entries[i] = entries[i - 1];
            positions[entries[i].vertex] += 1;
        }
        entries[p] = QueueEntry{vertex, distance};
        positions[vertex] = p;
    }

    bool Find(VERTEX_ID vertex, int& position) const {
        auto found = positions.find(vertex);
        position = found == positions.end() ? -1 : found->second;
        return found != positions.end();
    }

    void RemoveAt(int p) {
        positions.erase(entries[p].vertex);
        for (int i = p; i + 1 < static_cast<int>(entries.size()); ++i) {
            entries[i] = entries[i + 1];
            positions[entries[i].vertex] -= 1;
        }
        entries.pop_back();
    }

    void Update(VERTEX_ID vertex, double distance) {
        int p = -1;
        if (Find(vertex, p)) {
            RemoveAt(p);
        }
        Insert(vertex, distance);
    }

    QueueEntry Pop() {
        QueueEntry popped = entries.back();
        entries.pop_back();
        positions.erase(popped.vertex);
        return popped;
    }

    // Sorted, and the map points at every entry and at nothing else.
    bool Consistent() const {
        if (positions.size() != entries.size()) {
            return false;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto found = positions.find(entries[i].vertex);
            if (found == positions.end() || found->second != static_cast<int>(i)) {
                return false;
            }
            if (i > 0 && entries[i - 1].distance < entries[i].distance) {
                return false;
            }
        }
        return true;
    }
};

SortedArrayQueue ModelWithDistances(const std::vector<double>& frontToBack) {
    SortedArrayQueue model;
    for (std::size_t i = 0; i < frontToBack.size(); ++i) {
        model.entries.push_back(QueueEntry{static_cast<VERTEX_ID>(i), frontToBack[i]});
        model.positions[static_cast<VERTEX_ID>(i)] = static_cast<int>(i);
    }
    return model;
}

TEST(SortedArrayQueueModel, InsertPositionIsTheCountOfLargerDistances) {
    EXPECT_EQ(SortedArrayQueue().FindInsertPosition(2.0), 0);
    SortedArrayQueue model = ModelWithDistances({5, 3, 3, 1});
    struct Case {
        double distance;
        int position;
    };
    for (Case c : {Case{3, 1}, Case{4, 1}, Case{6, 0}, Case{5, 0}, Case{1, 3}, Case{0.5, 4}}) {
        EXPECT_EQ(model.FindInsertPosition(c.distance), c.position) << "distance " << c.distance;
    }
    SortedArrayQueue single = ModelWithDistances({2});
    EXPECT_EQ(single.FindInsertPosition(2), 0);
    EXPECT_EQ(single.FindInsertPosition(1), 1);
}

TEST(SortedArrayQueueModel, InsertIntoEmptyQueueMapsTheVertexToIndexZero) {
    SortedArrayQueue model;
    model.Insert(7, 1.5);
    ASSERT_EQ(model.entries.size(), 1u);
    EXPECT_EQ(model.entries[0].vertex, 7u);
    EXPECT_EQ(model.positions.size(), 1u);
    EXPECT_EQ(model.positions.at(7), 0);
}

// One step of a scripted sequence: queue a vertex, or pop and expect a vertex.
struct Step {
    enum Kind { kUpdate, kPop } kind;
    VERTEX_ID vertex;
    double distance; // given to Update, expected from Pop
};
Step Put(VERTEX_ID vertex, double distance) {
    return Step{Step::kUpdate, vertex, distance};
}
Step Out(VERTEX_ID vertex, double distance) {
    return Step{Step::kPop, vertex, distance};
}

struct ScriptCase {
    std::string name;
    std::vector<Step> steps; // the queue must be empty after the last step
};

const std::vector<ScriptCase> kScripts = {
    {"EqualDistancesComeOutInPlacementOrder",
     {Put(1, 2), Put(2, 2), Put(3, 2), Out(1, 2), Out(2, 2), Out(3, 2)}},
    {"SmallestDistanceComesOutFirst",
     {Put(1, 3), Put(2, 1), Put(3, 2), Out(2, 1), Out(3, 2), Out(1, 3)}},
    {"UpdateWithSmallerDistanceMovesAhead",
     {Put(1, 5), Put(2, 3), Put(1, 1), Out(1, 1), Out(2, 3)}},
    {"UpdateWithLargerDistanceIsNotRefused",
     {Put(1, 1), Put(2, 2), Put(1, 3), Out(2, 2), Out(1, 3)}},
    {"UpdateWithUnchangedDistanceMakesTheVertexLastOfItsEquals",
     {Put(1, 1), Put(2, 1), Put(3, 1), Put(1, 1), Out(2, 1), Out(3, 1), Out(1, 1)}},
    {"UpdateDownToAnEqualDistanceQueuesBehindTheEqualsAlreadyThere",
     {Put(1, 4), Put(2, 2), Put(1, 2), Out(2, 2), Out(1, 2)}},
    {"UpdateOfAnUnqueuedVertexIsAPlainInsert",
     {Put(1, 1), Out(1, 1), Put(1, 1), Put(2, 1), Out(1, 1), Out(2, 1)}},
    {"PoppingTheOnlyEntryEmptiesTheQueue", {Put(4, 0), Out(4, 0)}},
    {"VertexZeroAndZeroDistanceAreOrdinary",
     {Put(0, 0), Put(5, 0), Put(0, 0), Out(5, 0), Out(0, 0)}},
};

template <typename Queue> void RunScript(const ScriptCase& script) {
    SCOPED_TRACE(script.name);
    Queue queue(8);
    for (const Step& step : script.steps) {
        if (step.kind == Step::kUpdate) {
            queue.Update(step.vertex, step.distance);
            EXPECT_FALSE(queue.Empty());
        } else {
            ASSERT_FALSE(queue.Empty());
            QueueEntry popped = queue.Pop();
            EXPECT_EQ(popped.vertex, step.vertex);
            EXPECT_EQ(popped.distance, step.distance);
        }
    }
    EXPECT_TRUE(queue.Empty());
}

// The scripted cases hold for the model too, which shows the model is the order we mean.
TEST(VertexQueueOrder, ScriptedCasesHoldForTheHeapAndTheSortedArray) {
    for (const ScriptCase& script : kScripts) {
        RunScript<VertexQueue>(script);
        RunScript<SortedArrayQueue>(script);
    }
}

// Pops the queue and the model until the model is empty: the same vertices with the same
// distances, and then the queue is empty too.
template <typename Model> void ExpectSameRemainingPops(VertexQueue& queue, Model& model) {
    while (!model.Empty()) {
        ASSERT_FALSE(queue.Empty());
        QueueEntry expected = model.Pop();
        QueueEntry actual = queue.Pop();
        ASSERT_EQ(actual.vertex, expected.vertex);
        ASSERT_EQ(actual.distance, expected.distance);
    }
    EXPECT_TRUE(queue.Empty());
}

// Long random runs of Update and Pop, crowded with equal distances and with updates of
// vertices already queued (up, down and unchanged), must pop the same vertices with the
// same distances in the same order as the sorted array. As in a search, no distance is
// placed below the last one popped.
struct RandomRun {
    std::uint32_t seed;
    std::uint32_t vertexCount; // few vertices: most updates hit a queued vertex
    int distinctDistances;     // few values: most distances are equal to others
};

class VertexQueueAgainstSortedArray : public ::testing::TestWithParam<RandomRun> {};

TEST_P(VertexQueueAgainstSortedArray, PopsTheSameSequence) {
    const RandomRun run = GetParam();
    std::mt19937 random(run.seed);
    std::uniform_int_distribution<std::uint32_t> pickVertex(0, run.vertexCount - 1);
    std::uniform_int_distribution<int> pickDistance(0, run.distinctDistances - 1);
    std::uniform_int_distribution<int> pickAction(0, 9);

    VertexQueue queue(run.vertexCount);
    SortedArrayQueue model;
    double lastPopped = 0.0;
    int pops = 0;
    for (int step = 0; step < 100000; ++step) {
        bool pop = !model.Empty() && pickAction(random) < 4;
        if (pop) {
            QueueEntry expected = model.Pop();
            QueueEntry actual = queue.Pop();
            ASSERT_EQ(actual.vertex, expected.vertex) << "pop " << pops << " at step " << step;
            ASSERT_EQ(actual.distance, expected.distance) << "pop " << pops;
            lastPopped = expected.distance;
            ++pops;
        } else {
            VERTEX_ID vertex = pickVertex(random);
            double distance = pickDistance(random) * 0.5 + lastPopped;
            model.Update(vertex, distance);
            queue.Update(vertex, distance);
        }
        ASSERT_EQ(queue.Empty(), model.Empty());
        if (step % 997 == 0) {
            ASSERT_TRUE(model.Consistent());
        }
    }
    ExpectSameRemainingPops(queue, model);
    EXPECT_GT(pops, 10000);
}

INSTANTIATE_TEST_SUITE_P(EqualDistanceHeavy, VertexQueueAgainstSortedArray,
                         ::testing::Values(RandomRun{1, 3, 2}, RandomRun{2, 16, 3},
                                           RandomRun{3, 64, 4}, RandomRun{4, 500, 8},
                                           RandomRun{5, 40, 1}, RandomRun{6, 64, 4},
                                           RandomRun{7, 600, 20}, RandomRun{8, 300, 1000}),
                         [](const ::testing::TestParamInfo<RandomRun>& info) {
                             const RandomRun& run = info.param;
                             return "Seed" + std::to_string(run.seed) + "_" +
                                    std::to_string(run.vertexCount) + "Vertices_" +
                                    std::to_string(run.distinctDistances) + "Distances";
                         });

// The queue sorts distances by their bits, in buckets by the highest bit that differs from
// the last distance taken out. Random runs over distances of every kind: negative ones,
// both zeros (equal, though their bits differ), the smallest and largest numbers, the
// infinities, and numbers of many sizes, with few values so that most are equal to
// others; a value below the last one taken out is raised to it. Many updates between pops
// leave many entries behind, which the queue drops from time to time.
struct WideRun {
    std::uint32_t seed;
    std::uint32_t vertexCount;
    int popPercent;
};

class VertexQueueOverWideDistances : public ::testing::TestWithParam<WideRun> {};

TEST_P(VertexQueueOverWideDistances, PopsTheSameSequenceAsTheSortedArray) {
    const WideRun run = GetParam();
    const std::vector<double> values = {-1e300, -3.5,  -1.0,      -0.0,          0.0, 4.9e-324,
                                        1e-300, 0.5,   1.0,       1.0 + 2.2e-16, 3.0, 1024.0,
                                        1e15,   1e300, -INFINITY, INFINITY};
    std::mt19937 random(run.seed);
    std::uniform_int_distribution<std::uint32_t> pickVertex(0, run.vertexCount - 1);
    std::uniform_int_distribution<std::size_t> pickValue(0, values.size() - 1);
    std::uniform_int_distribution<int> pickPercent(0, 99);

    VertexQueue queue(run.vertexCount);
    SortedArrayQueue model;
    double lastPopped = -INFINITY;
    for (int step = 0; step < 40000; ++step) {
        const int action = pickPercent(random);
        if (!model.Empty() && action < run.popPercent) {
            QueueEntry expected = model.Pop();
            QueueEntry actual = queue.Pop();
            ASSERT_EQ(actual.vertex, expected.vertex) << "step " << step;
            ASSERT_EQ(actual.distance, expected.distance) << "step " << step;
            lastPopped = expected.distance;
        } else {
            VERTEX_ID vertex = pickVertex(random);
            double distance = values[pickValue(random)];
            if (distance < lastPopped) {
                distance = lastPopped;
            }
            model.Update(vertex, distance);
            queue.Update(vertex, distance);
        }
        ASSERT_EQ(queue.Empty(), model.Empty()) << "step " << step;
    }
    ExpectSameRemainingPops(queue, model);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfDistance, VertexQueueOverWideDistances,
                         ::testing::Values(WideRun{11, 5, 40}, WideRun{12, 300, 40},
                                           WideRun{13, 300, 45}, WideRun{14, 600, 3},
                                           WideRun{15, 600, 5}),
                         [](const ::testing::TestParamInfo<WideRun>& info) {
                             const WideRun& run = info.param;
                             return "Seed" + std::to_string(run.seed) + "_" +
                                    std::to_string(run.vertexCount) + "Vertices_" +
                                    std::to_string(run.popPercent) + "PercentPops";
                         });

// The order the queue promises, kept in an ordered set: fast enough for queues of
// thousands of vertices, whose buckets span many of the queue's storage chunks.
struct OrderedSetQueue {
    struct Placed {
        double distance;
        std::uint64_t placement;
        VERTEX_ID vertex;
        bool operator<(const Placed& other) const {
            return distance < other.distance ||
                   (distance == other.distance && placement < other.placement);
        }
    };
    std::set<Placed> entries;
    std::map<VERTEX_ID, Placed> placed;
    std::uint64_t nextPlacement = 0;

    bool Empty() const { return entries.empty(); }

    void Update(VERTEX_ID vertex, double distance) {
        auto found = placed.find(vertex);
        if (found != placed.end()) {
            entries.erase(found->second);
        }
        Placed entry{distance, nextPlacement++, vertex};
        entries.insert(entry);
        placed[vertex] = entry;
    }
    QueueEntry Pop() {
        Placed first = *entries.begin();
        entries.erase(entries.begin());
        placed.erase(first.vertex);
        return QueueEntry{first.vertex, first.distance};
    }
};

// Thousands of vertices at a few distances: buckets of thousands of entries, taken out
// while new ones come in behind them, and long runs of updates that leave thousands of
// entries behind, dropped while the queue is large.
struct CrowdedRun {
    std::uint32_t seed;
    std::uint32_t vertexCount;
    int distinctDistances;
    int burst; // updates between runs of pops
};

class VertexQueueCrowded : public ::testing::TestWithParam<CrowdedRun> {};

TEST_P(VertexQueueCrowded, PopsInDistanceAndPlacementOrder) {
    const CrowdedRun run = GetParam();
    std::mt19937 random(run.seed);
    std::uniform_int_distribution<std::uint32_t> pickVertex(0, run.vertexCount - 1);
    std::uniform_int_distribution<int> pickDistance(0, run.distinctDistances - 1);
    VertexQueue queue(run.vertexCount);
    OrderedSetQueue model;
    double lastPopped = 0.0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < run.burst; ++i) {
            VERTEX_ID vertex = pickVertex(random);
            double distance = pickDistance(random) * 0.25 + lastPopped;
            model.Update(vertex, distance);
            queue.Update(vertex, distance);
        }
        const std::size_t pops = model.entries.size() * (1 + random() % 3) / 4;
        for (std::size_t i = 0; i < pops; ++i) {
            QueueEntry expected = model.Pop();
            QueueEntry actual = queue.Pop();
            ASSERT_EQ(actual.vertex, expected.vertex) << "round " << round << ", pop " << i;
            ASSERT_EQ(actual.distance, expected.distance) << "round " << round << ", pop " << i;
            lastPopped = expected.distance;
        }
        ASSERT_EQ(queue.Empty(), model.Empty());
    }
    ExpectSameRemainingPops(queue, model);
}

INSTANTIATE_TEST_SUITE_P(ManyEntriesPerBucket, VertexQueueCrowded,
                         ::testing::Values(CrowdedRun{21, 3000, 2, 2000},
                                           CrowdedRun{22, 5000, 5, 4000},
                                           CrowdedRun{23, 800, 3, 6000},
                                           CrowdedRun{24, 20000, 40, 3000}),
                         [](const ::testing::TestParamInfo<CrowdedRun>& info) {
                             const CrowdedRun& run = info.param;
                             return "Seed" + std::to_string(run.seed) + "_" +
                                    std::to_string(run.vertexCount) + "Vertices_" +
                                    std::to_string(run.distinctDistances) + "Distances_" +
                                    std::to_string(run.burst) + "PerBurst";
                         });
} // namespace
