#pragma once

#include "graph/GraphTypes.h"
#include "graph/ImportedGraph.h"
#include "graph/TextFields.h"

#include <cstdint>
#include <string>
#include <string_view>

// The statements of a Wavefront OBJ file that make a graph, read the same way by both
// passes of the reader (graph/ObjReader.cpp), so that what the first counts is what the
// second finds.

enum class ObjKind { Vertex, Face, Polyline, Other };

struct ObjStatement {
    ObjKind kind;
    FieldCursor fields; // behind the keyword, up to a comment ('#' where a field begins)
};

ObjStatement ClassifyObj(std::string_view statement);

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
std::uint64_t CountReferences(FieldCursor fields);

// Reads the next reference, i, i/t, i//n or i/t/n, into its vertex index i (t and n name
// texture coordinates and normals, which a graph has no use for); false for another field,
// which `field` then holds. Either way the field is taken.
bool ReadReference(FieldCursor& fields, std::int64_t& index, std::string_view& field);

// The vertex, from 0, that index `index` names in a file of `total` vertices, on a line
// with `before` vertices above it: 1 is the first, -1 the last one before the line. Empty
// when it names one; otherwise the reason.
std::string ResolveIndex(std::int64_t index, std::uint64_t before, std::uint64_t total,
                         VERTEX_ID& vertex);

// Reads the x, y and z of a vertex statement (further components are ignored); empty when
// they read as finite numbers, otherwise the reason.
std::string ReadVertex(FieldCursor fields, ImportedPoint& point);

// Why a face or a polyline of `references` vertices cannot stand.
std::string TooFewReferences(ObjKind kind, std::uint64_t references);
