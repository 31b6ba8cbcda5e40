#include "graph/RecordParser.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A field ends where white space or the end of the text follows; anything else right
// behind a number is left to sscanf's own rules.
bool AtFieldEnd(const char* p, const char* end) {
    return p == end || *p == '\0' || IsSpace(*p);
}

const char* SkipSpace(const char* p, const char* end) {
    while (p != end && IsSpace(*p)) {
        ++p;
    }
    return p;
}

// Up to nine plain digits, so the value cannot overflow; false for anything else.
bool ReadPlainUnsigned(const char*& p, const char* end, std::uint32_t& value) {
    p = SkipSpace(p, end);
    const char* first = p;
    std::uint32_t result = 0;
    while (p != end && IsDigit(*p) && p - first < 10) {
        result = result * 10 + static_cast<std::uint32_t>(*p - '0');
        ++p;
    }
    if (p == first || p - first > 9 || !AtFieldEnd(p, end)) {
        return false;
    }
    value = result;
    return true;
}

bool ReadPlainDouble(const char*& p, const char* end, double& value) {
    p = SkipSpace(p, end);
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

} // namespace

bool IsVertexLine(const std::string& line) {
    return line.compare(0, sizeof kVertexKeyword - 1, kVertexKeyword) == 0;
}

bool IsEdgeLine(const std::string& line) {
    return line.compare(0, sizeof kEdgeKeyword - 1, kEdgeKeyword) == 0;
}

VertexFields ParseVertexLine(const std::string& line) {
    VertexFields fields;
    const char* end = line.data() + line.size();
    const char* p = line.data() + sizeof kVertexKeyword - 1;
    if (ReadPlainUnsigned(p, end, fields.id) && ReadPlainDouble(p, end, fields.x) &&
        ReadPlainDouble(p, end, fields.y) && ReadPlainDouble(p, end, fields.z)) {
        fields.count = 4;
        return fields;
    }
    unsigned id = 0;
    fields.count =
        std::sscanf(line.c_str(), "VERTEX2 %u %lf %lf %lf", &id, &fields.x, &fields.y, &fields.z);
    fields.id = id;
    return fields;
}

EdgeFields ParseEdgeLine(const std::string& line) {
    EdgeFields fields;
    const char* end = line.data() + line.size();
    const char* p = line.data() + sizeof kEdgeKeyword - 1;
    if (ReadPlainUnsigned(p, end, fields.from) && ReadPlainUnsigned(p, end, fields.to)) {
        fields.count = 2;
        return fields;
    }
    unsigned from = 0;
    unsigned to = 0;
    fields.count = std::sscanf(line.c_str(), "EDGE2 %u %u", &from, &to);
    fields.from = from;
    fields.to = to;
    return fields;
}
