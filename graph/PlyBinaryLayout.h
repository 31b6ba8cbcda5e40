#pragma once

#include "graph/PlyHeader.h"

#include <cstdint>
#include <string>
#include <vector>

class GraphFile;
class PlyBytes;
struct ImportedGraph;

// A run of up to kBlockItems instances of a vertex, face or edge element, which one core
// reads on its own: where its bytes lie, and which of the graph's sides it writes.
struct PlyBlock {
    std::size_t element = 0;
    std::uint64_t first = 0; // its first instance
    std::uint64_t count = 0;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t sideBegin = 0;
    std::uint64_t sideEnd = 0;
    const double* counts = nullptr; // when the layout was guessed: each list's count, by property
};

// How a step over one instance of an element with lists ended.
enum class PlyStep { Done, FileEnds, NegativeCount, ListPastEnd };

// What the walk found at the list where a step ended.
struct PlyListFound {
    const PlyProperty* property = nullptr;
    std::uint64_t at = 0; // the offset of its count
    double count = 0;
};

// Where each element and each block of a binary body lies, and how many sides the faces
// and edges give, all checked against the file's size before anything is kept.
//
// Writers of meshes mostly write faces of one size (triangles, or quads), and then the
// faces lie at known offsets, and both cores can read them at once. So the layout is
// guessed first from each element's first instance, which the file's size confirms or
// refutes, and the reading checks every instance against it. Where that fails, the body
// is walked instance by instance, which also finds where it breaks.
class PlyBinaryLayout {
  public:
    PlyBinaryLayout(const GraphFile& file, const PlyHeader& header, const std::string& shown,
                    ImportedGraph& graph);

    // Lays the body out on the guess that every instance of an element has the lists of
    // its first instance, which fits the file's size exactly. Notes no problem.
    bool Guess();
    // Lays the body out by stepping over every instance of each element with lists. False
    // when the body does not hold what the header declares (a problem), or cannot be read
    // (a refusal).
    bool Walk();

    std::vector<PlyBlock> blocks;
    std::uint64_t sides = 0;

  private:
    void Restart();
    // Lays out the instances of element `e` `bytes` apart, each giving `sidesEach` sides;
    // false, and a problem when `noted`, where the file is too short for them.
    bool LayStrided(std::size_t e, std::uint64_t bytes, std::uint64_t sidesEach, bool noted);
    // An element with lists: each instance's size is known only once its counts are read.
    // False, and a problem when `noted`, where the body breaks off.
    bool WalkListed(std::size_t e, bool noted);
    // The last block laid out ends here, if it is still open.
    void CloseBlock(std::uint64_t end);
    // Notes why the walk stopped in `instance` of `element`, which began at `start`.
    void Stop(PlyStep step, const PlyElement& element, std::uint64_t instance, std::uint64_t start,
              const PlyBytes& bytes, const PlyListFound& list);

    const GraphFile& file_;
    const PlyHeader& header_;
    const std::string& shown_;
    ImportedGraph& graph_;
    const bool bigEndian_;
    std::uint64_t offset_ = 0;                     // where the next element begins
    std::vector<std::vector<double>> firstCounts_; // a guessed element's lists' counts
};
