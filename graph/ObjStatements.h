#pragma once

#include "graph/GraphTypes.h"
#include "graph/ImportedGraph.h"
#include "graph/TextFields.h"

#include <cstdint>
#include <string>
#include <string_view>

// The statements of a Wavefront OBJ file that make a graph, read the same way by both
// passes of the reader (graph/ObjReader.cpp), so that what the first counts is what the
// second finds. Those that every line meets are inline: a mesh has millions of lines.

enum class ObjKind { Vertex, Face, Polyline, Other };

struct ObjStatement {
    ObjKind kind;
    FieldCursor fields; // behind the keyword
};

inline ObjStatement ClassifyObj(std::string_view statement) {
    FieldCursor fields(statement);
    fields.SkipBlanks();
    ObjKind kind = ObjKind::Other;
    if (fields.p != fields.end && fields.EndsField(fields.p + 1)) {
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
            return ObjStatement{kind, fields};
        }
        ++fields.p;
    }
    return ObjStatement{kind, fields};
}

// Whether the statement ends before the next field: nothing but blanks is left, or a
// comment ('#' where a field begins). Steps over the blanks.
inline bool AtStatementEnd(FieldCursor& fields) {
    fields.SkipBlanks();
    return fields.p == fields.end || *fields.p == '#';
}

// The slots of sides that a face or a polyline of that many references takes: a face's
// sides go round it, a polyline's join neighbours. One that names too few vertices takes
// none.
inline std::uint64_t SidesOf(ObjKind kind, std::uint64_t references) {
    if (references < 2) {
        return 0;
    }
    return kind == ObjKind::Face ? references : references - 1;
}

// The number of fields of a face or a polyline: its vertex references, if well formed.
inline std::uint64_t CountReferences(FieldCursor fields) {
    std::uint64_t count = 0;
    for (; !AtStatementEnd(fields); fields.Field()) {
        ++count;
    }
    return count;
}

// ReadReference for the forms with slashes, and for fields of no form.
bool ReadSlashedReference(FieldCursor& fields, std::int64_t& index, std::string_view& field);

// Reads the reference at the next field, which AtStatementEnd found: i, i/t, i//n or i/t/n,
// into its vertex index i (t and n name texture coordinates and normals, of no use to a
// graph); false for another field, which `field` then holds. Either way the field is taken.
inline bool ReadReference(FieldCursor& fields, std::int64_t& index, std::string_view& field) {
    const char* p = fields.p;
    if (ReadInteger(p, fields.end, index) && fields.EndsField(p)) {
        fields.p = p;
        return true;
    }
    return ReadSlashedReference(fields, index, field);
}

// The vertex, from 0, that index `index` names in a file of `total` vertices, on a line
// with `before` vertices above it: 1 is the first, -1 the last one before the line. False
// when it names none; IndexProblem tells why.
inline bool ResolveIndex(std::int64_t index, std::uint64_t before, std::uint64_t total,
                         VERTEX_ID& vertex) {
    if (index > 0 && static_cast<std::uint64_t>(index) <= total) {
        vertex = static_cast<VERTEX_ID>(index - 1);
        return true;
    }
    if (index < 0 && static_cast<std::uint64_t>(-index) <= before) {
        vertex = static_cast<VERTEX_ID>(before - static_cast<std::uint64_t>(-index));
        return true;
    }
    return false;
}

std::string IndexProblem(std::int64_t index, std::uint64_t before, std::uint64_t total);

// Reads the x, y and z of a vertex statement (further components are ignored); empty when
// they read as finite numbers, otherwise the reason.
std::string ReadVertex(FieldCursor fields, ImportedPoint& point);

// Why a face or a polyline of `references` vertices cannot stand.
std::string TooFewReferences(ObjKind kind, std::uint64_t references);
