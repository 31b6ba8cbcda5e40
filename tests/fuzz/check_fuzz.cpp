// Checks a fuzzed file and compares what the check prints with a plain model that reads the
// file line by line with sscanf and finds repeats with a map of the pairs met: the same
// lines and the same messages, byte for byte, in chunks of any size. The model takes the
// length of an edge and the tolerance of its weight from the program (graph/Distance.h,
// graph/WeightAgreement.h); the unit tests hold those to their numbers.
//
// Input: one byte that picks the chunk size (its low three bits) and a block boundary for
// the file to cross (its top two bits), then the file.

#include "graph/Distance.h"
#include "graph/GraphCheck.h"
#include "graph/WeightAgreement.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzSandbox.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string gSandbox;
const CaughtOutput* gOutput = nullptr;

// Chunks of a byte, of a few bytes, of a few lines, of more than the fuzzed bytes.
constexpr std::uint64_t kChunkSizes[] = {1, 2, 7, 64, 300, 4096, 1 << 20, kChunkBytes};

struct ModelPoint {
    double x, y, z;
};

// An edge line that reads well, with its weight column as "%lf" reads it behind the ends.
struct ModelEdge {
    unsigned line;
    unsigned from, to;
    int weightRead; // sscanf's result: EOF for no column, 0 for text that is not a number
    double weight;
    std::string weightText; // the column up to a blank, when it is not a number
};

std::string WeightText(const char* column) {
    const char* blanks = " \t\n\v\f\r";
    column += std::strspn(column, blanks);
    return std::string(column, std::strcspn(column, blanks));
}

// What checking `file`, named `name`, must print.
std::string ModelCheck(const std::string& file, const char* name) {
    std::vector<std::string> messages; // by line, from 0
    std::vector<std::string> lines = SplitLines(file);
    messages.resize(lines.size());
    std::vector<ModelPoint> points;
    std::vector<ModelEdge> edges;
    for (unsigned i = 0; i < lines.size(); ++i) {
        const ModelLine read = ReadModelLine(lines[i]);
        const unsigned number = i + 1;
        if (read.kind == ModelLine::Kind::Vertex) {
            if (read.id != points.size()) {
                Appendf(messages[i], "%s:%u: Mismatched vertex id.\n", name, number);
            }
            points.push_back(ModelPoint{read.x, read.y, read.z});
        } else if (read.kind == ModelLine::Kind::Edge) {
            ModelEdge edge{number, read.from, read.to, 0, 0.0, ""};
            const char* column = lines[i].c_str() + read.idsEnd;
            edge.weightRead = std::sscanf(column, "%lf", &edge.weight);
            edge.weightText = WeightText(column);
            edges.push_back(edge);
        } else {
            Appendf(messages[i], "%s:%u: %s (%s)\n", name, number, read.words, lines[i].c_str());
        }
    }
    const auto vertexCount = static_cast<unsigned>(points.size());
    unsigned kept = 0;
    std::map<std::pair<unsigned, unsigned>, unsigned> firstLine;
    for (const ModelEdge& edge : edges) {
        std::string& message = messages[edge.line - 1];
        if (edge.from >= vertexCount || edge.to >= vertexCount) {
            Appendf(message,
                    "%s:%u: Vertex ids out of range. From = %u , To = %u , Nvertices = %d\n", name,
                    edge.line, edge.from, edge.to, static_cast<int>(vertexCount));
            continue;
        }
        ++kept;
        if (edge.from == edge.to) {
            Appendf(message, "%s:%u: edge from a vertex to itself\n", name, edge.line);
        }
        const auto first =
            firstLine.emplace(std::minmax(edge.from, edge.to), edge.line).first->second;
        if (first != edge.line) {
            Appendf(message, "%s:%u: edge %u-%u listed again (first on line %u)\n", name, edge.line,
                    edge.from, edge.to, first);
        }
        const ModelPoint& a = points[edge.from];
        const ModelPoint& b = points[edge.to];
        const double length = Distance(a, b);
        if (edge.weightRead == 1 && !WeightAgrees(edge.weight, length, a, b)) {
            Appendf(message, "%s:%u: weight %lf differs from the length %lf\n", name, edge.line,
                    edge.weight, length);
        } else if (edge.weightRead == 0) {
            Appendf(message, "%s:%u: weight %s is not a number\n", name, edge.line,
                    edge.weightText.c_str());
        }
    }
    std::string output;
    unsigned problems = 0;
    for (const std::string& message : messages) {
        output += message;
        for (char c : message) {
            problems += c == '\n';
        }
    }
    Appendf(output, "%s: %u vertices, %u edges, %u problems\n", name, vertexCount, kept, problems);
    return output;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gSandbox = MakeSandbox("check-fuzz");
    gOutput = &CatchOutputIn(gSandbox);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string file =
        PaddedAcross(kBlockBoundaries[data[0] >> 6],
                     std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::string path = gSandbox + "/graph.txt";
    WriteFile(path, file);
    const std::string expected = ModelCheck(file, "g.txt");
    // A file padded across a large block is cut in no more than about a thousand chunks.
    const std::uint64_t chunkBytes =
        std::max<std::uint64_t>(kChunkSizes[data[0] & 7], file.size() / 1000);
    FUZZ_REQUIRE(CheckGraphFile(path, "g.txt", chunkBytes));
    const std::string output = gOutput->Take();
    if (output != expected) {
        std::fprintf(stderr, "--- printed\n%s--- expected\n%s", output.c_str(), expected.c_str());
        FUZZ_REQUIRE(output == expected);
    }
    FUZZ_REQUIRE(HoldsOnly(gSandbox, {"output", "graph.txt"}));
    return 0;
}
