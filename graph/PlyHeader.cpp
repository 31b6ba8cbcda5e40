/*
 * Reads a PLY header a block at a time, gathering its lines and handing each to HeaderParser,
 * which checks it against the lines before it and keeps every problem with its line instead of
 * stopping. Element lines append to header.elements, and property lines go through current_ to the
 * element declared last, where a known name in a vertex, face or edge element gives the property
 * its role. At end_header, Finish checks what needs the whole header. ReadPlyHeader then notes the
 * problems in graph, sorted by line, and succeeds only for a header that ended with none.
 */
#include "graph/PlyHeader.h"

#include "graph/GraphFile.h"
#include "graph/ImportedGraph.h"
#include "graph/PlyWords.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

struct TypeName {
    const char* name;
    PlyType type;
};

// Both names of each type: PLY's first ones and the sized ones that came later.
constexpr TypeName kTypeNames[] = {
    {"char", PlyType::Int8},       {"int8", PlyType::Int8},       {"uchar", PlyType::UInt8},
    {"uint8", PlyType::UInt8},     {"short", PlyType::Int16},     {"int16", PlyType::Int16},
    {"ushort", PlyType::UInt16},   {"uint16", PlyType::UInt16},   {"int", PlyType::Int32},
    {"int32", PlyType::Int32},     {"uint", PlyType::UInt32},     {"uint32", PlyType::UInt32},
    {"float", PlyType::Float32},   {"float32", PlyType::Float32}, {"double", PlyType::Float64},
    {"float64", PlyType::Float64},
};

// A linear search over both names of each type; when nothing matches, `type` is left as it was.
bool TypeNamed(std::string_view name, PlyType& type) {
    for (const TypeName& known : kTypeNames) {
        if (name == known.name) {
            type = known.type;
            return true;
        }
    }
    return false;
}

struct RoleName {
    PlyKind kind;
    const char* name;
    PlyRole role;
};

// The properties the import takes, by the element that has them.
constexpr RoleName kRoleNames[] = {
    {PlyKind::Vertex, "x", PlyRole::X},
    {PlyKind::Vertex, "y", PlyRole::Y},
    {PlyKind::Vertex, "z", PlyRole::Z},
    {PlyKind::Face, "vertex_indices", PlyRole::VertexIndices},
    {PlyKind::Face, "vertex_index", PlyRole::VertexIndices},
    {PlyKind::Edge, "vertex1", PlyRole::Vertex1},
    {PlyKind::Edge, "vertex2", PlyRole::Vertex2},
};

// Any other name gives Skipped, and such an element's properties get no role.
PlyKind KindNamed(std::string_view name) {
    return name == "vertex" ? PlyKind::Vertex
           : name == "face" ? PlyKind::Face
           : name == "edge" ? PlyKind::Edge
                            : PlyKind::Skipped;
}

// The roles an element of `kind` must have each once, and how they are named in a problem.
struct NeededRole {
    PlyKind kind;
    PlyRole role;
    const char* name;
};

// Finish checks these against each element of the matching kind; `name` is how the problem words
// the missing property.
constexpr NeededRole kNeededRoles[] = {
    {PlyKind::Vertex, PlyRole::X, "property x"},
    {PlyKind::Vertex, PlyRole::Y, "property y"},
    {PlyKind::Vertex, PlyRole::Z, "property z"},
    {PlyKind::Face, PlyRole::VertexIndices, "list vertex_indices (or vertex_index)"},
    {PlyKind::Edge, PlyRole::Vertex1, "property vertex1"},
    {PlyKind::Edge, PlyRole::Vertex2, "property vertex2"},
};

// Reads the header's lines one by one and checks each against what came before it.
class HeaderParser {
  public:
    HeaderParser(const std::string& shown, PlyHeader& header, ImportedGraph& graph)
        : shown_(shown), header_(header), graph_(graph) {}

    // Takes line `number`; false once the header has ended (or cannot be a PLY header).
    bool Take(std::uint64_t number, std::string_view line) {
        line_ = number;
        const std::vector<std::string_view> words = SplitWords(line);
        // The first line must be the single word ply; anything else ends the header at once, since
        // the rest could not be a PLY header.
        if (number == 1) {
            if (words.size() != 1 || words[0] != "ply") {
                NotPly();
                return false;
            }
            return true;
        }
        // Blank, comment and obj_info lines carry nothing the import takes.
        if (words.empty() || words[0] == "comment" || words[0] == "obj_info") {
            return true;
        }
        if (words[0] == "format") {
            TakeFormat(words);
        } else if (words[0] == "element") {
            TakeElement(words);
        } else if (words[0] == "property") {
            TakeProperty(words);
        } else if (words[0] == "end_header") {
            if (words.size() != 1) {
                Problem("'end_header' stands alone on its line");
            }
            // Finish runs here so that its problems join the others before ReadPlyHeader notes
            // them; false tells the reader to stop gathering lines.
            ended_ = true;
            Finish();
            return false;
        } else {
            Problem("unknown header line '" + ShownWord(words[0]) + "'");
        }
        return true;
    }

    bool Ended() const { return ended_; }

    // The file does not begin with the line `ply`.
    void NotPly() {
        // Set to 1 because NotPly can come before any line was taken, through Unended or LongLine.
        line_ = 1;
        Problem("not a PLY file: its first line is not 'ply'");
    }

    // Line `number` is longer than any header line can be.
    void LongLine(std::uint64_t number) {
        if (number == 1) {
            NotPly();
            return;
        }
        line_ = number;
        Problem("a header line is longer than " + std::to_string(kLongestHeaderLine) + " bytes");
    }

    // The file ends before `end_header`.
    void Unended() {
        // No line was taken: the file is empty, which reads as not being PLY.
        if (line_ == 0) {
            NotPly();
            return;
        }
        Problem("the header has no line 'end_header'");
    }

    // Notes the problems found, in the order of their lines: some are found only at the
    // end of the header.
    void NoteProblems() {
        std::stable_sort(
            problems_.begin(), problems_.end(),
            [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
        for (const LineProblem& problem : problems_) {
            graph_.Problem(shown_, problem.line, problem.reason);
        }
    }

    bool HasProblems() const { return !problems_.empty(); }

  private:
    struct LineProblem {
        std::uint64_t line;
        std::string reason;
    };

    void Problem(const std::string& reason) { Problem(line_, reason); }
    void Problem(std::uint64_t line, const std::string& reason) {
        problems_.push_back(LineProblem{line, reason});
    }

    void TakeFormat(const std::vector<std::string_view>& words) {
        if (sawFormat_) {
            Problem("a second format line");
            return;
        }
        sawFormat_ = true;
        // With the wrong number of words the format stays at its default, but the problem keeps
        // the body from being read by it.
        if (words.size() != 3) {
            Problem("a format line is 'format ascii 1.0', 'format binary_little_endian 1.0' "
                    "or 'format binary_big_endian 1.0'");
            return;
        }
        if (words[1] == "ascii") {
            header_.format = PlyFormat::Ascii;
        } else if (words[1] == "binary_little_endian") {
            header_.format = PlyFormat::BinaryLittleEndian;
        } else if (words[1] == "binary_big_endian") {
            header_.format = PlyFormat::BinaryBigEndian;
        } else {
            Problem("unknown format '" + ShownWord(words[1]) +
                    "': the formats are ascii, binary_little_endian and binary_big_endian");
        }
        // Checked even when the format is unknown, so that both problems are shown.
        if (words[2] != "1.0") {
            Problem("unknown version '" + ShownWord(words[2]) + "': only PLY 1.0 is read");
        }
    }

    void TakeElement(const std::vector<std::string_view>& words) {
        if (words.size() != 3) {
            Problem("an element line is 'element NAME COUNT'");
            // Cleared so that the properties after a malformed element line are reported as
            // outside any element, not joined to the element before it.
            current_ = nullptr;
            return;
        }
        PlyElement element;
        element.name = std::string(words[1]);
        element.line = line_;
        element.kind = KindNamed(words[1]);
        const char* end = words[2].data() + words[2].size();
        // from_chars into an unsigned count takes digits alone: "-1" fails, and "12x" stops before
        // the x, which `next != end` catches. On failure the count stays 0.
        auto [next, error] = std::from_chars(words[2].data(), end, element.count);
        if (error != std::errc() || next != end) {
            Problem("the count of element " + ShownWord(words[1]) + " is not a whole number: '" +
                    ShownWord(words[2]) + "'");
        }
        // Only the first element of each taken kind keeps its kind; a later one becomes Skipped,
        // so its properties get no roles.
        if (element.kind != PlyKind::Skipped) {
            for (const PlyElement& earlier : header_.elements) {
                if (earlier.kind == element.kind) {
                    Problem("a second element " + element.name);
                    element.kind = PlyKind::Skipped;
                }
            }
        }
        header_.elements.push_back(element);
        // Taken after push_back, which may move the vector's elements, and replaced at the next
        // element line before another push_back can move them.
        current_ = &header_.elements.back();
    }

    void TakeProperty(const std::vector<std::string_view>& words) {
        const bool isList = words.size() > 1 && words[1] == "list";
        if (words.size() != (isList ? 5u : 3u)) {
            Problem("a property line is 'property TYPE NAME' or 'property list COUNTTYPE "
                    "ITEMTYPE NAME'");
            return;
        }
        if (current_ == nullptr) {
            Problem("a property outside any element");
            return;
        }
        PlyProperty property;
        property.isList = isList;
        // In both shapes the name is the last word and the value's type is the one before it.
        property.name = std::string(words.back());
        bool typesKnown = true;
        if (isList && !TypeNamed(words[2], property.countType)) {
            Problem("unknown type '" + ShownWord(words[2]) + "'");
            typesKnown = false;
        }
        if (!TypeNamed(words[words.size() - 2], property.type)) {
            Problem("unknown type '" + ShownWord(words[words.size() - 2]) + "'");
            typesKnown = false;
        }
        // Skipped when a type was unknown, since countType then still holds its default.
        if (typesKnown && isList && !PlyTypeIsInteger(property.countType)) {
            Problem("the count of list " + ShownWord(property.name) +
                    " must be of an integer type, not " + PlyTypeName(property.countType));
        }
        // Before push_back, so that the duplicate check in TakeRole sees only earlier properties.
        TakeRole(property, typesKnown);
        current_->properties.push_back(property);
    }

    // Gives the property its role in its element, if it has one. One of the wrong shape or
    // type is a problem, but keeps its role: the element does not lack it as well.
    void TakeRole(PlyProperty& property, bool typesKnown) {
        for (const RoleName& known : kRoleNames) {
            // An element of kind Skipped matches no entry, so all its properties stay Skipped.
            if (known.kind != current_->kind || property.name != known.name) {
                continue;
            }
            for (const PlyProperty& earlier : current_->properties) {
                // A repeated role stays with the first property; this one stays Skipped, and its
                // values are read past.
                if (earlier.role == known.role) {
                    Problem("a second " +
                            std::string(known.role == PlyRole::VertexIndices
                                            ? "list of vertex indices"
                                            : "property " + property.name) +
                            " in element " + current_->name);
                    return;
                }
            }
            property.role = known.role;
            const bool wantsList = known.role == PlyRole::VertexIndices;
            // Only the position roles may be of a float type. A wrong list shape is reported
            // instead of the type, not besides it.
            if (property.isList != wantsList) {
                Problem(property.name + (wantsList ? " must be a list" : " must not be a list"));
            } else if (typesKnown && known.role != PlyRole::X && known.role != PlyRole::Y &&
                       known.role != PlyRole::Z && !PlyTypeIsInteger(property.type)) {
                Problem(property.name + " must be of an integer type, not " +
                        PlyTypeName(property.type));
            }
        }
    }

    // What only the whole header can tell.
    void Finish() {
        if (!sawFormat_) {
            Problem("the header has no format line");
        }
        bool sawVertex = false;
        for (const PlyElement& element : header_.elements) {
            sawVertex = sawVertex || element.kind == PlyKind::Vertex;
            if (element.kind == PlyKind::Vertex) {
                // At most one element has kind Vertex, since TakeElement makes any second one
                // Skipped.
                header_.vertexCount = element.count;
            }
            for (const NeededRole& needed : kNeededRoles) {
                const bool has = std::any_of(
                    element.properties.begin(), element.properties.end(),
                    [&](const PlyProperty& property) { return property.role == needed.role; });
                // Reported at the element's own line, not at end_header, which is why NoteProblems
                // sorts.
                if (needed.kind == element.kind && !has) {
                    Problem(element.line, "element " + element.name + " has no " + needed.name);
                }
            }
        }
        if (!sawVertex) {
            Problem("the header declares no element vertex");
        }
    }

    const std::string& shown_;
    PlyHeader& header_;
    ImportedGraph& graph_;
    std::uint64_t line_ = 0;
    bool sawFormat_ = false;
    bool ended_ = false;
    PlyElement* current_ = nullptr; // the element that properties now belong to
    std::vector<LineProblem> problems_;
};

// The header is read 64 KiB at a time; a line may span blocks and is gathered in `line`.
constexpr std::size_t kHeaderBlock = 1 << 16;

} // namespace

const char* PlyTypeName(PlyType type) {
    static constexpr const char* kNames[] = {"int8",  "uint8",  "int16",   "uint16",
                                             "int32", "uint32", "float32", "float64"};
    return kNames[static_cast<int>(type)];
}

bool PlyElement::HasLists() const {
    return std::any_of(properties.begin(), properties.end(),
                       [](const PlyProperty& property) { return property.isList; });
}

std::uint64_t PlyElement::FixedBytes() const {
    std::uint64_t bytes = 0;
    for (const PlyProperty& property : properties) {
        // A list adds only its item type's bytes, not its count or its items, hence the rule about
        // lists. For x, y and z as float32 and one uchar: 4 + 4 + 4 + 1 = 13 bytes.
        bytes += PlyTypeBytes(property.type);
    }
    return bytes;
}

bool ReadPlyHeader(const GraphFile& file, const std::string& shown, PlyHeader& header,
                   ImportedGraph& graph) {
    HeaderParser parser(shown, header, graph);
    std::string block(kHeaderBlock, '\0');
    std::string line;         // the line being gathered
    std::uint64_t offset = 0; // of the next block
    std::uint64_t number = 1;
    for (bool going = true; going;) {
        // A failed read is a refusal rather than a problem at a line, and notes none of the
        // problems found so far.
        const std::int64_t count = file.ReadAt(offset, &block[0], block.size());
        if (count < 0) {
            graph.refusal = kUnreadable;
            return false;
        }
        if (count == 0) {
            // A last line without its line end is a line too.
            going = line.empty() || parser.Take(number++, line);
            // At the end of the file the body, if any, starts here: nothing follows.
            header.bodyOffset = offset;
            if (going) {
                parser.Unended();
            }
            break;
        }
        const char* p = block.data();
        const char* end = p + count;
        while (going && p != end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
            const char* stop = lineEnd != nullptr ? lineEnd : end;
            // Counts the bytes gathered in earlier blocks too, and a CR before its LF, and gives
            // up at once: nothing after a line that long is read.
            if (line.size() + static_cast<std::size_t>(stop - p) > kLongestHeaderLine) {
                parser.LongLine(number);
                parser.NoteProblems();
                return false;
            }
            line.append(p, stop);
            p = stop;
            // No LF in the rest of the block: the line goes on in the next one.
            if (lineEnd == nullptr) {
                break;
            }
            ++p;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            going = parser.Take(number++, line);
            line.clear();
            // Updated after each line, so when end_header stops the loop it holds the byte after
            // that line's LF.
            header.bodyOffset = offset + static_cast<std::uint64_t>(p - block.data());
        }
        offset += static_cast<std::uint64_t>(count);
    }
    header.bodyLine = number;
    parser.NoteProblems();
    return parser.Ended() && !parser.HasProblems();
}
