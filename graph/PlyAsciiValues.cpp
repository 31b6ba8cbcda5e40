/*
 * Turns the words of one ascii PLY line into numbers, and notes a problem naming the property when
 * a word is missing, malformed or left over. Read first tries ReadPlainPlyNumber at the current
 * position. Only when that declines does it take the whole next word and hand it to
 * ParsePlyNumber, which drops a leading '+', parses with from_chars and falls back to strtof or
 * strtod for floats out of range. SkipValue, SkipItems and Finish take words without parsing them,
 * and Finish counts every word still left on the line.
 */
#include "graph/PlyAsciiValues.h"

#include "graph/PlyWords.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

// from_chars reads floats exactly, but gives no value beyond the type's range, where
// strtof and strtod give an infinity, or zero and the smallest values on the way there.
template <typename Float> bool ParseFloat(std::string_view word, double& value) {
    Float parsed;
    const char* end = word.data() + word.size();
    auto [next, error] = std::from_chars(word.data(), end, parsed);
    // Trailing characters fail here, so "1.5x" is refused; an out-of-range float is kept for the
    // step below.
    if (next != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        return false;
    }
    // from_chars leaves `parsed` untouched on out_of_range, so the value comes from strtof or
    // strtod: for Float32, "1e40" becomes infinity and "1e-50" becomes zero.
    if (error == std::errc::result_out_of_range) {
        const std::string copy(word); // with the NUL that strtod needs
        // strtof rounds straight to float, which avoids rounding first to double and then again to
        // float.
        parsed = sizeof(Float) == sizeof(float)
                     ? std::strtof(copy.c_str(), nullptr)
                     : static_cast<Float>(std::strtod(copy.c_str(), nullptr));
    }
    value = parsed;
    return true;
}

} // namespace

bool ParsePlyNumber(std::string_view word, PlyType type, double& value) {
    // from_chars takes no leading plus. "+-1" and "++1" keep theirs and fail, and a lone "+" is
    // left as it is and fails.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-' && word[1] != '+') {
        word.remove_prefix(1);
    }
    if (type == PlyType::Float32) {
        return ParseFloat<float>(word, value);
    }
    if (type == PlyType::Float64) {
        return ParseFloat<double>(word, value);
    }
    // Every integer type fits in long long. "300" as UInt8 parses but fails the range check, and
    // "1.0" fails because from_chars stops at the '.'.
    long long whole;
    const char* end = word.data() + word.size();
    auto [next, error] = std::from_chars(word.data(), end, whole);
    const IntegerRange range = RangeOf(type);
    if (error != std::errc() || next != end || whole < range.least || whole > range.most) {
        return false;
    }
    value = static_cast<double>(whole);
    return true;
}

bool PlyAsciiValues::Read(const PlyProperty& property, PlyType type, double& value, bool item) {
    // ReadPlainPlyNumber starts exactly at p_, so leading blanks must be gone first.
    SkipBlanks();
    // When the fast path declines, p_ has not moved, so the same word is taken whole below.
    if (ReadPlainPlyNumber(p_, end_, type, value)) {
        return true;
    }
    std::string_view word;
    if (!NextWord(word)) {
        EndsEarly(property, item);
        return false;
    }
    if (!ParsePlyNumber(word, type, value)) {
        Problem("'" + ShownWord(word) + "' is not a value of type " + PlyTypeName(type) + " for " +
                (property.isList ? "list " : "property ") + property.name);
        return false;
    }
    return true;
}

bool PlyAsciiValues::SkipValue(const PlyProperty& property) {
    std::string_view word;
    if (!NextWord(word)) {
        EndsEarly(property, false);
        return false;
    }
    return true;
}

bool PlyAsciiValues::SkipItems(const PlyProperty& property, std::uint64_t count) {
    std::string_view word;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!NextWord(word)) {
            EndsEarly(property, true);
            return false;
        }
    }
    return true;
}

bool PlyAsciiValues::Finish() {
    std::uint64_t more = 0;
    // Every remaining word is counted so the problem can give the number, such as "the line has 2
    // values beyond the element's properties".
    for (std::string_view word; NextWord(word);) {
        ++more;
    }
    if (more != 0) {
        Problem("the line has " + std::to_string(more) + " value" + (more == 1 ? "" : "s") +
                " beyond the element's properties");
        return false;
    }
    return true;
}

void PlyAsciiValues::EndsEarly(const PlyProperty& property, bool withinList) {
    if (withinList) {
        Problem("the line ends within list " + property.name);
    } else {
        Problem(std::string("the line ends before ") + (property.isList ? "list " : "property ") +
                property.name);
    }
}
