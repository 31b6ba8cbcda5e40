#pragma once

#include <cstdio>

// Reads command lines from `input` and runs each until `quit` was given or the input ends.
// At a terminal the lines are edited and remembered (shell/LineEditor.h); from anything
// else they are read exactly as they come.
// A line that finds no memory for itself is reported and skipped.
void RunPromptLoop(std::FILE* input);

// Says that a command line could not be run for want of memory. Every operation on the
// graph reports its own shortage and keeps the graph; this is for the line and its copies.
void ReportCommandWithoutMemory();
