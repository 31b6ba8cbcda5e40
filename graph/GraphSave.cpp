#include "graph/Graph.h"

#include "base/Complain.h"
#include "base/ErrorCause.h"
#include "base/SaveFile.h"

#include <cstdio>
#include <string>

// A save must never leave the user with less than before, nor let the user believe a graph
// saved that was not (base/SaveFile.h). Where the file cannot be written at all, the graph
// goes to standard output instead, and standard error says why.

void Graph::Save(const std::string& filePath) const {
    SaveOutcome outcome = SaveFile(filePath, [this](std::FILE* file) { Write(file, true); });
    switch (outcome.result) {
    case SaveOutcome::Result::Saved:
        break;
    case SaveOutcome::Result::CannotOpen:
        // Named as the message below names it: up to a null character, if it holds one.
        Complain(std::string("cannot write ") + filePath.c_str() + ": " + CauseText(outcome.error));
        std::printf("Failed to open %s for writing.\nWriting to cout :\n", filePath.c_str());
        Write(stdout, true);
        break;
    case SaveOutcome::Result::Failed:
        std::printf("Failed to write %s: %s\n", filePath.c_str(), FailureText(outcome).c_str());
        break;
    }
}
