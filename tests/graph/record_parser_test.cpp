/*
 * Checks the record parser's reading of VERTEX2 and EDGE2 lines against sscanf, field by field and
 * bit by bit. ExpectSameAsScanf picks the line's kind and scans it with "VERTEX2 %u %lf %lf %lf"
 * or "EDGE2 %u %u%n". It requires the same count of fields read and, when all are read, the same
 * values. For edges it then compares the weight column, from the parsed end on, with a "%lf" scan.
 * The tests differ only in the lines they feed: hand-picked oddities, very long lines, random
 * numbers, digit runs of every length, random mixtures and lines in the saved form.
 */
#include "graph/RecordParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// The weight column as "%lf" reads it behind the two ends: nothing but blanks (sscanf's
// EOF), a number, or text that no number begins, shown up to the next blank.
void ExpectWeightAsScanf(const std::string& line, const EdgeFields& fields) {
    // fields.end is the %n offset just past the second id, so the weight scan starts where the id
    // scan stopped. c_str ends sscanf, strspn and strcspn at the first NUL, so bytes after a NUL
    // never count.
    const char* column = line.c_str() + fields.end;
    double value = 0;
    // Returns 1 when a number is read, 0 when text follows that no number begins, and EOF when
    // only blanks remain.
    const int count = std::sscanf(column, "%lf", &value);
    const WeightField weight = ParseEdgeWeight(line, fields);
    if (count == 1) {
        ASSERT_EQ(weight.kind, WeightField::Kind::Number);
        // memcmp rather than ==, so a NaN must match bit for bit and -0 must stay apart from +0.
        EXPECT_EQ(std::memcmp(&weight.value, &value, sizeof value), 0);
        return;
    }
    ASSERT_EQ(weight.kind,
              count == EOF ? WeightField::Kind::Absent : WeightField::Kind::NotANumber);
    if (count == 0) {
        // Leading blanks are skipped and the text stops at the next blank, so "EDGE2 1 2 abc def"
        // expects "abc".
        const std::size_t blanks = std::strspn(column, " \t\n\v\f\r");
        const std::size_t text = std::strcspn(column + blanks, " \t\n\v\f\r");
        EXPECT_EQ(weight.text, std::string(column + blanks, text));
    }
}

// The loader reads plain numbers itself for speed; whatever the line, the result must be
// exactly what sscanf gives.
void ExpectSameAsScanf(const std::string& line) {
    SCOPED_TRACE(line);
    // Lines that are neither kind fail the assertion below, so every caller passes a keyword with
    // its blank.
    if (IsVertexLine(line)) {
        unsigned id = 0;
        double x = 0, y = 0, z = 0;
        // count may be EOF as well as 0 to 4. For "VERTEX2 " the literal matches but the input
        // ends before %u, so sscanf returns EOF, and the parser must report the same.
        int count = std::sscanf(line.c_str(), "VERTEX2 %u %lf %lf %lf", &id, &x, &y, &z);
        VertexFields fields = ParseVertexLine(line);
        ASSERT_EQ(fields.count, count);
        // Values are compared only when all four were read, since sscanf stops storing at the
        // first failed field.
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
        int end = 0;
        // %n records how far the ids reached without adding to the count, so a full match still
        // returns 2. It is stored only when the scan gets past the second %u.
        int count = std::sscanf(line.c_str(), "EDGE2 %u %u%n", &from, &to, &end);
        EdgeFields fields = ParseEdgeLine(line);
        ASSERT_EQ(fields.count, count);
        if (count == 2) {
            EXPECT_EQ(fields.from, from);
            EXPECT_EQ(fields.to, to);
            // The parser's end must match exactly, since the weight check starts from it.
            EXPECT_EQ(fields.end, static_cast<std::size_t>(end));
            ExpectWeightAsScanf(line, fields);
        }
    }
}

// Each line isolates one rule of sscanf. They cover signs, ids past 4294967295, hex floats, nan
// and inf spellings, partial exponents such as "1e" or "4e+", commas and runs of blanks of every
// kind.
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
        "EDGE2 4294967295 4294967295",
        "EDGE2 4294967296 1",
        "EDGE2 0000000001 2",
        "EDGE2 \v1\f2",
        "EDGE2 1 -2",
        "EDGE2 1 +2",
        "EDGE2 1 2e3",
        "EDGE2 1 0x10",
        "EDGE2 1 2 3.000000",
        "EDGE2 1 2 -3.000000",
        "EDGE2 1 2  3.000000",
        "EDGE2 1 2 3.0000001",
        "EDGE2 1 2 3.00000",
        "EDGE2 1 2 123456789.000000",
        "EDGE2 1 2 3.000000x",
        "EDGE2 1 2 3.000000 4",
        "EDGE2 1 2 abc",
        "EDGE2 1 2 abc def",
        "EDGE2 1 2junk",
        "EDGE2 1 2 5,5",
        "EDGE2 1 2 -",
        "EDGE2 1 2 .",
        "EDGE2 1 2 nan",
        "EDGE2 1 2 -inf",
        "EDGE2 1 2 0x1p3",
        "EDGE2 1 2 1e",
        "EDGE2 1 2 \t ",
        "EDGE2 +1 2 7",
        "EDGE2 +1 2 x7",
        "VERTEX2 1 0x1p3 0X1P-2 0x.8",
        "VERTEX2 1 infinity -INF +nan",
        "VERTEX2 1 1e308 1e309 -1e309",
        "VERTEX2 1 4.9406564584124654e-324 2.2250738585072014e-308 1e-320",
        "VERTEX2 1 9007199254740993 9007199254740992 9007199254740991",
        "VERTEX2 1 123456789012345678901234567890 0.1234567890123456789012345 3",
        "VERTEX2 1 2 3 4.5e",
        "VERTEX2 1 2 3 4.5e-",
        "VERTEX2 1 -.5 -5. -.",
        "VERTEX2 1 2 3 +4",
        "VERTEX2 1\t\v\f 2 3 4",
        "VERTEX2 1 2 3 4x5",
        "VERTEX2 1 2.5x 3 4",
        "VERTEX2 1 0000000000000000000000001.5 2 3",
    };
    for (const char* line : lines) {
        ExpectSameAsScanf(line);
    }
}

// sscanf is handed only the part of a line it can read; lines with long stretches behind,
// between and within their fields, on the way that needs sscanf, show that part is enough.
TEST(RecordParser, AgreesWithScanfOnLongLines) {
    const std::string tail(100000, 'y');
    const std::string blanks(50000, ' ');
    const std::string zeros(20000, '0');
    // The line with a NUL is built with length 18 so the NUL stays in the string. sscanf stops at
    // it and reads two fields, and the parser must stop there too. The nan( line carries a
    // 100000-byte payload, and 20000 zeros lead some numbers.
    const std::string lines[] = {
        "VERTEX2 +1 2 3 4 " + tail,
        "VERTEX2 +1 2 3 4" + tail,
        "VERTEX2 1 2 3 x" + tail,
        "VERTEX2 " + blanks + "+1" + blanks + "2\t\v3" + blanks + "4" + blanks + tail,
        "VERTEX2 1 nan(" + tail + ") 2 3",
        "VERTEX2 1 " + zeros + "1.5e+0 2 3",
        "VERTEX2 " + zeros + "7 1 2 3 " + tail,
        "VERTEX2 1 2 3" + blanks,
        std::string("VERTEX2 +1 2\0 3 4 ", 18) + tail,
        "EDGE2 +1 2 " + tail,
        "EDGE2 " + blanks + "-1" + std::string(10000, '\v') + "2",
        "EDGE2 1" + blanks,
        "EDGE2 " + zeros + "12 +3" + tail,
        "EDGE2 1 2 " + tail,
        "EDGE2 1 2 " + zeros + "1.5 " + tail,
        "EDGE2 +1 2" + blanks + "3.000000",
    };
    for (const std::string& line : lines) {
        ExpectSameAsScanf(line);
    }
}

TEST(RecordParser, AgreesWithScanfOnRandomNumbers) {
    // Fixed seeds make every run feed the same lines.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
    std::uniform_int_distribution<int> precision(0, 17);
    // Coordinates stay within ±1e6, so even %lf's six decimals keep each line well inside the 256
    // bytes.
    char text[256];
    for (int i = 0; i < 20000; ++i) {
        double v[3] = {coordinate(random), coordinate(random), coordinate(random)};
        // One line in three uses %e, %g and %f at precisions 0 to 17, with an id from the full
        // unsigned range. The rest use the saved %lf form with ids below a million.
        if (i % 3 == 0) {
            std::snprintf(text, sizeof text, "VERTEX2 %u %.*e %.*g %.*f",
                          static_cast<unsigned>(random()), precision(random), v[0],
                          precision(random), v[1], precision(random), v[2]);
        } else {
            std::snprintf(text, sizeof text, "VERTEX2 %u %lf %lf %lf",
                          static_cast<unsigned>(random() % 1000000), v[0], v[1], v[2]);
        }
        ExpectSameAsScanf(text);
        // An edge in the same form, whose weight then goes through the %lf column check.
        std::snprintf(text, sizeof text, "EDGE2 %u %u %lf", static_cast<unsigned>(random()),
                      static_cast<unsigned>(random() % 1000), v[0]);
        ExpectSameAsScanf(text);
    }
}

// Numbers read eight digits at a time must agree with sscanf for every length of digit run,
// wherever the run ends: right at the end of the line, one byte before it, or in the middle.
TEST(RecordParser, AgreesWithScanfOnEveryRunOfDigits) {
    std::mt19937_64 random(99);
    // Lengths 1 to 26 cross several eight-digit chunks and the unsigned limit. Trial 0 uses all
    // nines, so a length of 10 gives 9999999999, just past 4294967295.
    for (int length = 1; length <= 26; ++length) {
        for (int trial = 0; trial < 40; ++trial) {
            std::string digits;
            for (int i = 0; i < length; ++i) {
                digits += static_cast<char>('0' + (trial == 0 ? 9 : random() % 10));
            }
            // A prefix of one to `length` of the same digits, used as a fraction.
            std::string fraction = digits.substr(0, 1 + random() % length);
            // The tails end the run at the line's end, before a blank, before a letter, before
            // another field or before other blanks.
            for (const std::string& tail : {std::string(), std::string(" "), std::string("x"),
                                            std::string(" 7"), std::string("\t\v\f")}) {
                ExpectSameAsScanf("EDGE2 " + digits + " " + digits + tail);
                ExpectSameAsScanf("EDGE2 1 " + digits + tail);
                ExpectSameAsScanf("VERTEX2 " + digits + " 1 2 3" + tail);
                ExpectSameAsScanf("VERTEX2 1 " + digits + "." + fraction + " -" + fraction + "." +
                                  digits + " ." + digits + tail);
                ExpectSameAsScanf("VERTEX2 1 2 3 -" + digits + "." + fraction + tail);
            }
        }
    }
}

// Fields assembled from the pieces that sscanf treats specially, in random mixtures.
TEST(RecordParser, AgreesWithScanfOnRandomMixturesOfTricks) {
    // The empty blank lets fields run together, and the doubled signs give sscanf a sign that no
    // number follows. The numbers include bytes above 0x7f next to digits.
    const char* const blanks[] = {" ", "  ", "\t", "\v", "\f", " \t ", ""};
    const char* const signs[] = {"", "", "", "-", "+", "--", "+-"};
    const char* const numbers[] = {"0",
                                   "7",
                                   "00012",
                                   "4294967295",
                                   "4294967296",
                                   "18446744073709551616",
                                   "99999999999999999999999999",
                                   "3.25",
                                   "0.000001",
                                   "123456.789012",
                                   ".5",
                                   "5.",
                                   ".",
                                   "1e5",
                                   "1E-5",
                                   "2.5e+300",
                                   "1e999",
                                   "1e-999",
                                   "4.9406564584124654e-324",
                                   "9007199254740993",
                                   "0.1000000000000000055511151231257827",
                                   "179769313486231570000",
                                   "0x1p3",
                                   "0X1.8P1",
                                   "0x",
                                   "inf",
                                   "INF",
                                   "infinity",
                                   "nan",
                                   "NaN(abc)",
                                   "nanx",
                                   "in",
                                   "12345678",
                                   "123456789",
                                   "1234567890123456789",
                                   "12345678.12345678",
                                   "1.5e",
                                   "1.5e+",
                                   "1.5x",
                                   "1,5",
                                   "-0",
                                   "-0.0",
                                   "12:5",
                                   "9:",
                                   "1/2",
                                   "12345678:",
                                   "1234567/",
                                   "\xb5",
                                   "3\xb9",
                                   "5\xff",
                                   "12345\xc0",
                                   "\xe0"};
    const std::string tails[] = {"",           " ", "x",  "\t9",
                                 " 1 2 3 4 5", ",", "e5", std::string("\0 7", 3)};
    std::mt19937 random(2024);
    // `table` binds by reference to its array, so sizeof gives the element count; a decayed
    // pointer would not.
    auto pick = [&](const auto& table) {
        return std::string(table[random() % (sizeof table / sizeof table[0])]);
    };
    for (int i = 0; i < 30000; ++i) {
        std::string line = random() % 2 ? "VERTEX2 " : "EDGE2 ";
        // One to five fields, so a line falls short of, matches or runs past the fields its
        // keyword asks for.
        int fields = 1 + random() % 5;
        for (int f = 0; f < fields; ++f) {
            line += pick(blanks) + pick(signs) + pick(numbers);
        }
        line += pick(tails);
        ExpectSameAsScanf(line);
    }
}

// Vertex lines in the form `save` writes ("%u %lf %lf %lf"), which the loader reads a word
// at a time, with fields at and past the edges of that form: ids and whole parts of seven,
// eight and nine digits, five to seven decimals, minus zero, and whatever may follow the
// last field, or the line ending right after it; edge lines with such a weight column.
TEST(RecordParser, AgreesWithScanfAroundTheSavedForm) {
    const char* const ids[] = {"0", "7", "1234567", "12345678", "123456789", "0000001"};
    const char* const numbers[] = {
        "0.000000",        "-0.000000",       "1.500000",   "-99.999999", "1234567.123456",
        "-1234567.654321", "12345678.000001", "1.12345",    "1.1234567",  "1.",
        "-.500000",        "10000000.000000", "--1.000000", "1.0000001"};
    const std::string tails[] = {"",   " ", "\t", "x", "e5", ".5", "1", std::string("\0 9", 3),
                                 " 4", "\r"};
    std::mt19937 random(77);
    auto pick = [&](const auto& table) {
        return std::string(table[random() % (sizeof table / sizeof table[0])]);
    };
    for (int i = 0; i < 20000; ++i) {
        // A cut keeps at least the eight bytes of "VERTEX2 ", since 8 + random % (size - 7) ranges
        // from 8 to size. The line therefore still counts as a vertex line. Edges keep their six
        // bytes of "EDGE2 " the same way.
        std::string line = "VERTEX2 " + pick(ids);
        for (int f = 0; f < 3; ++f) {
            line += (random() % 8 == 0 ? "  " : " ") + pick(numbers);
        }
        line += pick(tails);
        ExpectSameAsScanf(line);
        // The same line cut anywhere after its keyword.
        ExpectSameAsScanf(line.substr(0, 8 + random() % (line.size() - 7)));
        // An edge's weight column, which a check reads in the same form.
        std::string edge = "EDGE2 " + pick(ids) + " " + pick(ids) +
                           (random() % 8 == 0 ? "  " : " ") + pick(numbers) + pick(tails);
        ExpectSameAsScanf(edge);
        ExpectSameAsScanf(edge.substr(0, 6 + random() % (edge.size() - 5)));
    }
}

// A keyword counts only in upper case, at the line's start and followed by a space; a tab after
// it, or nothing at all, is not enough.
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
