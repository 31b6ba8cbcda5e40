#include "graph/RecordParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// The loader reads plain numbers itself for speed; whatever the line, the result must be
// exactly what sscanf gives.
void ExpectSameAsScanf(const std::string& line) {
    SCOPED_TRACE(line);
    if (IsVertexLine(line)) {
        unsigned id = 0;
        double x = 0, y = 0, z = 0;
        int count = std::sscanf(line.c_str(), "VERTEX2 %u %lf %lf %lf", &id, &x, &y, &z);
        VertexFields fields = ParseVertexLine(line);
        ASSERT_EQ(fields.count, count);
        if (count == 4) {
            EXPECT_EQ(fields.id, id);
            // Bitwise equality, NaN included.
            EXPECT_EQ(std::memcmp(&fields.x, &x, sizeof x), 0);
            EXPECT_EQ(std::memcmp(&fields.y, &y, sizeof y), 0);
            EXPECT_EQ(std::memcmp(&fields.z, &z, sizeof z), 0);
        }
    } else {
        ASSERT_TRUE(IsEdgeLine(line));
        unsigned from = 0, to = 0;
        int count = std::sscanf(line.c_str(), "EDGE2 %u %u", &from, &to);
        EdgeFields fields = ParseEdgeLine(line);
        ASSERT_EQ(fields.count, count);
        if (count == 2) {
            EXPECT_EQ(fields.from, from);
            EXPECT_EQ(fields.to, to);
        }
    }
}

TEST(RecordParser, AgreesWithScanfOnUnusualFields) {
    const char* lines[] = {
        "VERTEX2 0 1 2 3",
        "VERTEX2 ",
        "VERTEX2  7   1.5\t-2\v3e-2  ",
        "VERTEX2 +1 +2 +3 +4",
        "VERTEX2 -1 0 0 0",
        "VERTEX2 4294967295 0 0 0",
        "VERTEX2 4294967296 0 0 0",
        "VERTEX2 99999999999999999999 0 0 0",
        "VERTEX2 1.5 2 3 4",
        "VERTEX2 1 2.5.5 3",
        "VERTEX2 1 0x1p3 2 3",
        "VERTEX2 1 1e 2 3",
        "VERTEX2 1 2 3 1e",
        "VERTEX2 1 2 3 4e+",
        "VERTEX2 1 nan inf -inf",
        "VERTEX2 1 NAN(123) 1 1",
        "VERTEX2 1 1e999 0 0",
        "VERTEX2 1 1e-400 0 0",
        "VERTEX2 1 .5 5. -.5",
        "VERTEX2 1 - 1 1",
        "VERTEX2 1 2 3",
        "VERTEX2 0123 0001.10 -0 +0",
        "VERTEX2 1 2 3 4,5",
        "VERTEX2 1 2,3 4 5",
        "VERTEX2 1 0.1000000000000000055511151231257827 2 3",
        "EDGE2 0 1",
        "EDGE2 ",
        "EDGE2 1",
        "EDGE2 -5 3",
        "EDGE2 +5 +3",
        "EDGE2 1 2 3",
        "EDGE2 12345678901 2",
        "EDGE2 1 2x",
        "EDGE2 1x 2",
        "EDGE2 1.5 2",

        "EDGE2  \t 1 \t 2",
    };
    for (const char* line : lines) {
        ExpectSameAsScanf(line);
    }
}

TEST(RecordParser, AgreesWithScanfOnRandomNumbers) {
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
    std::uniform_int_distribution<int> precision(0, 17);
    char text[256];
    for (int i = 0; i < 20000; ++i) {
        double v[3] = {coordinate(random), coordinate(random), coordinate(random)};
        if (i % 3 == 0) {
            std::snprintf(text, sizeof text, "VERTEX2 %u %.*e %.*g %.*f",
                          static_cast<unsigned>(random()), precision(random), v[0],
                          precision(random), v[1], precision(random), v[2]);
        } else {
            std::snprintf(text, sizeof text, "VERTEX2 %u %lf %lf %lf",
                          static_cast<unsigned>(random() % 1000000), v[0], v[1], v[2]);
        }
        ExpectSameAsScanf(text);
        std::snprintf(text, sizeof text, "EDGE2 %u %u %lf", static_cast<unsigned>(random()),
                      static_cast<unsigned>(random() % 1000), v[0]);
        ExpectSameAsScanf(text);
    }
}

TEST(RecordParser, KeywordsNeedTheirBlank) {
    EXPECT_TRUE(IsVertexLine("VERTEX2 "));
    EXPECT_FALSE(IsVertexLine("VERTEX2"));
    EXPECT_FALSE(IsVertexLine("VERTEX2\t1 2 3 4"));
    EXPECT_FALSE(IsVertexLine("vertex2 1 2 3 4"));
    EXPECT_TRUE(IsEdgeLine("EDGE2 "));
    EXPECT_FALSE(IsEdgeLine("EDGE2"));
    EXPECT_FALSE(IsEdgeLine(" EDGE2 1 2"));
}

} // namespace
