#include "base/LineEnds.h"
#include "graph/GraphFile.h"
#include "graph/LineReader.h"
#include "graph/LoadCountPass.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines ReadStretch(const GraphFile& file, std::uint64_t begin, std::uint64_t end,
                  bool* failed = nullptr) {
    LineReader reader(file, begin, end);
    Lines lines;
    std::string_view line;
    while (reader.Next(line)) {
        lines.emplace_back(line);
    }
    if (failed) {
        *failed = reader.Failed();
    }
    return lines;
}

Lines ReadAll(const std::string& bytes, bool* failed = nullptr) {
    TempDir dir;
    GraphFile file(dir.Write("lines", bytes));
    return ReadStretch(file, 0, file.Size(), failed);
}

struct LineCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

const LineCase kLineCases[] = {
    {"Empty", "", {}},
    {"Lf", "a\nbc\n", {"a", "bc"}},
    {"CrLf", "a\r\nbc\r\n", {"a", "bc"}},
    {"Cr", "a\rbc\r", {"a", "bc"}},
    {"Mixed", "a\rb\r\nc\nd", {"a", "b", "c", "d"}},
    {"EmptyLines", "\n\r\n\r", {"", "", ""}},
    {"CrCrIsTwoLineEnds", "a\r\rb", {"a", "", "b"}},
    {"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
    {"LastLineWithoutLineEnd", "a\nlast", {"a", "last"}},
    {"NulBytesStayInTheLine", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
};

class LineCases : public testing::TestWithParam<LineCase> {};

TEST_P(LineCases, SplitsAtEveryKindOfLineEnd) {
    bool failed = true;
    EXPECT_EQ(ReadAll(GetParam().bytes, &failed), GetParam().lines);
    EXPECT_FALSE(failed);
}

INSTANTIATE_TEST_SUITE_P(Streams, LineCases, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines longer than the reader's buffer, and a CR LF split across two buffer fills.
TEST(LineReader, LinesAcrossBufferBoundaries) {
    const std::size_t block = LineReader::kDefaultBlockSize;
    for (std::size_t crAt : {block - 1, block, block + 1}) {
        std::string first(crAt, 'x');
        std::string second(3 * block, 'y');
        EXPECT_EQ(ReadAll(first + "\r\n" + second + "\r\nz"), (Lines{first, second, "z"}));
    }
}

// Bytes of a file made of every kind of line end, long, empty and blank lines (blanks of
// about the longest length that counts as blank), and keywords.
std::string MixedLines(std::uint32_t seed, std::size_t lineCount) {
    const char* const ends[] = {"\n", "\r", "\r\n", "\n\r", "\r\r"};
    const char* const starts[] = {"VERTEX2 ", "EDGE2 ", "VERTEX2", "EDGE2", "x", "", " \t"};
    std::mt19937 random(seed);
    std::string bytes;
    for (std::size_t i = 0; i < lineCount; ++i) {
        bytes += starts[random() % 7];
        if (random() % 3 == 0) {
            bytes += std::string(kLongestBlankLine - 3 + random() % 6, ' ');
        } else {
            bytes += std::string(random() % 4 == 0 ? random() % 300 : random() % 12, 'a' + i % 26);
        }
        bytes += ends[random() % 5];
    }
    return bytes;
}

// The first pass splits the file, from a line's beginning on, into chunks of whole lines:
// read one after the other, they give exactly the lines of the whole stretch, and their
// counts add up to the stretch's. Blank lines are told by their first bytes alone, as a
// reader of the whole line tells them.
TEST(CountLines, ChunksHoldWholeLinesAndCountThem) {
    TempDir dir;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const std::string head = "first line\nsecond\r\n";
        std::string bytes = MixedLines(seed, 400) + (seed % 2 ? "VERTEX2 last" : "");
        GraphFile file(dir.Write("mixed", head + bytes));
        for (std::uint64_t begin : {std::uint64_t{0}, std::uint64_t{head.size()}}) {
            Lines whole = ReadStretch(file, begin, file.Size());
            std::uint64_t vertexLines = 0;
            std::uint64_t edgeLines = 0;
            for (const std::string& line : whole) {
                vertexLines += line.compare(0, 8, "VERTEX2 ") == 0;
                edgeLines += line.compare(0, 6, "EDGE2 ") == 0;
            }
            for (std::uint64_t chunkBytes : {1, 2, 3, 7, 64, 1000, 1 << 20}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", from " + std::to_string(begin) +
                             ", chunks of " + std::to_string(chunkBytes));
                FileLayout layout;
                ASSERT_TRUE(CountLines(file, layout, chunkBytes, begin));
                Lines chunked;
                std::uint64_t end = begin;
                for (const FileChunk& chunk : layout.chunks) {
                    if (chunk.begin == chunk.end) {
                        continue; // a stretch inside a long line
                    }
                    EXPECT_EQ(chunk.begin, end);
                    end = chunk.end;
                    Lines lines = ReadStretch(file, chunk.begin, chunk.end);
                    std::uint32_t vertices = 0;
                    std::uint32_t edges = 0;
                    std::uint64_t blanks = 0;
                    for (const std::string& line : lines) {
                        vertices += line.compare(0, 8, "VERTEX2 ") == 0;
                        edges += line.compare(0, 6, "EDGE2 ") == 0;
                        blanks += IsBlankLine(line);
                    }
                    EXPECT_EQ(chunk.vertexLines, vertices);
                    EXPECT_EQ(chunk.edgeLines, edges);
                    EXPECT_EQ(chunk.lines, lines.size());
                    EXPECT_EQ(chunk.blankLines, blanks);
                    chunked.insert(chunked.end(), lines.begin(), lines.end());
                }
                EXPECT_EQ(end, file.Size());
                EXPECT_EQ(chunked, whole);
                EXPECT_EQ(layout.vertexLines, vertexLines);
                EXPECT_EQ(layout.edgeLines, edgeLines);
            }
        }
    }
}

// A blank line is one of at most kLongestBlankLine blanks, whether its end is in sight
// (the first pass sees a line's first bytes) or not (a reader of the whole line).
TEST(IsBlankLine, BlanksUpToTheLongestBlankLine) {
    const std::string longest(kLongestBlankLine, ' ');
    EXPECT_TRUE(IsBlankLine(""));
    EXPECT_TRUE(IsBlankLine("\n"));
    EXPECT_TRUE(IsBlankLine(" \t\v\f"));
    EXPECT_TRUE(IsBlankLine(longest));
    EXPECT_TRUE(IsBlankLine(longest + "\r"));
    EXPECT_FALSE(IsBlankLine(longest + " "));
    EXPECT_FALSE(IsBlankLine(longest + " \n"));
    EXPECT_FALSE(IsBlankLine(" 1"));
    EXPECT_FALSE(IsBlankLine(std::string("\0", 1)));
}

// Makes every read of an open file fail, as a failing disk would: the file's descriptor is
// replaced by one of a directory, which cannot be read.
void BreakReads(const std::string& path, const std::string& directory) {
    DIR* open = opendir("/proc/self/fd");
    ASSERT_NE(open, nullptr);
    int target = -1;
    while (dirent* entry = readdir(open)) {
        char link[4096];
        std::string fd = std::string("/proc/self/fd/") + entry->d_name;
        ssize_t length = readlink(fd.c_str(), link, sizeof link);
        if (length > 0 && std::string(link, static_cast<std::size_t>(length)) == path) {
            target = std::atoi(entry->d_name);
        }
    }
    closedir(open);
    ASSERT_GE(target, 0);
    int broken = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(broken, 0);
    ASSERT_EQ(dup2(broken, target), target);
    close(broken);
}

TEST(LineReader, ReadErrorIsToldApartFromTheEnd) {
    TempDir dir;
    std::string path = dir.Write("lines", "a\nb\n");
    GraphFile file(path);
    ASSERT_TRUE(file.IsOpen());
    BreakReads(path, dir.Path());
    bool failed = false;
    EXPECT_EQ(ReadStretch(file, 0, file.Size(), &failed), Lines{});
    EXPECT_TRUE(failed);
    FileLayout layout;
    EXPECT_FALSE(CountLines(file, layout));
}

TEST(GraphFile, OpensRegularFilesOnly) {
    TempDir dir;
    EXPECT_TRUE(GraphFile(dir.Write("file", "x")).IsOpen());
    EXPECT_FALSE(GraphFile(dir.Path()).IsOpen());
    EXPECT_FALSE(GraphFile(dir.Path("missing")).IsOpen());
    EXPECT_FALSE(GraphFile(std::string("file\0x", 6)).IsOpen());
    EXPECT_FALSE(GraphFile("/dev/zero").IsOpen());
}

} // namespace
