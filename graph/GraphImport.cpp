/*
 * Imports a graph from a file in one of several formats, picked by extension. The reader fills an
 * ImportedGraph, and Import refuses on its refusal or on any problem. Only then is the graph built
 * from its points and distinct sides and installed, so the current graph stays on every refusal.
 * Notes are printed after the install.
 */
#include "graph/Capacity.h"
#include "graph/DistinctSides.h"
#include "graph/Graph.h"
#include "graph/GraphBuild.h"
#include "graph/ImportFormats.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <new>

namespace {

using Reader = void (*)(const std::string&, const std::string&, ImportedGraph&);

struct Format {
    const char* extension;
    Reader read;
};

// Extensions are matched against the lowercased one of the path, dot included.
const Format kFormats[] = {
    {".obj", ReadObj},
    {".ply", ReadPly},
    {".gr", ReadDimacs},
};

// The reader for the extension of `path`, in any case; null for one not known.
Reader ReaderFor(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // The dot must lie after the last slash: "dir.d/file" has no extension, while "a/b.OBJ" gives
    // ".OBJ", matched as ".obj".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return nullptr;
    }
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Format& format : kFormats) {
        if (extension == format.extension) {
            return format.read;
        }
    }
    return nullptr;
}

// Makes `graph` the imported one: vertex k at the file's k-th position, the sides kept once,
// listed as a load lists its edges.
void Build(ImportedGraph& imported, Graph& graph) {
    GraphBuild& build = imported.build;
    const std::uint32_t vertexCount = imported.PointCount();
    PlaceDistinctSides(imported.sides, vertexCount, build);
    // Only build.edgeSlots slots are completed, as filled by PlaceDistinctSides.
    build.Complete(vertexCount, build.edgeSlots, ListingOrder::StoredOrder, EdgeIds::Unnumbered);
    build.Install(graph);
}

} // namespace

bool Graph::Import(const std::string& path) {
    const Reader read = ReaderFor(path);
    if (read == nullptr) {
        std::printf("Cannot import %s: its format is not known. The formats are Wavefront OBJ "
                    "(.obj), PLY (.ply) and DIMACS (.gr, with its .co).\n",
                    path.c_str());
        return false;
    }
    // The current graph stays until the imported one is built whole.
    try {
        ImportedGraph imported;
        read(path, path, imported);
        if (!imported.refusal.empty()) {
            ReportRefusal("import", path.c_str(), imported.refusal.c_str());
            return false;
        }
        // Any problem refuses the whole import: each listed problem is printed, then a count of
        // those left unlisted.
        if (!imported.problems.empty()) {
            for (const std::string& problem : imported.problems) {
                std::printf("%s\n", problem.c_str());
            }
            if (imported.problems.unlisted != 0) {
                std::printf("%s: ... and %" PRIu64 " more problems\n", path.c_str(),
                            imported.problems.unlisted);
            }
            return false;
        }
        Build(imported, *this);
        for (const std::string& note : imported.notes) {
            std::printf("%s\n", note.c_str());
        }
    } catch (const std::bad_alloc&) {
        ReportRefusal("import", path.c_str(), kNotEnoughMemory);
        return false;
    }
    return true;
}
