/*
 * Reads vertex references written with slashes and the coordinates of vertex statements. It also
 * words the problems found in indices, in vertices, and in faces or polylines that name too few
 * vertices.
 */
#include "graph/ObjStatements.h"

namespace {

// An integer in a reference, to be read and let go.
bool SkipInteger(const char*& p, const char* end) {
    std::int64_t ignored;
    return ReadInteger(p, end, ignored);
}

} // namespace

// Works on a copy of the cursor and moves the real one only on success; on failure the whole field
// is taken. Example: '5//2' reads 5, sees the second slash and skips 2. '5/3/' fails because no
// integer follows the last slash. '5/' fails too, since t may be left out only when a slash and n
// follow.
bool ReadSlashedReference(FieldCursor& fields, std::int64_t& index, std::string_view& field) {
    const char* p = fields.p;
    const char* end = fields.end;
    // i/t, i/t/n or i//n: each part present but t in i//n.
    bool wellFormed = ReadInteger(p, end, index) && !fields.EndsField(p) && *p++ == '/';
    if (wellFormed && p != end && *p == '/') {
        ++p;
        wellFormed = SkipInteger(p, end);
    } else if (wellFormed) {
        wellFormed = SkipInteger(p, end);
        if (wellFormed && !fields.EndsField(p) && *p == '/') {
            ++p;
            wellFormed = SkipInteger(p, end);
        }
    }
    if (!wellFormed || !fields.EndsField(p)) {
        field = fields.Field();
        return false;
    }
    fields.p = p;
    return true;
}

// Covers the three cases in which ResolveIndex names no vertex: zero, a positive index past the
// file's total, and a negative index reaching back past the vertices above the line, such as -3
// with 2 before it.
std::string IndexProblem(std::int64_t index, std::uint64_t before, std::uint64_t total) {
    if (index == 0) {
        return "vertex index 0: indices count from 1";
    }
    if (index > 0) {
        return "vertex index " + std::to_string(index) + " is out of range: the file has " +
               std::to_string(total) + (total == 1 ? " vertex" : " vertices");
    }
    return "vertex index " + std::to_string(index) +
           " reaches before the first vertex: " + std::to_string(before) +
           (before == 1 ? " comes" : " come") + " before this line";
}

// When the statement ends early, i is the number of coordinates read so far, so 'v 1 2' reports 2
// coordinates. Fields after z are never looked at.
std::string ReadVertex(FieldCursor fields, ImportedPoint& point) {
    double* const coordinates[] = {&point.x, &point.y, &point.z};
    for (int i = 0; i < 3; ++i) {
        if (AtStatementEnd(fields)) {
            return "a vertex needs x, y and z; this one has " + std::to_string(i) +
                   (i == 1 ? " coordinate" : " coordinates");
        }
        std::string_view field;
        const NumberField outcome = ReadNumberField(fields, *coordinates[i], field);
        if (outcome != NumberField::Read) {
            return CoordinateProblem(outcome, field);
        }
    }
    return std::string();
}

std::string TooFewReferences(ObjKind kind, std::uint64_t references) {
    return std::string(kind == ObjKind::Face ? "a face" : "a line") +
           " needs at least 2 vertices; this one has " + std::to_string(references);
}
