#include "shell/ProcessCommand.h"

#include "shell/DataFiles.h"
#include "shell/Globals.h"
#include "viewer/Visualizer.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

bool StartsWith(const std::string& line, const char* prefix) {
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string After(const std::string& line, const char* prefix) {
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

void LoadAndReport(const std::string& path, const std::string& shownName) {
    bool loaded = gGraph.Load(path, shownName);
    std::printf("Graph %s loaded %ssuccessfully\n", shownName.c_str(), loaded ? "" : "un");
}

// The demonstration files may come from the installed data folder, but the report names
// them as the user knows them.
void RunDemonstration(bool drawBoundingBox, const char* file) {
    if (gVisualizer != nullptr) {
        gVisualizer->drawBoundingBox = drawBoundingBox;
    }
    LoadAndReport(FindDataFile(file), file);
    ProcessCommand("graph");
}

} // namespace

void ProcessCommand(std::string line) {
    if (line == "quit") {
        gQuit = true;
    }
    if (line == "help") {
        for (const char* helpLine : kHelpLines) {
            std::puts(helpLine);
        }
    }
    if (StartsWith(line, "load ")) {
        std::string path = After(line, "load ");
        LoadAndReport(path, path);
    }
    if (StartsWith(line, "generate ")) {
        unsigned vertexCount = 0;
        unsigned edgeCount = 0;
        if (std::sscanf(line.c_str(), "generate %u %u", &vertexCount, &edgeCount) == 2) {
            gGraph.Generate(vertexCount, edgeCount);
        } else {
            std::puts("Failed to read 'generate' command.");
        }
    }
    if (StartsWith(line, "print")) {
        gGraph.Write(stdout, false);
    }
    if (StartsWith(line, "save ")) {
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
    if (line == "directed") {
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
    if (gVisualizer != nullptr) {
        gVisualizer->HandleCommand(std::move(line), gGraph);
    }
}
