#include "shell/PromptLoop.h"

#include "shell/Globals.h"
#include "shell/ProcessCommand.h"
#include "shell/StandardOutput.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// Reads past the rest of a line that could not be held; only this thread reads the input.
void SkipLine(std::FILE* input) {
    int c;
    do {
        c = getc_unlocked(input);
    } while (c != EOF && c != '\n');
}

} // namespace

void ReportCommandWithoutMemory() {
    std::puts("Cannot run this command: not enough memory.");
}

void RunPromptLoop(std::FILE* input) {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    while (!gQuit) {
        std::puts("\nWelcome to the graph path solver. Enter help for commands.");
        // Whoever pipes commands in must see every answer before the next line is read.
        FlushStandardOutput();
        errno = 0;
        ssize_t length = getline(&buffer, &capacity, input);
        if (length < 0 && errno == ENOMEM) {
            // A line too long to hold is skipped, not taken for the end of the input.
            std::clearerr(input);
            SkipLine(input);
            ReportCommandWithoutMemory();
            continue;
        }
        if (length < 0) {
            break; // end of input or a read error: leave as `quit` would
        }
        try {
            std::string line(buffer, static_cast<std::size_t>(length));
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
            }
            ProcessCommand(std::move(line));
        } catch (const std::bad_alloc&) {
            ReportCommandWithoutMemory();
        }
    }
    std::free(buffer);
    FlushStandardOutput();
}
