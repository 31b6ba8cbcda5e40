#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A blank between words: a space, a tab, or another of C's white-space bytes.
inline bool IsBlankByte(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Takes off a command line the line end it was read with: a LF, and a CR right before it.
inline void DropLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
}

// The longest line that counts as blank when lines are told apart by their first bytes.
constexpr std::size_t kLongestBlankLine = 15;

// Whether a line is blank: at most kLongestBlankLine bytes, all of them blanks. `head` is
// the line, or its first bytes with its line end when the line is that short; either way
// at least kLongestBlankLine + 1 bytes of it when it is longer.
inline bool IsBlankLine(std::string_view head) {
    std::size_t length = 0;
    while (length < head.size() && head[length] != '\n' && head[length] != '\r') {
        if (!IsBlankByte(head[length])) {
            return false;
        }
        ++length;
    }
    return length <= kLongestBlankLine;
}

#if defined(__SSE2__)
#include <emmintrin.h>

// Line ends are looked for sixteen bytes at a time: a bit for each of the sixteen bytes at
// `p` that ends a line (LF or CR), the first byte's lowest.
inline unsigned LineEndMask16(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))));
}
#endif
