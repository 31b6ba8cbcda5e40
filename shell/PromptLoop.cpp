#include "shell/PromptLoop.h"

#include "base/LineEnds.h"
#include "shell/Globals.h"
#include "shell/LineEditor.h"
#include "shell/ProcessCommand.h"
#include "shell/StandardOutput.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>

namespace {

// Reads past the rest of a line that could not be held; only this thread reads the input.
void SkipLine(std::FILE* input) {
    int c;
    do {
        c = getc_unlocked(input);
    } while (c != EOF && c != '\n');
}

// The welcome line comes before every command, and whoever pipes commands in must see
// every answer before the next line is read.
void Welcome() {
    std::puts("\nWelcome to the graph path solver. Enter help for commands.");
    FlushStandardOutput();
}

// Hands each line `read` gives to the interpreter until `quit`, or until `read` gives none.
// A line, or a command, that finds no memory for itself is reported and skipped.
template <typename Read> void RunCommands(Read&& read) {
    std::string line;
    while (!gQuit) {
        Welcome();
        try {
            if (!read(line)) {
                break; // end of input or a read error: leave as `quit` would
            }
            ProcessCommand(std::move(line));
        } catch (const std::bad_alloc&) {
            ReportCommandWithoutMemory();
        }
    }
    FlushStandardOutput();
}

// Runs the lines of the terminal, edited; false, having read nothing, when line editing
// cannot be set up.
bool RunEditedPromptLoop(std::FILE* input) {
    LineEditor editor(input, FindHistoryPlace(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    if (!editor.Ready()) {
        return false;
    }
    RunCommands([&editor](std::string& line) { return editor.ReadLine(line); });
    return true;
}

} // namespace

void ReportCommandWithoutMemory() {
    std::puts("Cannot run this command: not enough memory.");
}

void RunPromptLoop(std::FILE* input) {
    // Line editing writes its echo to standard output, so it needs the terminal there too;
    // anything else reads the lines exactly as they come.
    if (isatty(fileno(input)) && isatty(STDOUT_FILENO) && RunEditedPromptLoop(input)) {
        return;
    }
    char* buffer = nullptr;
    std::size_t capacity = 0;
    RunCommands([&](std::string& line) {
        errno = 0;
        const ssize_t length = getline(&buffer, &capacity, input);
        if (length < 0 && errno == ENOMEM) {
            // A line too long to hold is skipped, not taken for the end of the input.
            std::clearerr(input);
            SkipLine(input);
            throw std::bad_alloc();
        }
        if (length < 0) {
            return false;
        }
        line.assign(buffer, static_cast<std::size_t>(length));
        DropLineEnd(line);
        return true;
    });
    std::free(buffer);
}
