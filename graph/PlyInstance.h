#pragma once

#include "graph/ImportedGraph.h"
#include "graph/PlyHeader.h"

#include <cmath>
#include <cstdint>
#include <string>

// One instance of an element read from either encoding of a PLY body. The encoding is a
// Source of values, which notes the problems it meets itself (a value that is not of its
// type, values that end too soon), naming the instance at `place`:
//   bool Value(const PlyProperty&, double&)        a scalar property's value
//   bool Count(const PlyProperty&, double&)        a list's count
//   bool Item(const PlyProperty&, double&)         the next item of a list
//   bool SkipValue(const PlyProperty&)             a scalar property not taken
//   bool SkipItems(const PlyProperty&, uint64 n)   the items of a list not taken
//   void Problem(const std::string& reason)        a problem at the value last read
// Each is false when the instance cannot be read on. Every value fits a double exactly:
// the integer types are 32 bits at most.

// The instance being read, as problems name it: "face 12".
struct PlyPlace {
    const PlyElement* element = nullptr;
    std::uint64_t instance = 0;

    std::string Name() const { return element->name + " " + std::to_string(instance); }
};

// Where instances go, and what their vertex indices are checked against.
struct PlyTarget {
    ImportedGraph* graph = nullptr; // takes the file's vertices, by their index
    ImportedSide* sides = nullptr;  // where the next side goes
    ImportedSide* sidesEnd = nullptr;
    std::uint64_t vertexCount = 0;
    bool overflowed = false; // more sides came than were counted: the file changed

    void Side(std::uint32_t from, std::uint32_t to) {
        if (sides == sidesEnd) {
            overflowed = true;
            return;
        }
        *sides++ = ImportedSide{from, to};
    }
};

// The problem of a list whose count is negative.
inline std::string NegativeCountProblem(const PlyProperty& property, double count) {
    return "list " + property.name + " has a negative count (" +
           std::to_string(static_cast<long long>(count)) + ")";
}

namespace ply_instance {

// A whole number as a problem shows it.
inline std::string Whole(double value) {
    return std::to_string(static_cast<long long>(value));
}

// Notes that `value` names no vertex of the file.
template <typename Source>
[[gnu::noinline, gnu::cold]] void NoVertex(Source& source, const PlyTarget& target, double value) {
    if (value < 0) {
        source.Problem("vertex index " + Whole(value) + " is negative");
    } else {
        source.Problem("vertex index " + Whole(value) + " is out of range: the file has " +
                       std::to_string(target.vertexCount) + " vertices");
    }
}

// The vertex that `value` names, or a problem.
template <typename Source>
std::uint32_t VertexIndex(Source& source, const PlyTarget& target, double value) {
    if (value < 0 || value >= static_cast<double>(target.vertexCount)) {
        NoVertex(source, target, value);
        return 0;
    }
    return static_cast<std::uint32_t>(value);
}

// A face's sides join each vertex to the next, and the last to the first.
template <typename Source>
bool ReadFace(const PlyProperty& property, std::uint64_t count, Source& source, PlyTarget& target) {
    if (count < 2) {
        source.Problem(std::to_string(count) + " vertex " + (count == 1 ? "index" : "indices") +
                       ", where a face needs at least 2");
        return source.SkipItems(property, count);
    }
    double value;
    if (!source.Item(property, value)) {
        return false;
    }
    const std::uint32_t first = VertexIndex(source, target, value);
    std::uint32_t previous = first;
    for (std::uint64_t i = 1; i < count; ++i) {
        if (!source.Item(property, value)) {
            return false;
        }
        const std::uint32_t next = VertexIndex(source, target, value);
        target.Side(previous, next);
        previous = next;
    }
    target.Side(previous, first);
    return true;
}

inline const char* NonFiniteText(double value) {
    return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
}

} // namespace ply_instance

// Reads instance `instance` of `element` from `source` into `target`: a vertex's position,
// a face's or an edge's sides. False when the source could not go on within it.
template <typename Source>
bool ReadPlyInstance(const PlyElement& element, std::uint64_t instance, Source& source,
                     PlyTarget& target) {
    using namespace ply_instance;
    source.place = PlyPlace{&element, instance};
    double position[3] = {0, 0, 0};
    std::uint32_t ends[2] = {0, 0};
    for (const PlyProperty& property : element.properties) {
        if (property.isList) {
            double count;
            if (!source.Count(property, count)) {
                return false;
            }
            if (count < 0) {
                source.Problem(NegativeCountProblem(property, count));
                return false;
            }
            const auto items = static_cast<std::uint64_t>(count);
            if (property.role != PlyRole::VertexIndices) {
                if (!source.SkipItems(property, items)) {
                    return false;
                }
            } else if (!ReadFace(property, items, source, target)) {
                return false;
            }
            continue;
        }
        if (property.role == PlyRole::Skipped) {
            if (!source.SkipValue(property)) {
                return false;
            }
            continue;
        }
        double value;
        if (!source.Value(property, value)) {
            return false;
        }
        switch (property.role) {
        case PlyRole::X:
        case PlyRole::Y:
        case PlyRole::Z:
            // Positions that are not finite would poison every distance and the view.
            if (!std::isfinite(value)) {
                source.Problem(property.name + " is " + NonFiniteText(value) +
                               ", not a finite number");
            }
            position[static_cast<int>(property.role) - static_cast<int>(PlyRole::X)] = value;
            break;
        case PlyRole::Vertex1:
        case PlyRole::Vertex2:
            ends[property.role == PlyRole::Vertex2] = VertexIndex(source, target, value);
            break;
        default:
            break;
        }
    }
    if (element.kind == PlyKind::Vertex) {
        target.graph->SetPoint(static_cast<std::uint32_t>(instance),
                               ImportedPoint{position[0], position[1], position[2]});
    } else if (element.kind == PlyKind::Edge) {
        target.Side(ends[0], ends[1]);
    }
    return true;
}

// Whether instances of `element` have a shape that QuickPlyInstance takes: a vertex or an
// edge of scalars alone, or a face that is its list of vertex indices alone, as nearly every
// mesh's are.
inline bool HasQuickShape(const PlyElement& element) {
    return element.kind == PlyKind::Face ? element.properties.size() == 1
                                         : element.kind != PlyKind::Skipped && !element.HasLists();
}

// Reads an instance of a quick shape (HasQuickShape) fast, when all is well with it, from a
// Quick source of values that notes no problems:
//   bool Value(PlyType, double&)   the next value
//   bool Skip(PlyType)             steps over the next value
//   bool Ended()                   whether the instance ends there
// False, having kept nothing, when anything is amiss: the caller then reads the instance
// again, from its beginning, with ReadPlyInstance, which tells every problem. `count`,
// when not null, is the count that a face's list must have.
template <typename Quick>
bool QuickPlyInstance(const PlyElement& element, std::uint64_t instance, Quick& quick,
                      PlyTarget& target, const double* count) {
    const double limit = static_cast<double>(target.vertexCount);
    auto isVertex = [limit](double index) { return index >= 0 && index < limit; };
    if (element.kind == PlyKind::Face) {
        const PlyProperty& list = element.properties[0];
        double items;
        double value;
        if (!quick.Value(list.countType, items) || items < 2 ||
            (count != nullptr && items != *count) || !quick.Value(list.type, value) ||
            !isVertex(value)) {
            return false;
        }
        ImportedSide* const mark = target.sides;
        const auto first = static_cast<std::uint32_t>(value);
        std::uint32_t previous = first;
        for (double i = 1; i < items; ++i) {
            if (!quick.Value(list.type, value) || !isVertex(value)) {
                target.sides = mark;
                return false;
            }
            target.Side(previous, static_cast<std::uint32_t>(value));
            previous = static_cast<std::uint32_t>(value);
        }
        target.Side(previous, first);
        if (!quick.Ended()) {
            target.sides = mark;
            return false;
        }
        return true;
    }
    double values[3] = {0, 0, 0}; // x, y, z of a vertex; the ends of an edge
    const int first =
        static_cast<int>(element.kind == PlyKind::Vertex ? PlyRole::X : PlyRole::Vertex1);
    for (const PlyProperty& property : element.properties) {
        if (property.role == PlyRole::Skipped) {
            if (!quick.Skip(property.type)) {
                return false;
            }
        } else if (!quick.Value(property.type, values[static_cast<int>(property.role) - first])) {
            return false;
        }
    }
    if (!quick.Ended()) {
        return false;
    }
    if (element.kind == PlyKind::Vertex) {
        if (!std::isfinite(values[0]) || !std::isfinite(values[1]) || !std::isfinite(values[2])) {
            return false;
        }
        target.graph->SetPoint(static_cast<std::uint32_t>(instance),
                               ImportedPoint{values[0], values[1], values[2]});
        return true;
    }
    if (!isVertex(values[0]) || !isVertex(values[1])) {
        return false;
    }
    target.Side(static_cast<std::uint32_t>(values[0]), static_cast<std::uint32_t>(values[1]));
    return true;
}
