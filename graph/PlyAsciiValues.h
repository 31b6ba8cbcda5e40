#pragma once

#include "base/LineEnds.h"
#include "graph/DecimalText.h"
#include "graph/PlyHeader.h"
#include "graph/PlyInstance.h"
#include "graph/ProblemList.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads `word` as a value of `type`: an integer type's as a whole decimal number within the
// type's range, a float type's as the nearest value of that type (as strtof and strtod
// give it, infinities and NaNs included). An optional '+' may lead. False for anything
// else.
bool ParsePlyNumber(std::string_view word, PlyType type, double& value);

// The values an integer type holds.
struct IntegerRange {
    long long least;
    long long most;
};

inline IntegerRange RangeOf(PlyType type) {
    constexpr IntegerRange kRanges[] = {{INT8_MIN, INT8_MAX},   {0, UINT8_MAX},
                                        {INT16_MIN, INT16_MAX}, {0, UINT16_MAX},
                                        {INT32_MIN, INT32_MAX}, {0, UINT32_MAX}};
    return kRanges[static_cast<int>(type)];
}

// Reads the plain decimal number at `p` (graph/DecimalText.h) that ends its word, as
// ParsePlyNumber would, and moves `p` past it; false, with `p` where it was, when the word
// at `p` is of another form, or out of the type's range: ParsePlyNumber takes it then.
[[gnu::always_inline]] inline bool ReadPlainPlyNumber(const char*& p, const char* end, PlyType type,
                                                      double& value) {
    const char* q = p;
    PlainDecimal number;
    // A NUL in a line of text is no blank: "1<NUL>2" is one word, and not a number.
    if (!ReadPlainDecimal(q, end, number) || (q != end && *q == '\0')) {
        return false;
    }
    if (type == PlyType::Float32) {
        float single;
        if (!number.ExactFloat(single)) {
            return false;
        }
        value = single;
    } else if (type == PlyType::Float64) {
        if (!number.ExactDouble(value)) {
            return false;
        }
    } else {
        const IntegerRange range = RangeOf(type);
        if (number.point || number.count > 18) {
            return false;
        }
        const long long whole = number.negative ? -static_cast<long long>(number.digits)
                                                : static_cast<long long>(number.digits);
        if (whole < range.least || whole > range.most) {
            return false;
        }
        value = static_cast<double>(whole);
    }
    p = q;
    return true;
}

// A Source of values for ReadPlyInstance (graph/PlyInstance.h) over one line of an ascii
// body: its words, parted by any run of blanks. Its problems name the line.
class PlyAsciiValues {
  public:
    PlyPlace place;

    PlyAsciiValues(const std::string& shown, ProblemList& problems)
        : shown_(shown), problems_(problems) {}

    // Reads the values of `line`, line `number` of the file.
    void Start(std::string_view line, std::uint64_t number) {
        p_ = line.data();
        end_ = p_ + line.size();
        number_ = number;
    }

    bool Value(const PlyProperty& property, double& value) {
        return Read(property, property.type, value, false);
    }
    bool Count(const PlyProperty& property, double& value) {
        return Read(property, property.countType, value, false);
    }
    bool Item(const PlyProperty& property, double& value) {
        return Read(property, property.type, value, true);
    }
    bool SkipValue(const PlyProperty& property);
    bool SkipItems(const PlyProperty& property, std::uint64_t count);
    // Whether the line ends with the instance; a problem when more values follow.
    bool Finish();
    void Problem(const std::string& reason) {
        problems_.Add(shown_, number_, place.Name() + ": " + reason);
    }

    // The line read as a Quick source (graph/PlyInstance.h): plain decimal numbers only,
    // and no problem noted. Start the line again to read it otherwise.
    struct Quick {
        PlyAsciiValues& values;

        [[gnu::always_inline]] bool Value(PlyType type, double& value) {
            values.SkipBlanks();
            return ReadPlainPlyNumber(values.p_, values.end_, type, value);
        }
        bool Skip(PlyType) {
            std::string_view word;
            return values.NextWord(word);
        }
        bool Ended() {
            values.SkipBlanks();
            return values.p_ == values.end_;
        }
    };

  private:
    void SkipBlanks() {
        while (p_ != end_ && IsBlankByte(*p_)) {
            ++p_;
        }
    }
    // The next word of the line; false at its end.
    bool NextWord(std::string_view& word) {
        SkipBlanks();
        if (p_ == end_) {
            return false;
        }
        const char* begin = p_;
        while (p_ != end_ && !IsBlankByte(*p_)) {
            ++p_;
        }
        word = std::string_view(begin, static_cast<std::size_t>(p_ - begin));
        return true;
    }

    bool Read(const PlyProperty& property, PlyType type, double& value, bool item);
    // The line ended before `property`, or within its list.
    void EndsEarly(const PlyProperty& property, bool withinList);

    const std::string& shown_;
    ProblemList& problems_;
    const char* p_ = nullptr;
    const char* end_ = nullptr;
    std::uint64_t number_ = 0;
};
