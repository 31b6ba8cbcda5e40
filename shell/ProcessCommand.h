#pragma once

#include <string>

// Interprets one command line on the global graph and viewer. Every command whose test
// matches runs; the line then also goes to the viewer, which owns `graph`.
void ProcessCommand(std::string line);
