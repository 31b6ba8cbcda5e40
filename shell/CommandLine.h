#pragma once

#include <string>

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action {
        Run,         // start as usual, with the settings below
        ShowHelp,    // print the usage on standard output and end
        ShowVersion, // print the version on standard output and end
        Refuse,      // print `error` and the usage on standard error, end with status 2
    };
    Action action = Action::Run;
    bool runDemos = true;
    bool loadFile = false;
    std::string file; // loaded after start-up when `loadFile` is set
    std::string error;
};

// Reads the arguments left to right. The first unusable argument decides, wherever it
// stands: an unknown option, a second FILE, or a FILE beside --help or --version. Otherwise
// the first of --help and --version decides.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, several lines, each ending with a line end.
const char* Usage();

// "graph-path-solver VERSION", without a line end.
std::string VersionLine();
