#include "graph/GraphFile.h"
#include "graph/ImportFormats.h"
#include "graph/PlyBody.h"
#include "graph/PlyHeader.h"

void ReadPly(const std::string& path, const std::string& shown, ImportedGraph& graph) {
    GraphFile file(path);
    if (!file.IsOpen()) {
        graph.refusal = "it cannot be opened, or is not a regular file.";
        return;
    }
    if (file.SizeUnknown() && !file.ReadWhole()) {
        graph.refusal = kUnreadable;
        return;
    }
    PlyHeader header;
    if (!ReadPlyHeader(file, shown, header, graph)) {
        return;
    }
    if (header.format == PlyFormat::Ascii) {
        ReadPlyAsciiBody(file, header, shown, graph);
    } else {
        ReadPlyBinaryBody(file, header, shown, graph);
    }
    // A file rewritten while it was read would give a graph of neither its old content nor
    // its new.
    if (graph.refusal.empty() && file.ChangedSinceOpened(path)) {
        graph.refusal = kChangedWhileRead;
    }
}
