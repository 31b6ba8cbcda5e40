#include "graph/ImportFormats.h"

// Placeholder until the reader is written; never merged as it stands.
void ReadPly(const std::string&, const std::string& shown, ImportedGraph& graph) {
    graph.Problem(shown, 0, "this format cannot be read yet");
}
