/*
 * Checks how the viewer handles typed commands: only the exact words "help" and "graph" are taken,
 * help prints a fixed block, and "graph" reports why no window opens. A viewer that was never set
 * up, and one set up with no display, give different reports. The Output helper runs one command,
 * captures what it prints and passes the handled flag back. The headless fixture clears DISPLAY,
 * then runs Init and captures its output before each test starts.
 */
#include "ViewerTestSupport.h"

#include <cstdlib>
#include <string>

namespace {

// Runs one line through HandleCommand against the given graph, an empty one by default, and
// returns everything printed meanwhile; the handled result comes back through the pointer so both
// can be checked.
std::string Output(Visualizer& viewer, const std::string& line, bool* handled,
                   const Graph& graph = Graph()) {
    testing::internal::CaptureStdout();
    *handled = viewer.HandleCommand(line, graph);
    return testing::internal::GetCapturedStdout();
}

TEST(VisualizerCommands, HelpPrintsTheViewerBlock) {
    Visualizer viewer;
    bool handled = false;
    EXPECT_EQ(Output(viewer, "help", &handled),
              "Visualizer help :\n"
              "-----------------------------------------------------\n"
              "graph                   : View the current graph\n");
    EXPECT_TRUE(handled);
}

TEST(VisualizerCommands, OnlyTheExactWordsAreCommands) {
    Visualizer viewer;
    // Near misses: a trailing or leading space, other letter case, an argument, a plural, an empty
    // line and an unrelated word must all print nothing and go unhandled.
    for (const char* line :
         {"graph ", " graph", "Graph", "graph 1", "GRAPH", "help ", "Help", "", "graphs", "quit"}) {
        // Starts true so that a false can only have been written by HandleCommand.
        bool handled = true;
        EXPECT_EQ(Output(viewer, line, &handled), "") << '"' << line << '"';
        EXPECT_FALSE(handled) << '"' << line << '"';
    }
}

// Without a queue or a timer no key or tick could ever reach the viewer.
TEST(VisualizerCommands, GraphWithoutSetUpSaysTheViewerIsNotAvailable) {
    // Init is never called, so the viewer has no queue or timer.
    Visualizer viewer;
    bool handled = false;
    EXPECT_EQ(Output(viewer, "graph", &handled),
              "The viewer is not available: its event queue or timer could not be set up.\n");
    EXPECT_TRUE(handled);
    EXPECT_EQ(viewer.window.display, nullptr);
}

// Without a display the set-up fails at the mouse, and every window request fails the same
// way, leaving the last scene alone.
class HeadlessViewer : public ViewerTest {
  protected:
    // DISPLAY is removed before the base set-up and Init, so no display can be opened from here
    // on.
    void SetUp() override {
        unsetenv("DISPLAY");
        ViewerTest::SetUp();
        testing::internal::CaptureStdout();
        initResult = viewer.Init("verdana.ttf");
        initOutput = testing::internal::GetCapturedStdout();
    }
    // Starts true so the check for false proves Init really returned false.
    bool initResult = true;
    std::string initOutput;
};

TEST_F(HeadlessViewer, InitFailsQuietlyButKeepsItsQueueTimerAndIdentityTransforms) {
    EXPECT_FALSE(initResult);
    EXPECT_EQ(initOutput, "");
    EXPECT_NE(viewer.window.eventQueue, nullptr);
    EXPECT_NE(viewer.window.timer, nullptr);
    // The timer ticks at 60 per second but is left stopped.
    EXPECT_DOUBLE_EQ(al_get_timer_speed(viewer.window.timer), 1.0 / 60.0);
    EXPECT_FALSE(al_get_timer_started(viewer.window.timer));
    ALLEGRO_TRANSFORM identity;
    al_identity_transform(&identity);
    // Both transforms must equal the Allegro identity in all sixteen entries.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(view.projection.m[i][j], identity.m[i][j]);
            EXPECT_EQ(view.camera.m[i][j], identity.m[i][j]);
        }
    }
}

TEST_F(HeadlessViewer, GraphReportsTheWindowAndKeepsTheLastScene) {
    Graph graph;
    // Two vertices at x 0 and 3 with one directed edge: 2 points, 2 edge entries, centre x 1.5.
    MakeGraph(graph, {{0, 0, 0}, {3, 0, 0}}, {{0, 1}}, true);
    BuildScene(graph);
    Graph other;
    MakeGraph(other, {{9, 9, 9}}, {}, true);

    bool handled = false;
    // The command is given a different graph, a single vertex at (9, 9, 9); since the scene still
    // holds the first graph's counts and centre, the failed window leaves the scene unbuilt from
    // it.
    EXPECT_EQ(Output(viewer, "graph", &handled, other), "Could not create 600 x 600 window.\n");
    EXPECT_TRUE(handled);
    EXPECT_EQ(viewer.window.display, nullptr);
    EXPECT_EQ(scene.nallegro_vertices(), 2u);
    EXPECT_EQ(scene.nallegro_edges(), 2u);
    EXPECT_DOUBLE_EQ(scene.center.x, 1.5);
}

} // namespace
