#include "graph/LineReader.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> ReadAll(const std::string& bytes, bool* failed = nullptr) {
    TempDir dir;
    std::FILE* file = std::fopen(dir.Write("lines", bytes).c_str(), "r");
    LineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) {
        lines.push_back(line);
    }
    if (failed) {
        *failed = reader.Failed();
    }
    std::fclose(file);
    return lines;
}

using Lines = std::vector<std::string>;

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
    for (std::size_t crAt : {(1u << 18) - 1, (1u << 18), (1u << 18) + 1}) {
        std::string first(crAt, 'x');
        std::string second(3 * (1u << 18), 'y');
        EXPECT_EQ(ReadAll(first + "\r\n" + second + "\r\nz"), (Lines{first, second, "z"}));
    }
}

TEST(LineReader, RewindReadsAgainFromTheStart) {
    TempDir dir;
    std::FILE* file = std::fopen(dir.Write("lines", "a\r").c_str(), "r");
    LineReader reader(file);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    ASSERT_FALSE(reader.ReadLine(line));
    ASSERT_TRUE(reader.Rewind());
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "a");
    std::fclose(file);
}

TEST(LineReader, ReadErrorIsToldApartFromTheEnd) {
    TempDir dir;
    std::FILE* directory = std::fopen(dir.Path().c_str(), "r");
    ASSERT_NE(directory, nullptr);
    LineReader reader(directory);
    std::string line;
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_TRUE(reader.Failed());
    std::fclose(directory);

    LineReader absent(nullptr);
    EXPECT_FALSE(absent.ReadLine(line));
}

} // namespace
