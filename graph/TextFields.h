#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads the fields of one statement of a text format from left to right: runs of bytes
// between blanks (space, tab, vertical tab, form feed). The statement must be followed in
// memory by a NUL byte, as the line reader leaves its lines.
struct FieldCursor {
    const char* p;
    const char* end;

    explicit FieldCursor(std::string_view text) : p(text.data()), end(text.data() + text.size()) {}

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipBlanks() {
        while (p != end && IsBlank(*p)) {
            ++p;
        }
    }
    // Whether nothing but blanks is left.
    bool AtEnd() {
        SkipBlanks();
        return p == end;
    }
    // Whether the byte at `q` ends a field.
    bool EndsField(const char* q) const { return q == end || IsBlank(*q); }
    // The next field, after blanks; empty at the end.
    std::string_view Field() {
        SkipBlanks();
        const char* first = p;
        while (p != end && !IsBlank(*p)) {
            ++p;
        }
        return std::string_view(first, static_cast<std::size_t>(p - first));
    }
    // Whether the next field is `word`; takes it if so.
    bool Take(std::string_view word);
    // The next field as digits alone; false, taking nothing, for any other field. A value
    // beyond 2^64 - 1 reads as 2^64 - 1.
    bool Unsigned(std::uint64_t& value);
};

// Reads the digits at `p` into `value` and moves `p` behind them; their count. A value
// beyond `most` reads as `most`, which must be 10^18 or more.
inline std::size_t ReadDigits(const char*& p, const char* end, std::uint64_t& value,
                              std::uint64_t most) {
    // Eighteen digits cannot overflow; only longer runs, rare, are checked digit by digit.
    constexpr std::ptrdiff_t kSafeDigits = 18;
    const char* first = p;
    value = 0;
    for (; p != end && FieldCursor::IsDigit(*p) && p - first < kSafeDigits; ++p) {
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    for (; p != end && FieldCursor::IsDigit(*p); ++p) {
        const auto digit = static_cast<std::uint64_t>(*p - '0');
        value = value > (most - digit) / 10 ? most : value * 10 + digit;
    }
    return static_cast<std::size_t>(p - first);
}

// Reads [+|-]digits at `p` and moves `p` behind them; false, with `p` as it was, when no
// digit comes. A magnitude beyond 2^63 - 1 reads as 2^63 - 1.
inline bool ReadInteger(const char*& p, const char* end, std::int64_t& value) {
    const char* q = p;
    const bool negative = q != end && *q == '-';
    q += q != end && (*q == '-' || *q == '+');
    std::uint64_t magnitude = 0;
    if (ReadDigits(q, end, magnitude, INT64_MAX) == 0) {
        return false;
    }
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    p = q;
    return true;
}

// How a number field read: the number is in `value` only when Read.
enum class NumberField { Read, NotANumber, NotFinite, Missing };

// The next field as a number, read exactly as strtod reads it (decimal or hexadecimal, with
// a sign of either kind); a number beyond the doubles reads as not finite, as do infinities
// and NaNs. `field` holds the field when it did not read.
NumberField ReadNumberField(FieldCursor& fields, double& value, std::string_view& field);

// `field` as a message shows it: cut after 32 bytes, and every byte that is not printable
// ASCII written as \xHH, so that no file can send control bytes to the console.
std::string Shown(std::string_view field);

// The reason for a coordinate field that did not read as a finite number.
std::string CoordinateProblem(NumberField outcome, std::string_view field);
