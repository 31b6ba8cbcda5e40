/*
 * Carries out one command line on the shared graph. ProcessCommand tests the line against each
 * command in turn rather than stopping at the first match. Whatever it matched, the line is then
 * passed to the viewer, when there is one, so lines such as "graph" that match nothing here reach
 * only the viewer. The helpers parse arguments and print the reports.
 */
#include "shell/ProcessCommand.h"

#include "graph/GraphCheck.h"
#include "search/PathFile.h"
#include "search/PathSummary.h"
#include "shell/DataFiles.h"
#include "shell/Globals.h"
#include "shell/InfoCommand.h"
#include "viewer/Visualizer.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

bool StartsWith(const std::string& line, const char* prefix) {
    // A line shorter than the prefix simply compares unequal, since compare clamps to the line's
    // length.
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string After(const std::string& line, const char* prefix) {
    // Callers test the prefix first, so its length never passes the end of the line.
    return line.substr(std::strlen(prefix));
}

const char* const kHelpLines[] = {
    "Commands       :",
    "------------------------------------------------------------------------",
    "help                 : Show the commands",
    "quit                 : Quit the program",
    "load $FILE           : Load the file $FILE as a graph",
    "generate #V #E       : Generate a new graph with V vertices, and E edges",
    "print                : Print the current graph",
    "save $PATH           : Save the current graph in file $PATH",
    "findpath $VFrom $VTo : Find the path from vertice $VFrom to vertice $VTo",
    "demo1                : Run demo1",
    "demo2                : Run demo2",
};

// `help all`: every command, those `help` lists and the others.
const char* const kAllHelpLines[] = {
    "Commands       :",
    "------------------------------------------------------------------------",
    "help                 : Show the commands",
    "help all             : Show every command, and the keys of the viewer",
    "quit                 : Quit the program",
    "load $FILE           : Load the file $FILE as a graph",
    "check $FILE          : Report every problem of the graph file $FILE by line, and load nothing",
    "import $FILE         : Import $FILE from Wavefront OBJ (.obj), PLY (.ply) or DIMACS (.gr)",
    "generate #V #E       : Generate a new graph with V vertices, and E edges",
    "print                : Print the current graph",
    "save $PATH           : Save the current graph in file $PATH",
    "findpath $VFrom $VTo : Find the path from vertice $VFrom to vertice $VTo",
    "info                 : Show the size, pieces and bounds of the graph, and the last path",
    "path                 : Show the last path found: its ends, its vertices and its length",
    "path save $PATH      : Save the last path found as CSV in file $PATH",
    "directed             : Show each edge once in the viewer, from its start to its end",
    "undirected           : Show each edge both ways in the viewer",
    "demo1                : Run demo1",
    "demo2                : Run demo2",
};

// The array's length N comes from the reference, so one template prints either table.
template <std::size_t N> void PrintLines(const char* const (&lines)[N]) {
    for (const char* line : lines) {
        std::puts(line);
    }
}

void ImportAndReport(const std::string& path) {
    if (gGraph.Import(path)) {
        // The counts shown are those of the graph as it stands after the import.
        std::printf("Graph %s imported successfully: %u vertices, %u edges\n", path.c_str(),
                    gGraph.numVertices, gGraph.numEdges);
    } else {
        std::printf("Graph %s imported unsuccessfully\n", path.c_str());
    }
}

void LoadAndReport(const std::string& path, const std::string& shownName) {
    bool loaded = gGraph.Load(path, shownName);
    // The "un" prefix turns "successfully" into "unsuccessfully" when the load fails.
    std::printf("Graph %s loaded %ssuccessfully\n", shownName.c_str(), loaded ? "" : "un");
}

// `path save FILE`: the name is the rest of the line, as for `save`.
void SavePathAs(const std::string& line) {
    // Both "path save" and "path save " (trailing space) are no longer than the prefix, so both
    // yield an empty name.
    const std::string file =
        line.size() > std::strlen("path save ") ? After(line, "path save ") : "";
    if (file.empty()) {
        std::puts("No file name: enter path save $FILE");
        return;
    }
    SavePath(gGraph, file);
}

// The demonstration files may come from the installed data folder, but the report names
// them as the user knows them.
void RunDemonstration(bool drawBoundingBox, const char* file) {
    if (gVisualizer != nullptr) {
        // The bounding-box choice is set before the load and the "graph" command that follow.
        gVisualizer->drawBoundingBox = drawBoundingBox;
    }
    // The path found is the one opened, while the report shows the bare file name.
    LoadAndReport(FindDataFile(file), file);
    // "graph" matches no test in ProcessCommand, so only the viewer acts on it.
    ProcessCommand("graph");
}

} // namespace

void ProcessCommand(std::string line) {
    if (line == "quit") {
        // Setting the flag does not return; the remaining tests and the viewer still see "quit".
        gQuit = true;
    }
    if (line == "help") {
        PrintLines(kHelpLines);
    }
    if (line == "help all") {
        PrintLines(kAllHelpLines);
    }
    if (StartsWith(line, "load ")) {
        std::string path = After(line, "load ");
        // The path is the rest of the line exactly as typed, spaces included, and is also the name
        // the report shows.
        LoadAndReport(path, path);
    }
    if (StartsWith(line, "check ")) {
        const std::string path = After(line, "check ");
        CheckGraphFile(path, path);
    }
    if (StartsWith(line, "import ")) {
        ImportAndReport(After(line, "import "));
    }
    if (StartsWith(line, "generate ")) {
        unsigned vertexCount = 0;
        unsigned edgeCount = 0;
        // Nothing is generated unless both numbers are read; any text after them is ignored.
        if (std::sscanf(line.c_str(), "generate %u %u", &vertexCount, &edgeCount) == 2) {
            gGraph.Generate(vertexCount, edgeCount);
        } else {
            std::puts("Failed to read 'generate' command.");
        }
    }
    // This tests a prefix rather than equality, so "print" followed by anything also prints.
    if (StartsWith(line, "print")) {
        gGraph.Write(stdout, false);
    }
    if (StartsWith(line, "save ")) {
        // The file name is everything after "save ", spaces included.
        gGraph.Save(After(line, "save "));
    }
    if (StartsWith(line, "findpath ")) {
        unsigned from = 0;
        unsigned to = 0;
        if (std::sscanf(line.c_str(), "findpath %u %u", &from, &to) == 2) {
            gGraph.FindShortestPath(from, to);
        } else {
            std::puts("Error reading findpath command");
        }
    }
    if (line == "info") {
        PrintGraphInfo(gGraph);
    }
    if (line == "path") {
        PrintPathLine(gGraph);
    }
    // The bare "path save" also goes to SavePathAs, so that a missing name gets its own message;
    // "path" alone is matched only by equality above.
    if (line == "path save" || StartsWith(line, "path save ")) {
        SavePathAs(line);
    }
    if (line == "directed") {
        // Only the graph's flag changes; info reports it as the way the viewer shows edges.
        gGraph.directed = true;
    }
    if (line == "undirected") {
        gGraph.directed = false;
    }
    if (line == "demo1") {
        RunDemonstration(true, "GraphTest2.txt");
    }
    if (line == "demo2") {
        RunDemonstration(false, "Graph.txt");
    }
    // Every line, known here or not, reaches the viewer; it is moved because it is not used after
    // this.
    if (gVisualizer != nullptr) {
        gVisualizer->HandleCommand(std::move(line), gGraph);
    }
}
