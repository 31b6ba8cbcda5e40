/*
 * Turns the program's arguments into a CommandLine record, and supplies the usage text and version
 * line that the caller prints. ParseCommandLine walks the arguments once. It refuses at the first
 * unusable one, but holds any --help or --version aside until the walk ends, so a later mistake
 * still decides. Refusal builds the record for every rejection, carrying its message.
 */
#include "shell/CommandLine.h"

namespace {

constexpr const char* kUsage =
    "Usage: graph-path-solver [--no-demos] [--] [FILE]\n"
    "       graph-path-solver --help | --version\n"
    "Finds shortest paths in a graph of points in 3-D space and shows it in a window.\n"
    "Commands are read from standard input; enter help for the list.\n"
    "\n"
    "  --no-demos  do not run the two demonstrations at start-up\n"
    "  FILE        load FILE after start-up, as the command load FILE does\n"
    "  --          what follows is a FILE, even when it starts with -\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n";

// Every other field keeps its default, so a refusal carries only the action and the message.
CommandLine Refusal(std::string error) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.error = std::move(error);
    return refused;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine commandLine;
    // --help and --version decide only once every argument has been found usable, so that a
    // mistake is told wherever it stands.
    CommandLine::Action early = CommandLine::Action::Run;
    const char* earlyOption = nullptr;
    bool optionsEnded = false;
    // argv[0] is the program's own name, so the walk starts at 1.
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        // A lone "-" is a file name, as for most programs.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            // A second FILE refuses at once, naming both the one kept first and the new one.
            if (commandLine.loadFile) {
                return Refusal("only one FILE can be given, not both '" + commandLine.file +
                               "' and '" + argument + "'");
            }
            commandLine.loadFile = true;
            commandLine.file = argument;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--no-demos") {
            commandLine.runDemos = false;
        } else if (argument == "--help" || argument == "--version") {
            // Only the first of --help and --version is kept, so "--version --help" shows the
            // version; a repeat is accepted, not refused.
            if (earlyOption == nullptr) {
                early = argument == "--help" ? CommandLine::Action::ShowHelp
                                             : CommandLine::Action::ShowVersion;
                // The option as typed is kept only for the refusal message below.
                earlyOption = argv[index];
            }
        } else {
            return Refusal("unknown option '" + argument + "'");
        }
    }
    // This check waits for the end because the FILE may stand before or after the option: "x
    // --help" and "--help x" are both refused.
    if (earlyOption != nullptr && commandLine.loadFile) {
        // Nothing is loaded when the program only tells its usage or version.
        return Refusal(std::string(earlyOption) + " takes no FILE, but '" + commandLine.file +
                       "' was given");
    }
    // With neither --help nor --version given, early is still Run.
    commandLine.action = early;
    return commandLine;
}

const char* Usage() {
    return kUsage;
}

std::string VersionLine() {
    return std::string("graph-path-solver ") + PROGRAM_VERSION;
}
