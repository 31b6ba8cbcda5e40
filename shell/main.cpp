#include "base/Complain.h"
#include "base/WriteSignals.h"
#include "graph/Capacity.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/Globals.h"
#include "shell/ProcessCommand.h"
#include "shell/PromptLoop.h"
#include "shell/StandardOutput.h"
#include "viewer/Visualizer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

// Exit status of a command line that cannot be followed, as for most command-line tools.
constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv) {
    // A file-size limit must fail the write that meets it, whichever write that is, and
    // not end the program with the user's graph.
    IgnoreFileSizeSignal();
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        std::fputs(Usage(), stdout);
        return FinishStandardOutput();
    case CommandLine::Action::ShowVersion:
        std::puts(VersionLine().c_str());
        return FinishStandardOutput();
    case CommandLine::Action::Refuse:
        Complain(commandLine.error);
        std::fputs(Usage(), stderr);
        return kUsageError;
    case CommandLine::Action::Run:
        break;
    }

    FitAllocatorToLimits();
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // Lives as long as the process: Allegro's own exit handler shuts the library down.
    Visualizer* visualizer = new Visualizer();
    bool ready = visualizer->Init(FindDataFile("verdana.ttf"));
    std::printf("Init() was %s\n", ready ? "successful" : "unsuccessful");
    gVisualizer = visualizer;
    gGraph.directed = true;

    try {
        if (commandLine.runDemos) {
            ProcessCommand("demo1");
            ProcessCommand("demo2");
        }
        if (commandLine.loadFile) {
            ProcessCommand("load " + commandLine.file);
        }
    } catch (const std::bad_alloc&) {
        ReportCommandWithoutMemory();
    }
    RunPromptLoop(stdin);
    return FinishStandardOutput();
}
