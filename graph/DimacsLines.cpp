/*
 * Sorts DIMACS lines by their first field and reads problem, arc and coordinate lines field by
 * field through a FieldCursor, each reader stopping at the first field that does not match. The
 * arc and coordinate readers give an empty string when the line reads, and otherwise a message:
 * the form the line should have, or a vertex out of range. Vertex numbers count from 1 in the file
 * and become indices from 0 only once their range is checked.
 */
#include "graph/DimacsLines.h"

#include "graph/TextFields.h"

namespace {

constexpr const char* kArcForm = "an arc reads 'a FROM TO WEIGHT'";
constexpr const char* kCoordinatesForm = "a coordinate line reads 'v VERTEX X Y'";

// Vertex `number` of 1 to `vertices`, from 0; empty when it is one, otherwise the reason.
std::string VertexInRange(std::uint64_t number, std::uint64_t vertices, VERTEX_ID& vertex) {
    // Vertex 0 is always out of range; with kUnknownVertices no other number can be. For example,
    // number 6 with 5 vertices gives "vertex 6 is out of range: the graph has 5 vertices".
    if (number == 0 || number > vertices) {
        return "vertex " + std::to_string(number) + " is out of range: the graph has " +
               std::to_string(vertices) + (vertices == 1 ? " vertex" : " vertices");
    }
    // Number 1 becomes index 0; out of range, `vertex` keeps the value the caller gave it.
    vertex = static_cast<VERTEX_ID>(number - 1);
    return std::string();
}

} // namespace

DimacsKind ClassifyDimacs(std::string_view line, std::string_view dataKeyword) {
    FieldCursor fields(line);
    const std::string_view keyword = fields.Field();
    if (keyword.empty()) {
        return DimacsKind::Blank;
    }
    // Any keyword that begins with 'c' is a comment, not only "c" itself.
    if (keyword[0] == 'c') {
        return DimacsKind::Comment;
    }
    if (keyword == "p") {
        return DimacsKind::Problem;
    }
    // A line with another keyword, such as an 'a' line in the coordinates file, is Other.
    return keyword == dataKeyword ? DimacsKind::Data : DimacsKind::Other;
}

bool ReadGraphProblemLine(std::string_view line, std::uint64_t& vertices, std::uint64_t& arcs) {
    FieldCursor fields(line);
    return fields.Take("p") && fields.Take("sp") && fields.Unsigned(vertices) &&
           fields.Unsigned(arcs) && fields.AtEnd();
}

bool ReadCoordinatesProblemLine(std::string_view line, std::uint64_t& vertices) {
    FieldCursor fields(line);
    return fields.Take("p") && fields.Take("aux") && fields.Take("sp") && fields.Take("co") &&
           fields.Unsigned(vertices) && fields.AtEnd();
}

std::string ReadArc(std::string_view line, std::uint64_t vertices, ImportedSide& side) {
    FieldCursor fields(line);
    // The result is not checked: the reader calls this only for lines ClassifyDimacs found to be
    // data.
    fields.Take("a");
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    double weight = 0.0;
    std::string_view field;
    if (!fields.Unsigned(from) || !fields.Unsigned(to) ||
        ReadNumberField(fields, weight, field) != NumberField::Read || !fields.AtEnd()) {
        // A bad field and a field left over give the same message.
        return kArcForm;
    }
    // `from` is checked first; when it is out of range its problem is returned and `side.to` is
    // not set.
    std::string problem = VertexInRange(from, vertices, side.from);
    return problem.empty() ? VertexInRange(to, vertices, side.to) : problem;
}

std::string ReadCoordinates(std::string_view line, std::uint64_t vertices, VERTEX_ID& vertex,
                            ImportedPoint& point) {
    FieldCursor fields(line);
    fields.Take("v");
    std::uint64_t number = 0;
    if (!fields.Unsigned(number)) {
        return kCoordinatesForm;
    }
    if (std::string problem = VertexInRange(number, vertices, vertex); !problem.empty()) {
        return problem;
    }
    // The file gives only x and y.
    point.z = 0.0;
    for (double* coordinate : {&point.x, &point.y}) {
        std::string_view field;
        const NumberField outcome = ReadNumberField(fields, *coordinate, field);
        if (outcome == NumberField::Missing) {
            return kCoordinatesForm;
        }
        // Any outcome other than Missing or Read is reported with the field's own text.
        if (outcome != NumberField::Read) {
            return CoordinateProblem(outcome, field);
        }
    }
    // A field after Y breaks the form.
    return fields.AtEnd() ? std::string() : kCoordinatesForm;
}
