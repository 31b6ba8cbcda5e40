#include "shell/PromptLoop.h"

#include "shell/Globals.h"
#include "shell/ProcessCommand.h"

#include <cstdlib>
#include <string>

void RunPromptLoop(std::FILE* input) {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    while (!gQuit) {
        std::puts("\nWelcome to the graph path solver. Enter help for commands.");
        // Whoever pipes commands in must see every answer before the next line is read.
        std::fflush(stdout);
        ssize_t length = getline(&buffer, &capacity, input);
        if (length < 0) {
            break; // end of input or a read error: leave as `quit` would
        }
        std::string line(buffer, static_cast<std::size_t>(length));
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
        }
        ProcessCommand(line);
    }
    std::free(buffer);
    std::fflush(stdout);
}
