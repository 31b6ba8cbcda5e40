#include "graph/RecordParser.h"

#include "base/LineEnds.h"
#include "graph/DecimalText.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

const char* SkipSpace(const char* p, const char* end) {
    while (p != end && IsBlankByte(*p)) {
        ++p;
    }
    return p;
}

// Up to nine plain digits, so the value cannot overflow; false for anything else.
bool ReadPlainUnsigned(const char*& p, const char* end, std::uint32_t& value) {
    const char* q = SkipSpace(p, end);
    std::uint64_t digits = 0;
    int count = ReadDigits(q, end, digits);
    if (count == 0 || count > 9 || !AtFieldEnd(q, end)) {
        return false;
    }
    value = static_cast<std::uint32_t>(digits);
    p = q;
    return true;
}

// A plain decimal number whose value comes exactly from its digits (graph/DecimalText.h).
// This covers every number `save` writes; false for anything else.
bool ReadShortDecimal(const char*& p, const char* end, double& value) {
    const char* q = p;
    PlainDecimal number;
    if (!ReadPlainDecimal(q, end, number) || !number.ExactDouble(value)) {
        return false;
    }
    p = q;
    return true;
}

// A line read a word at a time. Bytes past its end read as zeros: near the end, the word
// is taken from the last eight bytes of the line and moved down, so nothing outside the
// line is read. The line must be at least eight bytes long.
struct WordReader {
    const char* begin;
    const char* end;

    std::uint64_t WordAt(const char* p) const {
        std::uint64_t word;
        if (end - p >= 8) {
            std::memcpy(&word, p, sizeof word);
            return word;
        }
        if (p >= end) {
            return 0;
        }
        std::memcpy(&word, end - 8, sizeof word);
        return word >> (8 * (p - (end - 8)));
    }
    char ByteAt(const char* p) const { return p < end ? *p : '\0'; }
};

// The form `save` writes, read a word at a time without a branch per byte: "%u" with at
// most eight digits, and "%lf": an optional minus, one to eight digits, a point and six
// digits. Each takes nothing when the form differs; the byte after the number is for the
// caller to check.
bool ReadShortUnsigned(const WordReader& line, const char*& p, std::uint32_t& value) {
    const DigitWord digits = ReadDigitWord(line.WordAt(p));
    if (digits.count == 0) {
        return false;
    }
    value = digits.value;
    p += digits.count;
    return true;
}

bool ReadSixDecimals(const WordReader& line, const char*& p, double& value) {
    const bool negative = line.ByteAt(p) == '-';
    const char* q = p + negative;
    const DigitWord whole = ReadDigitWord(line.WordAt(q));
    if (whole.count == 0 || line.ByteAt(q + whole.count) != '.') {
        return false;
    }
    q += whole.count + 1;
    const DigitWord fraction = ReadDigitWord(line.WordAt(q));
    if (fraction.count != 6) {
        return false;
    }
    // As ReadShortDecimal reads it: all the digits as one exact integer over 10^6. The
    // sign goes on as a bit: minus signs come and go at random, and a branch on them would
    // be mispredicted every other number.
    const double magnitude =
        static_cast<double>(std::uint64_t{whole.value} * 1000000u + fraction.value) / 1e6;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    bits |= std::uint64_t{negative} << 63;
    std::memcpy(&value, &bits, sizeof value);
    p = q + 6;
    return true;
}

// A blank, then whatever follows it.
bool Skip(const WordReader& line, const char*& p, char c) {
    return line.ByteAt(p++) == c;
}

bool EndsField(const WordReader& line, const char* p) {
    const char c = line.ByteAt(p);
    return c == '\0' || IsBlankByte(c);
}

bool ReadSavedVertex(std::string_view text, VertexFields& fields) {
    const WordReader line{text.data(), text.data() + text.size()};
    const char* p = line.begin + kVertexKeyword.size();
    if (ReadShortUnsigned(line, p, fields.id) && Skip(line, p, ' ') &&
        ReadSixDecimals(line, p, fields.x) && Skip(line, p, ' ') &&
        ReadSixDecimals(line, p, fields.y) && Skip(line, p, ' ') &&
        ReadSixDecimals(line, p, fields.z) && EndsField(line, p)) {
        fields.count = 4;
        return true;
    }
    return false;
}

// The weight as `save` writes it behind the ends: a blank and six decimals.
bool ReadSavedWeight(std::string_view text, std::size_t from, double& value) {
    if (text.size() < 8) {
        return false;
    }
    const WordReader line{text.data(), text.data() + text.size()};
    const char* p = line.begin + from;
    return Skip(line, p, ' ') && ReadSixDecimals(line, p, value) && EndsField(line, p);
}

} // namespace

bool ReadPlainDouble(const char*& p, const char* end, double& value) {
    p = SkipSpace(p, end);
    if (ReadShortDecimal(p, end, value)) {
        return true;
    }
    // Plain decimal numbers only: infinities, NaNs and signs of plus are sscanf's.
    const char* digits = p != end && *p == '-' ? p + 1 : p;
    if (digits == end || !(IsDigit(*digits) || *digits == '.')) {
        return false;
    }
    auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || !AtFieldEnd(next, end)) {
        return false;
    }
    p = next;
    return true;
}

VertexFields ParseVertexLine(std::string_view line) {
    VertexFields fields;
    if (ReadSavedVertex(line, fields)) {
        return fields;
    }
    fields = VertexFields();
    const char* end = line.data() + line.size();
    const char* p = line.data() + kVertexKeyword.size();
    if (ReadPlainUnsigned(p, end, fields.id) && ReadPlainDouble(p, end, fields.x) &&
        ReadPlainDouble(p, end, fields.y) && ReadPlainDouble(p, end, fields.z)) {
        fields.count = 4;
        return fields;
    }
    unsigned id = 0;
    fields.count =
        std::sscanf(line.data(), "VERTEX2 %u %lf %lf %lf", &id, &fields.x, &fields.y, &fields.z);
    fields.id = id;
    return fields;
}

EdgeFields ParseEdgeLine(std::string_view line) {
    EdgeFields fields;
    const char* end = line.data() + line.size();
    const char* p = line.data() + kEdgeKeyword.size();
    if (ReadPlainUnsigned(p, end, fields.from) && ReadPlainUnsigned(p, end, fields.to)) {
        fields.count = 2;
        fields.end = static_cast<std::size_t>(p - line.data());
        return fields;
    }
    unsigned from = 0;
    unsigned to = 0;
    int stopped = 0;
    fields.count = std::sscanf(line.data(), "EDGE2 %u %u%n", &from, &to, &stopped);
    fields.from = from;
    fields.to = to;
    fields.end = static_cast<std::size_t>(stopped);
    return fields;
}

WeightField ParseEdgeWeight(std::string_view line, const EdgeFields& fields) {
    WeightField weight;
    if (ReadSavedWeight(line, fields.end, weight.value)) {
        weight.kind = WeightField::Kind::Number;
        return weight;
    }
    const char* end = line.data() + line.size();
    const char* p = SkipSpace(line.data() + fields.end, end);
    // sscanf sees the line up to its first NUL only.
    if (p == end || *p == '\0') {
        return weight;
    }
    if (ReadPlainDouble(p, end, weight.value) || std::sscanf(p, "%lf", &weight.value) == 1) {
        weight.kind = WeightField::Kind::Number;
        return weight;
    }
    const char* q = p;
    while (q != end && !AtFieldEnd(q, end)) {
        ++q;
    }
    weight.kind = WeightField::Kind::NotANumber;
    weight.text = std::string_view(p, static_cast<std::size_t>(q - p));
    return weight;
}
