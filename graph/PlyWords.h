#pragma once

#include "base/LineEnds.h"

#include <string>
#include <string_view>
#include <vector>

// The words of PLY text: a header line's, and an ascii body line's values.

// Words are parted by blanks (base/LineEnds.h).
inline std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlankByte(line[i])) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < line.size() && !IsBlankByte(line[i])) {
            ++i;
        }
        if (i > begin) {
            words.push_back(line.substr(begin, i - begin));
        }
    }
    return words;
}

// A word of the file as a problem shows it: its first 32 bytes, each byte that is not
// printable ASCII as '?', so that no file can write control bytes to the user's terminal.
inline std::string ShownWord(std::string_view word) {
    constexpr std::size_t kShownBytes = 32;
    std::string shown;
    for (std::size_t i = 0; i < word.size() && i < kShownBytes; ++i) {
        const char c = word[i];
        shown += c >= 0x20 && c < 0x7F ? c : '?';
    }
    if (word.size() > kShownBytes) {
        shown += "...";
    }
    return shown;
}
