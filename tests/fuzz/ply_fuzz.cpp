// Imports a fuzzed PLY file over an existing graph. Either the import succeeds, printing
// nothing, and the graph holds every invariant with the vertices and edges that a plain,
// sequential model of the format reads from the file: vertex k at the file's k-th position,
// each side of the faces and edges once, where it first appears. Or it fails, printing at
// most a hundred problems and one line that counts the rest (or one refusal), and the graph
// is exactly as it was: its vertices, edges and last path.
//
// Input: one byte that picks the graph imported over, then the file.

#include "base/LineEnds.h"
#include "graph/Graph.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzImport.h"
#include "tests/fuzz/FuzzSandbox.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string gSandbox;

// --- The model: what a well-formed file holds, read one value after the other. -----------

struct ModelProperty {
    std::string name;
    bool isList = false;
    std::string countType;
    std::string type;
};

struct ModelElement {
    std::string name;
    std::uint64_t count = 0;
    std::vector<ModelProperty> properties;
};

struct ModelMesh {
    std::vector<double> positions; // x, y, z of each vertex
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sides;
};

std::vector<std::string> Words(const std::string& line) {
    return SplitAtBlanks(line, IsBlankByte);
}

std::size_t TypeBytes(const std::string& type) {
    if (type == "char" || type == "int8" || type == "uchar" || type == "uint8") {
        return 1;
    }
    if (type == "short" || type == "int16" || type == "ushort" || type == "uint16") {
        return 2;
    }
    return type == "double" || type == "float64" ? 8 : 4;
}

// The values of a body, one after the other.
class ModelValues {
  public:
    ModelValues(const std::string& body, const std::string& format)
        : body_(body), ascii_(format == "ascii"), bigEndian_(format == "binary_big_endian") {}

    // Starts the next instance: in text, the next line that is not blank.
    void NextInstance() {
        if (!ascii_) {
            return;
        }
        std::string line;
        do {
            FUZZ_REQUIRE(at_ < body_.size());
            line.clear();
            while (at_ < body_.size() && body_[at_] != '\n' && body_[at_] != '\r') {
                line += body_[at_++];
            }
            if (at_ < body_.size()) {
                at_ +=
                    body_[at_] == '\r' && at_ + 1 < body_.size() && body_[at_ + 1] == '\n' ? 2 : 1;
            }
        } while (IsBlankLine(line));
        words_ = Words(line);
        word_ = 0;
    }

    double Value(const std::string& type) { return ascii_ ? FromText(type) : FromBytes(type); }

  private:
    double FromText(const std::string& type) {
        FUZZ_REQUIRE(word_ < words_.size());
        const std::string& word = words_[word_++];
        if (type == "float" || type == "float32") {
            return std::strtof(word.c_str(), nullptr);
        }
        if (type == "double" || type == "float64") {
            return std::strtod(word.c_str(), nullptr);
        }
        return static_cast<double>(std::strtoll(word.c_str(), nullptr, 10));
    }

    double FromBytes(const std::string& type) {
        const std::size_t size = TypeBytes(type);
        FUZZ_REQUIRE(at_ + size <= body_.size());
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t from = bigEndian_ ? i : size - 1 - i;
            bits = bits << 8 | static_cast<unsigned char>(body_[at_ + from]);
        }
        at_ += size;
        if (type == "float" || type == "float32") {
            float value;
            const std::uint32_t word = static_cast<std::uint32_t>(bits);
            std::memcpy(&value, &word, 4);
            return value;
        }
        if (type == "double" || type == "float64") {
            double value;
            std::memcpy(&value, &bits, 8);
            return value;
        }
        const int shift = static_cast<int>(64 - 8 * size);
        const bool isSigned = type == "char" || type == "int8" || type == "short" ||
                              type == "int16" || type == "int" || type == "int32";
        return isSigned ? static_cast<double>(static_cast<std::int64_t>(bits << shift) >> shift)
                        : static_cast<double>(bits);
    }

    const std::string& body_;
    const bool ascii_;
    const bool bigEndian_;
    std::size_t at_ = 0;
    std::vector<std::string> words_;
    std::size_t word_ = 0;
};

// Reads a file that the import took: the header, then every instance in order.
ModelMesh ModelRead(const std::string& file) {
    std::vector<ModelElement> elements;
    std::string format;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = file.find('\n', at);
        FUZZ_REQUIRE(end != std::string::npos || file.size() > at);
        std::string line = file.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? file.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        if (words[0] == "end_header") {
            break;
        }
        if (words[0] == "format") {
            format = words[1];
        } else if (words[0] == "element") {
            elements.push_back(
                ModelElement{words[1], std::strtoull(words[2].c_str(), nullptr, 10), {}});
        } else if (words[0] == "property") {
            const bool isList = words[1] == "list";
            elements.back().properties.push_back(ModelProperty{
                words.back(), isList, isList ? words[2] : "", words[words.size() - 2]});
        }
    }
    const std::string body = file.substr(at);
    ModelValues values(body, format);
    ModelMesh mesh;
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    auto side = [&](double from, double to) {
        const auto a = static_cast<std::uint32_t>(from);
        const auto b = static_cast<std::uint32_t>(to);
        if (seen.insert({std::min(a, b), std::max(a, b)}).second) {
            mesh.sides.push_back({a, b});
        }
    };
    for (const ModelElement& element : elements) {
        if (element.properties.empty()) {
            continue; // no values, in either encoding: no lines, no bytes
        }
        // A line of text holds an instance of an element not taken whatever it holds: it
        // is not read. In binary its values must be stepped over.
        const bool taken =
            element.name == "vertex" || element.name == "face" || element.name == "edge";
        for (std::uint64_t i = 0; i < element.count; ++i) {
            values.NextInstance();
            if (!taken && format == "ascii") {
                continue;
            }
            double position[3] = {0, 0, 0};
            double ends[2] = {0, 0};
            for (const ModelProperty& property : element.properties) {
                if (!property.isList) {
                    const double value = values.Value(property.type);
                    const char* const axes[] = {"x", "y", "z"};
                    for (int a = 0; a < 3; ++a) {
                        if (element.name == "vertex" && property.name == axes[a]) {
                            position[a] = value;
                        }
                    }
                    if (element.name == "edge" && property.name == "vertex1") {
                        ends[0] = value;
                    }
                    if (element.name == "edge" && property.name == "vertex2") {
                        ends[1] = value;
                    }
                    continue;
                }
                const auto count = static_cast<std::uint64_t>(values.Value(property.countType));
                std::vector<double> items;
                for (std::uint64_t k = 0; k < count; ++k) {
                    items.push_back(values.Value(property.type));
                }
                if (element.name == "face" &&
                    (property.name == "vertex_indices" || property.name == "vertex_index")) {
                    for (std::size_t k = 0; k < items.size(); ++k) {
                        side(items[k], items[(k + 1) % items.size()]);
                    }
                }
            }
            if (element.name == "vertex") {
                mesh.positions.insert(mesh.positions.end(), position, position + 3);
            } else if (element.name == "edge") {
                side(ends[0], ends[1]);
            }
        }
    }
    return mesh;
}

// --- The checks. ---------------------------------------------------------------------------

void CheckAgainstModel(const Graph& graph, const ModelMesh& mesh) {
    FUZZ_REQUIRE(3ull * graph.numVertices == mesh.positions.size());
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        const Vertex& vertex = graph.vertices[v];
        FUZZ_REQUIRE(vertex.id == v);
        FUZZ_REQUIRE(vertex.x == mesh.positions[3 * v] && vertex.y == mesh.positions[3 * v + 1] &&
                     vertex.z == mesh.positions[3 * v + 2]);
    }
    FUZZ_REQUIRE(graph.numEdges == mesh.sides.size());
    for (std::uint32_t e = 0; e < graph.numEdges; ++e) {
        FUZZ_REQUIRE(graph.edges[e].from == mesh.sides[e].first &&
                     graph.edges[e].to == mesh.sides[e].second);
    }
    FUZZ_REQUIRE(graph.path.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gSandbox = SandboxTakingOutput("ply-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    Graph graph;
    MakeStartingGraph(graph, data[0]);

    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string path = gSandbox + "/mesh.ply";
    WriteFile(path, file);
    if (CheckImport(graph, path, {path}, "")) {
        CheckAgainstModel(graph, ModelRead(file));
    }
    FUZZ_REQUIRE(HoldsOnly(gSandbox, {"output", "mesh.ply"}));
    return 0;
}
