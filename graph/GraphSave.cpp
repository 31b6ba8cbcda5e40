#include "graph/Graph.h"

#include "base/Complain.h"
#include "base/ErrorCause.h"
#include "base/SaveFile.h"

#include <cstdio>
#include <string>

// A save must never leave the user with less than before, nor let the user believe a graph
// saved that was not (base/SaveFile.h). Where the file cannot be written at all, the graph
// goes to standard output instead, and standard error says why.

namespace {

const char* WhatIsLeft(SaveOutcome::Left left) {
    switch (left) {
    case SaveOutcome::Left::OldFileKept:
        return "The old file is kept.";
    case SaveOutcome::Left::NoFileMade:
        return "No file was made.";
    case SaveOutcome::Left::WrittenInPlace:
        return "What was written there is incomplete.";
    }
    return "";
}

} // namespace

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
        std::printf("Failed to write %s: %s. %s\n", filePath.c_str(),
                    CauseText(outcome.error).c_str(), WhatIsLeft(outcome.left));
        break;
    }
}
