#pragma once

struct Graph;

// Gives the adjacency lists of every vertex the exact capacity that the graph's stored
// edges need, so that filling them allocates once per list and wastes nothing.
void ReserveAdjacency(Graph& graph);

// Weights of every stored edge, from the positions of its end points.
void ComputeWeights(Graph& graph);
