#pragma once

#include "base/LineEnds.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// Plain decimal numbers in text, read fast and exactly: digits eight at a time, and a value
// made only where one division of exact numbers gives it correctly rounded.

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A field ends where a blank, a NUL or the end of the text follows.
inline bool AtFieldEnd(const char* p, const char* end) {
    return p == end || *p == '\0' || IsBlankByte(*p);
}

// How many of the eight bytes of `word` (read from memory, first byte lowest) lead with
// digits, and their value. Each byte XOR '0' is the digit's value, below 10 exactly for
// digits; a byte is flagged when adding 0x76 lifts it to 0x80 or it is that high already.
// A carry out of a byte can only come from a flagged one, so the first flag is right.
struct DigitWord {
    int count;
    std::uint32_t value;
};

inline DigitWord ReadDigitWord(std::uint64_t word) {
    const std::uint64_t values = word ^ 0x3030303030303030u;
    const std::uint64_t flags = ((values + 0x7676767676767676u) | values) & 0x8080808080808080u;
    const int count = flags == 0 ? 8 : __builtin_ctzll(flags) / 8;
    if (count == 0) {
        return DigitWord{0, 0};
    }
    // The digits moved to the top, behind leading zeros, then combined pairwise: two
    // digits per byte, four per 16 bits, eight in all.
    std::uint64_t v = values << (8 * (8 - count));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
        32;
    return DigitWord{count, static_cast<std::uint32_t>(v)};
}

// Reads the run of digits at `p` and moves `p` past it; returns how many there were and
// adds them to `value` as further decimal places. Past 19 digits in `value` the count is
// still right but the value is not.
inline int ReadDigits(const char*& p, const char* end, std::uint64_t& value) {
    static constexpr std::uint64_t kScale[] = {1,      10,      100,      1000,     10000,
                                               100000, 1000000, 10000000, 100000000};
    int count = 0;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        DigitWord digits = ReadDigitWord(word);
        value = value * kScale[digits.count] + digits.value;
        count += digits.count;
        p += digits.count;
        if (digits.count < 8) {
            return count;
        }
    }
    for (; p != end && IsDigit(*p); ++p, ++count) {
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return count;
}

// "[-]digits[.digits]", its digits read as one integer: the number is that integer over
// 10^afterPoint.
struct PlainDecimal {
    bool negative = false;
    std::uint64_t digits = 0; // right only while count is 19 or less
    int count = 0;
    int afterPoint = 0;
    bool point = false;

    // The nearest double: the integer and the power of ten are exact doubles when the
    // integer stays within 2^53 and 19 digits, so their quotient is correctly rounded, as
    // strtod gives it. False for other numbers.
    bool ExactDouble(double& value) const {
        static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                  1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
        if (count > 19 || digits > std::uint64_t{1} << 53) {
            return false;
        }
        value = WithSign(static_cast<double>(digits) / kPowersOfTen[afterPoint]);
        return true;
    }

    // The nearest float, as strtof gives it, in the same way: within 2^24 and 10^10.
    bool ExactFloat(float& value) const {
        static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        if (count > 19) {
            return false;
        }
        // Exporters write floats with six decimals, "499.500000": zeros that end a fraction
        // change no value, and without them the integer fits a float's 24 bits.
        std::uint64_t integer = digits;
        int scale = afterPoint;
        while (integer > std::uint64_t{1} << 24 && scale > 0 && integer % 10 == 0) {
            integer /= 10;
            --scale;
        }
        if (scale > 10 || integer > std::uint64_t{1} << 24) {
            return false;
        }
        value = WithSign(static_cast<float>(integer) / kPowersOfTen[scale]);
        return true;
    }

    // The magnitude with the number's sign, set as a bit: minus signs come and go at
    // random, and a branch on them would be mispredicted every other number.
    template <typename Float> Float WithSign(Float magnitude) const {
        using Bits = std::conditional_t<sizeof(Float) == 4, std::uint32_t, std::uint64_t>;
        Bits bits;
        std::memcpy(&bits, &magnitude, sizeof bits);
        bits |= static_cast<Bits>(negative) << (8 * sizeof bits - 1);
        std::memcpy(&magnitude, &bits, sizeof bits);
        return magnitude;
    }
};

// Reads a plain decimal number at `p` that ends its field, and moves `p` past it; false,
// with `p` where it was, for anything else.
inline bool ReadPlainDecimal(const char*& p, const char* end, PlainDecimal& number) {
    const char* q = p;
    number.negative = q != end && *q == '-';
    q += number.negative;
    number.count = ReadDigits(q, end, number.digits);
    if (q != end && *q == '.') {
        ++q;
        number.point = true;
        number.afterPoint = ReadDigits(q, end, number.digits);
        number.count += number.afterPoint;
    }
    if (number.count == 0 || !AtFieldEnd(q, end)) {
        return false;
    }
    p = q;
    return true;
}
