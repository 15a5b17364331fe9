#pragma once
// Setting a run of a row's pixels to one index, a register of lanes at a time (SSE2, which every
// x86-64 processor has).

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

namespace surfplot {

// The spans are written in blocks of this many pixels.
inline constexpr int SpanBlock = 8;

namespace span_detail {

// The pixels of one register from `pixels` on: those where `take` is all ones set to `indices`,
// the others kept.
inline void BlendLanes(__m128i* pixels, __m128i take, __m128i indices)
{
    const __m128i kept = _mm_andnot_si128(take, _mm_loadu_si128(pixels));
    _mm_storeu_si128(pixels, _mm_or_si128(_mm_and_si128(take, indices), kept));
}

}  // namespace span_detail

// Sets row[first..last] to `index`, block by block: each block is written whole, the pixels past
// `last` with the values they hold, so a short span takes no decision but whether it is empty. A
// block may run up to SpanBlock - 1 pixels past `last`, which the caller's buffer must hold.
inline void FillSpan(std::int32_t* row, std::int64_t first, std::int64_t last, std::int32_t index)
{
    const __m128i lanesLow = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i lanesHigh = _mm_setr_epi32(4, 5, 6, 7);
    const __m128i indices = _mm_set1_epi32(index);
    for (std::int64_t block = first; block <= last; block += SpanBlock) {
        const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(last - block + 1, SpanBlock));
        const __m128i counts = _mm_set1_epi32(count);
        auto* pixels = reinterpret_cast<__m128i*>(row + block);
        span_detail::BlendLanes(pixels, _mm_cmplt_epi32(lanesLow, counts), indices);
        span_detail::BlendLanes(pixels + 1, _mm_cmplt_epi32(lanesHigh, counts), indices);
    }
}

// The same with 16-bit indices, a block in one register.
inline void FillSpan(std::int16_t* row, std::int64_t first, std::int64_t last, std::int16_t index)
{
    const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i indices = _mm_set1_epi16(index);
    for (std::int64_t block = first; block <= last; block += SpanBlock) {
        const auto count = static_cast<std::int16_t>(std::min<std::int64_t>(last - block + 1, SpanBlock));
        span_detail::BlendLanes(reinterpret_cast<__m128i*>(row + block), _mm_cmplt_epi16(lanes, _mm_set1_epi16(count)),
                                indices);
    }
}

}  // namespace surfplot
