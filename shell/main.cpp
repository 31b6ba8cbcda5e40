#include "shell/Globals.h"
#include "shell/ProcessCommand.h"
#include "shell/PromptLoop.h"
#include "viewer/Visualizer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // Lives as long as the process: Allegro's own exit handler shuts the library down.
    Visualizer* visualizer = new Visualizer();
    bool ready = visualizer->Init();
    std::printf("Init() was %s\n", ready ? "successful" : "unsuccessful");
    gVisualizer = visualizer;
    gGraph.directed = true;

    ProcessCommand("demo1");
    ProcessCommand("demo2");
    RunPromptLoop(stdin);
    return 0;
}
