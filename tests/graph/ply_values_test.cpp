#include "graph/PlyAsciiValues.h"
#include "graph/ProblemList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

struct NumberCase {
    const char* word;
    PlyType type;
    bool read;
    double value;
};

const NumberCase kNumberCases[] = {
    // Integers: whole numbers within the type's range, a '+' allowed.
    {"0", PlyType::UInt8, true, 0},
    {"255", PlyType::UInt8, true, 255},
    {"256", PlyType::UInt8, false, 0},
    {"-1", PlyType::UInt8, false, 0},
    {"-128", PlyType::Int8, true, -128},
    {"-129", PlyType::Int8, false, 0},
    {"+17", PlyType::Int16, true, 17},
    {"-32769", PlyType::Int16, false, 0},
    {"65535", PlyType::UInt16, true, 65535},
    {"-2147483648", PlyType::Int32, true, -2147483648.0},
    {"2147483648", PlyType::Int32, false, 0},
    {"4294967295", PlyType::UInt32, true, 4294967295.0},
    {"4294967296", PlyType::UInt32, false, 0},
    {"99999999999999999999999", PlyType::UInt32, false, 0},
    {"007", PlyType::UInt32, true, 7},
    {"1.0", PlyType::Int32, false, 0},
    {"1e2", PlyType::Int32, false, 0},
    {"+-1", PlyType::Int32, false, 0},
    {"", PlyType::Int32, false, 0},
    // Floats: the nearest value of the type, as strtof and strtod give it.
    {"0.1", PlyType::Float64, true, 0.1},
    {"0.1", PlyType::Float32, true, static_cast<double>(0.1f)},
    {"-2.5e-3", PlyType::Float64, true, -2.5e-3},
    {"+.5", PlyType::Float32, true, 0.5},
    {"5.", PlyType::Float32, true, 5},
    {"16777217", PlyType::Float32, true, 16777216}, // halfway: to the even float
    {"16777219", PlyType::Float32, true, 16777220},
    // Within a double's rounding of a halfway point between two floats, but above it: the
    // float above, which rounding through a double would miss.
    {"1.0000000596046448", PlyType::Float32, true, 1.00000011920928955078125},
    {"1e39", PlyType::Float32, true, HUGE_VAL},
    {"-1e400", PlyType::Float64, true, -HUGE_VAL},
    {"1e-50", PlyType::Float32, true, 0},
    {"4.9406564584124654e-324", PlyType::Float64, true, 4.9406564584124654e-324},
    {"inf", PlyType::Float64, true, HUGE_VAL},
    {"1,5", PlyType::Float64, false, 0},
    {"0x10", PlyType::Float64, false, 0},
    {"1.5f", PlyType::Float32, false, 0},
    {"-", PlyType::Float32, false, 0},
};

TEST(ParsePlyNumber, TakesWhatEachTypeHolds) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(std::string(c.word) + " as " + PlyTypeName(c.type));
        double value = -12345;
        EXPECT_EQ(ParsePlyNumber(c.word, c.type, value), c.read);
        if (c.read) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// Reads `word` as a line's one value of `type`, as the ascii body does: through the fast
// reading of plain decimals where it applies.
bool ReadAsLine(const std::string& word, PlyType type, double& value) {
    PlyElement element;
    element.name = "vertex";
    PlyProperty property;
    property.name = "x";
    property.type = type;
    ProblemList problems;
    PlyAsciiValues values("f", problems);
    values.place = PlyPlace{&element, 0};
    values.Start(word, 1);
    return values.Value(property, value) && values.Finish();
}

// Decimals of every length, read on a line, give exactly what strtof and strtod give.
TEST(PlyAsciiValues, DecimalsReadAsStrtofAndStrtod) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        std::string word = random() % 2 ? "-" : "";
        const int whole = static_cast<int>(random() % 12);
        const int fraction = static_cast<int>(random() % 14);
        for (int d = 0; d < whole; ++d) {
            word += static_cast<char>('0' + random() % 10);
        }
        if (fraction > 0 || whole == 0) {
            word += '.';
            for (int d = 0; d < std::max(fraction, 1); ++d) {
                word += static_cast<char>('0' + random() % 10);
            }
            // Zeros that end a fraction, as exporters pad it.
            if (random() % 4 == 0) {
                word += std::string(random() % 9, '0');
            }
        }
        if (random() % 8 == 0) {
            word += "e" + std::to_string(static_cast<int>(random() % 80) - 40);
        }
        SCOPED_TRACE(word);
        double single = 0;
        double twice = 0;
        ASSERT_TRUE(ReadAsLine(word, PlyType::Float32, single));
        ASSERT_TRUE(ReadAsLine(word, PlyType::Float64, twice));
        EXPECT_EQ(single, std::strtof(word.c_str(), nullptr));
        EXPECT_EQ(twice, std::strtod(word.c_str(), nullptr));
        EXPECT_EQ(std::signbit(twice), word[0] == '-');
    }
}

TEST(ProblemList, ListsAHundredInOrderAndCountsTheRest) {
    ProblemList first;
    ProblemList second;
    for (int i = 0; i < 60; ++i) {
        first.Add("f", i, "first");
        second.Add("f", 100 + i, "second");
    }
    EXPECT_EQ(first.Count(), 60u);
    first.Append(second);
    ASSERT_EQ(first.listed.size(), ProblemList::kListed);
    EXPECT_EQ(first.unlisted, 20u);
    EXPECT_EQ(first.listed[59], "f:59: first");
    EXPECT_EQ(first.listed[60], "f:100: second");
    EXPECT_EQ(first.listed[99], "f:139: second");
    first.Add("f", 200, "late");
    EXPECT_EQ(first.Count(), 121u);
    EXPECT_EQ(first.listed.back(), "f:139: second");
}

} // namespace
