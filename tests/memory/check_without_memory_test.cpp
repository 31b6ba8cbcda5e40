// Checking while memory runs out, at every allocation in turn. Each attempt either prints
// what it prints with memory to spare, or the first of those lines, whole, and then that the
// file cannot be checked for want of memory.
#include "graph/GraphCheck.h"
#include "support/TestFiles.h"
#include "tests/memory/GraphSnapshot.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Small chunks, so that a check works through many of them on both cores.
constexpr std::uint64_t kSmallChunks = 512;

// Vertices and edges with a problem of every kind among them, and a line too long to copy.
std::string FileWithProblems() {
    std::ostringstream file;
    for (int v = 0; v < 120; ++v) {
        if (v % 40 == 7) {
            file << "VERTEX2 " << v << " not a position\nsomething else\n";
        }
        file << "VERTEX2 " << v + (v == 90) << " " << v % 7 << " " << v % 11 << ".5 0\n";
    }
    file << std::string(5000, 'j') << "\n";
    for (int e = 0; e < 240; ++e) {
        if (e % 70 == 3) {
            file << "EDGE2 " << 500 + e << " 1\nEDGE2 x\nEDGE2 4 4 four\n";
        }
        file << "EDGE2 " << (e * 7) % 120 << " " << (e * 13 + 3) % 120 << (e % 9 ? "" : " 2")
             << "\n";
    }
    return file.str();
}

TEST(CheckWithoutMemory, EndsWholeOrSaysSo) {
    TempDir dir;
    const std::string file = dir.Write("file.txt", FileWithProblems());
    const std::string whole =
        CaptureOutput([&] { ASSERT_TRUE(CheckGraphFile(file, "g.txt", kSmallChunks)); });
    ASSERT_NE(whole.find("not a number"), std::string::npos);
    const std::string refusal = "g.txt: cannot be checked: not enough memory.\n";

    for (std::uint64_t allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 100000u) << "the check never finished";
        bool checked = false;
        const std::string output =
            WithMemoryFor(allowed, [&] { checked = CheckGraphFile(file, "g.txt", kSmallChunks); });
        if (checked) {
            EXPECT_EQ(output, whole);
            break; // every allocation of the check has failed once
        }
        ASSERT_TRUE(EndsWith(output, refusal)) << allowed << ": " << output;
        const std::size_t printed = output.size() - refusal.size();
        ASSERT_EQ(output.compare(0, printed, whole, 0, printed), 0) << allowed << ": " << output;
        ASSERT_TRUE(printed == 0 || output[printed - 1] == '\n') << allowed << ": " << output;
    }
}

} // namespace
