// What a check holds at its peak against what it reckons before it starts (the records per
// line, the search for repeats, the line buffers): the reckoning must cover the peak, for a
// file of records (with weights that all disagree) and for one whose every line is
// improper, and must not be far above it where
// no line needs room as an improper one.
#include "graph/CheckReadPass.h"
#include "graph/CheckReport.h"
#include "graph/GraphCheck.h"
#include "graph/GraphFile.h"
#include "graph/LoadCountPass.h"
#include "support/TestFiles.h"
#include "tests/memory/AllocationWatch.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace {

constexpr std::uint32_t kVertices = 100000;
constexpr std::uint32_t kEdges = 300000;

// What checking `path` holds at its peak, beyond what was held before.
std::uint64_t PeakOfCheck(const std::string& path) {
    std::uint64_t peak = 0;
    CaptureOutput([&] {
        const std::uint64_t before = AllocationWatch::LiveBytes();
        AllocationWatch::ResetPeak();
        EXPECT_TRUE(CheckGraphFile(path, path));
        peak = AllocationWatch::PeakBytes() - before;
    });
    return peak;
}

FileLayout LayoutOf(const std::string& path) {
    GraphFile file(path);
    FileLayout layout;
    EXPECT_TRUE(CountLines(file, layout));
    return layout;
}

std::uint64_t Estimate(const FileLayout& layout) {
    return CheckRecords::Bytes(layout) + ReportBytes(layout);
}

TEST(CheckEstimate, CoversAFileOfRecordsClosely) {
    std::mt19937 random(4);
    std::ostringstream text;
    for (std::uint32_t v = 0; v < kVertices; ++v) {
        text << "VERTEX2 " << v << " " << random() % 1000 << " " << random() % 1000 << " 0\n";
    }
    for (std::uint32_t e = 0; e < kEdges; ++e) {
        text << "EDGE2 " << random() % kVertices << " " << random() % kVertices << " 1.5\n";
    }
    TempDir dir;
    const std::string path = dir.Write("graph.txt", text.str());
    const FileLayout layout = LayoutOf(path);
    const std::uint64_t peak = PeakOfCheck(path);
    EXPECT_LE(peak, Estimate(layout));
    // All but the room for improper lines is taken.
    const std::uint64_t improperRoom = layout.lines * 2 * sizeof(std::uint32_t);
    EXPECT_GE(peak + peak / 20, Estimate(layout) - improperRoom);
}

TEST(CheckEstimate, CoversAFileOfImproperLines) {
    std::ostringstream text;
    for (std::uint32_t line = 0; line < kEdges; ++line) {
        text << (line % 3 == 0 ? "VERTEX2 x\n" : line % 3 == 1 ? "EDGE2 y\n" : "\n");
    }
    TempDir dir;
    const std::string path = dir.Write("graph.txt", text.str());
    EXPECT_LE(PeakOfCheck(path), Estimate(LayoutOf(path)));
}

} // namespace
