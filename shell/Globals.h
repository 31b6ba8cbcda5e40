#pragma once

#include "graph/Graph.h"

struct Visualizer;

extern Graph gGraph;            // the one current graph
extern bool gQuit;              // set by `quit`; the prompt loop ends after that line
extern Visualizer* gVisualizer; // the viewer, set once at start-up
