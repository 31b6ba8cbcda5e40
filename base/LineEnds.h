#pragma once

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
