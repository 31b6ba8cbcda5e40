#pragma once

#include <cstdio>

// Reads command lines from `input` and runs each until `quit` was given or the input ends.
void RunPromptLoop(std::FILE* input);
