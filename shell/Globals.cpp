/*
 * Storage for the graph, quit flag and viewer pointer that the commands share.
 */
#include "shell/Globals.h"

Graph gGraph;
bool gQuit = false;
Visualizer* gVisualizer = nullptr;
