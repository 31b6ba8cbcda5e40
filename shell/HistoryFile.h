#pragma once

#include <string>

// Where the commands typed at a terminal are kept between runs.
struct HistoryPlace {
    std::string folder; // made, with its parents, before the file is written
    std::string file;
    std::string problem; // why there is no place, as the end of a sentence; empty when there is
};

// $XDG_STATE_HOME/graph-path-solver/history, or ~/.local/state/graph-path-solver/history
// after $HOME; either as given (null when unset). A relative XDG_STATE_HOME is ignored, as
// the XDG base directory rules ask, and so is an empty or relative HOME.
HistoryPlace FindHistoryPlace(const char* stateHome, const char* home);

// Makes `folder` and the folders above it that are missing, for the user alone. 0, or the
// errno that stopped it.
int MakeFolders(const std::string& folder);
