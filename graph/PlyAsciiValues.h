#pragma once

#include "base/LineEnds.h"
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

  private:
    // The next word of the line; false at its end.
    bool NextWord(std::string_view& word) {
        while (p_ != end_ && IsBlankByte(*p_)) {
            ++p_;
        }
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
