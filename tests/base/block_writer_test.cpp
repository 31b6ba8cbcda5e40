/*
 * Checks FormatLf character for character against snprintf with "%lf". It tries edge values,
 * values whose rounding falls exactly halfway, and random bit patterns and scales, with fixed
 * seeds so a failure repeats. It then checks that BlockWriter's text, unsigned numbers and Lf
 * values come out in order after what stdout already held.
 */
#include "base/BlockWriter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Printf(double value) {
    // Eight bytes beyond kMaxLfChars leave room for the terminator snprintf adds.
    char text[kMaxLfChars + 8];
    std::snprintf(text, sizeof text, "%lf", value);
    return text;
}

std::string Formatted(double value) {
    // FormatLf gets exactly kMaxLfChars bytes and returns how many it used, with no terminator;
    // the string is built from that count.
    char text[kMaxLfChars];
    return std::string(text, FormatLf(text, value));
}

void ExpectSameAsPrintf(double value) {
    // On a mismatch the bit pattern is printed in hex, so the exact double can be tried again.
    ASSERT_EQ(Formatted(value), Printf(value)) << "bits " << std::hex << [&] {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }();
}

TEST(FormatLf, AgreesWithPrintfOnEdgeValues) {
    // %lf prints six decimals. 0.0234375 has a 5 as its seventh decimal behind an odd 7, so it
    // rounds up to 0.023438, while 0.0078125 rounds down to the even 0.007812.
    const double kValues[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              1998.0,
                              618.762354,
                              127992181.378556,
                              0.0000005,
                              0.0000015,
                              0.0000025,
                              0.0078125, // 2^-7: the seventh decimal is an exact 5, rounded to even
                              0.0234375,
                              1.0000005,
                              999999.9999995,
                              4503599627370495.5,
                              9007199254740993.0,
                              1e15,
                              1e16,
                              1e22,
                              1e23,
                              1e300,
                              DBL_MAX,
                              -DBL_MAX,
                              DBL_MIN,
                              std::numeric_limits<double>::denorm_min(),
                              5e-7,
                              4.9999999999999998e-7,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double value : kValues) {
        ExpectSameAsPrintf(value);
    }
}

// Values whose seventh decimal is an exact 5 with nothing behind it: printf rounds them to
// the even neighbour, and so must FormatLf.
TEST(FormatLf, AgreesWithPrintfOnHalfwayValues) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double whole = static_cast<double>(random() % 100000000);
        // k/128 has seven decimals, the last a 5 when k is odd, so about half of these are exact
        // ties; whole numbers below 10^8 keep the sum exact.
        double eighths = static_cast<double>(random() % 128) / 128.0;
        ExpectSameAsPrintf(whole + eighths);
        ExpectSameAsPrintf(-(whole + eighths));
        // Numbers below 4096 scaled by 2^-7 through 2^-36: exact binary fractions whose long
        // decimal tails sit on or near a tie.
        ExpectSameAsPrintf(std::ldexp(static_cast<double>(random() % 4096), -(7 + i % 30)));
    }
}

TEST(FormatLf, AgreesWithPrintfOnRandomValues) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> plain(-1e7, 1e7);
    for (int i = 0; i < 50000; ++i) {
        // Any bit pattern, so subnormals, the largest exponents and infinities come up; NaNs are
        // left out.
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (!std::isnan(any)) {
            ExpectSameAsPrintf(any);
        }
        ExpectSameAsPrintf(plain(random));
        ExpectSameAsPrintf(std::ldexp(plain(random), static_cast<int>(random() % 200) - 100));
    }
}

// Text goes out in the order it was given, across many fills of the buffer, and after
// whatever was printed to the stream before the writer started.
TEST(BlockWriter, WritesEverythingInOrder) {
    std::string expected = "before\n";
    std::string output = CaptureOutput([&] {
        std::printf("before\n");
        BlockWriter out(stdout);
        std::mt19937 random(3);
        for (int i = 0; i < 200000; ++i) {
            std::uint32_t number = static_cast<std::uint32_t>(random());
            // Dividing by 1024 gives up to ten decimals, so most lines need rounding to six.
            double value = static_cast<double>(number) / 1024.0;
            out.Unsigned(number);
            out.Text(" -> ");
            out.Lf(value);
            out.Text("\n");
            expected += std::to_string(number) + " -> " + Printf(value) + "\n";
        }
        std::string large(700000, 'x');
        out.Text(large);
        expected += large;
    });
    EXPECT_EQ(output, expected);
}

} // namespace
