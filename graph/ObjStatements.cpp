#include "graph/ObjStatements.h"

#include <cstring>

namespace {

// Where a comment begins among the fields at `p`: a '#' at the start of a field; `end`
// when none does.
const char* CommentStart(const char* p, const char* end) {
    for (const char* hash = p; (hash = static_cast<const char*>(std::memchr(
                                    hash, '#', static_cast<std::size_t>(end - hash)))) != nullptr;
         ++hash) {
        if (hash == p || FieldCursor::IsBlank(hash[-1])) {
            return hash;
        }
    }
    return end;
}

// An integer in a reference, to be read and let go.
bool SkipInteger(const char*& p, const char* end) {
    std::int64_t ignored;
    return ReadInteger(p, end, ignored);
}

} // namespace

ObjStatement ClassifyObj(std::string_view statement) {
    FieldCursor fields(statement);
    fields.SkipBlanks();
    ObjKind kind = ObjKind::Other;
    if (fields.end - fields.p >= 1 && fields.EndsField(fields.p + 1)) {
        switch (*fields.p) {
        case 'v':
            kind = ObjKind::Vertex;
            break;
        case 'f':
            kind = ObjKind::Face;
            break;
        case 'l':
            kind = ObjKind::Polyline;
            break;
        default:
            break;
        }
    }
    if (kind != ObjKind::Other) {
        ++fields.p;
        fields.end = CommentStart(fields.p, fields.end);
    }
    return ObjStatement{kind, fields};
}

std::uint64_t CountReferences(FieldCursor fields) {
    std::uint64_t count = 0;
    while (!fields.Field().empty()) {
        ++count;
    }
    return count;
}

bool ReadReference(FieldCursor& fields, std::int64_t& index, std::string_view& field) {
    fields.SkipBlanks();
    const char* p = fields.p;
    const char* end = fields.end;
    bool wellFormed = ReadInteger(p, end, index);
    // i/t, i/t/n or i//n: each part present but t in i//n.
    if (wellFormed && !fields.EndsField(p)) {
        wellFormed = *p++ == '/';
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
        wellFormed = wellFormed && fields.EndsField(p);
    }
    if (!wellFormed) {
        field = fields.Field();
        return false;
    }
    fields.p = p;
    return true;
}

std::string ResolveIndex(std::int64_t index, std::uint64_t before, std::uint64_t total,
                         VERTEX_ID& vertex) {
    if (index == 0) {
        return "vertex index 0: indices count from 1";
    }
    if (index > 0) {
        if (static_cast<std::uint64_t>(index) > total) {
            return "vertex index " + std::to_string(index) + " is out of range: the file has " +
                   std::to_string(total) + (total == 1 ? " vertex" : " vertices");
        }
        vertex = static_cast<VERTEX_ID>(index - 1);
        return std::string();
    }
    const std::uint64_t back = static_cast<std::uint64_t>(-index);
    if (back > before) {
        return "vertex index " + std::to_string(index) +
               " reaches before the first vertex: " + std::to_string(before) +
               (before == 1 ? " comes" : " come") + " before this line";
    }
    vertex = static_cast<VERTEX_ID>(before - back);
    return std::string();
}

std::string ReadVertex(FieldCursor fields, ImportedPoint& point) {
    double* const coordinates[] = {&point.x, &point.y, &point.z};
    for (int i = 0; i < 3; ++i) {
        std::string_view field;
        const NumberField outcome = ReadNumberField(fields, *coordinates[i], field);
        if (outcome == NumberField::Missing) {
            return "a vertex needs x, y and z; this one has " + std::to_string(i) +
                   (i == 1 ? " coordinate" : " coordinates");
        }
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
