#include "engine/graphics/PixelBlend.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zividadaz::graphics {
namespace {

// x / 255 rounded to nearest, exact for x up to 255 * 255.
constexpr unsigned div255(unsigned x) {
  const unsigned t = x + 128;
  return (t + (t >> 8)) >> 8;
}

__m128i div255x8(__m128i x) {
  const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha byte copied into all four of its bytes.
__m128i broadcastAlpha(__m128i pixels) {
  const __m128i a = _mm_srli_epi32(pixels, 24);
  return _mm_or_si128(_mm_or_si128(a, _mm_slli_epi32(a, 8)), _mm_or_si128(_mm_slli_epi32(a, 16), _mm_slli_epi32(a, 24)));
}

// Each of four bytes copied into the four bytes of its pixel.
__m128i broadcastBytes(std::uint32_t four) {
  const __m128i x = _mm_cvtsi32_si128(static_cast<int>(four));
  const __m128i y = _mm_unpacklo_epi8(x, x);
  return _mm_unpacklo_epi16(y, y);
}

// a * b / 255 per byte.
__m128i multiplyBytes(__m128i a, __m128i b) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)));
  const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
  return _mm_packus_epi16(lo, hi);
}

__m128i load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

void overScalar(std::uint8_t* pixels, const std::uint8_t* under, int from, int count) {
  for (int i = from; i < count; ++i) {
    std::uint8_t* p = pixels + 4 * i;
    const unsigned inverse = 255u - p[3];
    if (inverse == 0) continue;
    for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(std::min(255u, p[c] + div255(under[4 * i + c] * inverse)));
  }
}

void coverageOverScalar(std::uint8_t* pixels, const std::uint8_t* coverage, const std::uint8_t* under, int from,
                        int count) {
  for (int i = from; i < count; ++i) {
    std::uint8_t* p = pixels + 4 * i;
    const unsigned m = coverage[i];
    unsigned seen[4];
    for (int c = 0; c < 4; ++c) seen[c] = div255(p[c] * m);
    const unsigned inverse = 255u - seen[3];
    for (int c = 0; c < 4; ++c) {
      p[c] = static_cast<std::uint8_t>(std::min(255u, seen[c] + div255(under[4 * i + c] * inverse)));
    }
  }
}

}  // namespace

void overRow(std::uint8_t* pixels, const std::uint8_t* under, int count, LoopKind loop) {
  int i = 0;
  if (loop != LoopKind::scalar) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
    for (; i + 4 <= count; i += 4) {
      const __m128i p = load(pixels + 4 * i);
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(p, alphaMask), alphaMask)) == 0xFFFF) continue;
      const __m128i inverse = _mm_xor_si128(broadcastAlpha(p), ones);
      store(pixels + 4 * i, _mm_adds_epu8(p, multiplyBytes(load(under + 4 * i), inverse)));
    }
  }
  overScalar(pixels, under, i, count);
}

void coverageOverRow(std::uint8_t* pixels, const std::uint8_t* coverage, const std::uint8_t* under, int count,
                     LoopKind loop) {
  int i = 0;
  if (loop != LoopKind::scalar) {
    const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
    for (; i + 4 <= count; i += 4) {
      std::uint32_t four;
      std::memcpy(&four, coverage + i, 4);
      const __m128i seen = multiplyBytes(load(pixels + 4 * i), broadcastBytes(four));
      const __m128i inverse = _mm_xor_si128(broadcastAlpha(seen), ones);
      store(pixels + 4 * i, _mm_adds_epu8(seen, multiplyBytes(load(under + 4 * i), inverse)));
    }
  }
  coverageOverScalar(pixels, coverage, under, i, count);
}

void scaleRow(std::uint8_t* pixels, int count, std::uint16_t factor256, LoopKind loop) {
  scaleAndLiftRow(pixels, count, factor256, 0, loop);
}

void scaleAndLiftRow(std::uint8_t* pixels, int count, std::uint16_t factor256, std::uint8_t lift, LoopKind loop) {
  const int bytes = 4 * count;
  int b = 0;
  if (loop != LoopKind::scalar) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(factor256));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i added = _mm_set1_epi8(static_cast<char>(lift));
    for (; b + 16 <= bytes; b += 16) {
      const __m128i p = load(pixels + b);
      const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), factor), half), 8);
      const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), factor), half), 8);
      store(pixels + b, _mm_adds_epu8(_mm_packus_epi16(lo, hi), added));
    }
  }
  for (; b < bytes; ++b) {
    const unsigned scaled = std::min(255u, (pixels[b] * unsigned{factor256} + 128) >> 8);
    pixels[b] = static_cast<std::uint8_t>(std::min(255u, scaled + lift));
  }
}

void accumulateRow(std::uint16_t* sums, const std::uint8_t* pixels, int count, std::uint16_t weight, LoopKind loop) {
  const int bytes = 4 * count;
  int b = 0;
  if (loop != LoopKind::scalar) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    for (; b + 16 <= bytes; b += 16) {
      const __m128i p = load(pixels + b);
      auto* s = reinterpret_cast<__m128i*>(sums + b);
      _mm_storeu_si128(s, _mm_add_epi16(_mm_loadu_si128(s), _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), w)));
      _mm_storeu_si128(s + 1, _mm_add_epi16(_mm_loadu_si128(s + 1), _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), w)));
    }
  }
  for (; b < bytes; ++b) sums[b] = static_cast<std::uint16_t>(sums[b] + pixels[b] * weight);
}

void averageRow(const std::uint16_t* sums, std::uint8_t* pixels, int count, int divisor, LoopKind loop) {
  // (sum + divisor / 2) * ceil(65536 / divisor) / 65536: the nearest quotient, and exactly v for a
  // sum of `divisor` equal values v.
  const unsigned reciprocal = (65536u + static_cast<unsigned>(divisor) - 1) / static_cast<unsigned>(divisor);
  const unsigned half = static_cast<unsigned>(divisor) / 2;
  const int bytes = 4 * count;
  int b = 0;
  if (loop != LoopKind::scalar) {
    const __m128i r = _mm_set1_epi16(static_cast<short>(reciprocal));
    const __m128i h = _mm_set1_epi16(static_cast<short>(half));
    for (; b + 16 <= bytes; b += 16) {
      const __m128i lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + b)), h), r);
      const __m128i hi =
          _mm_mulhi_epu16(_mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + b + 8)), h), r);
      store(pixels + b, _mm_packus_epi16(lo, hi));
    }
  }
  for (; b < bytes; ++b) {
    const unsigned q = ((static_cast<unsigned>(sums[b]) + half) & 0xFFFFu) * reciprocal >> 16;
    pixels[b] = static_cast<std::uint8_t>(std::min(255u, q));
  }
}

void applyingOpacity(BgraView image, double opacity, LoopKind loop) {
  if (opacity >= 0.999) return;
  const double o = std::isnan(opacity) ? 0 : std::clamp(opacity, 0.0, 1.0);
  const auto factor = static_cast<std::uint16_t>(std::lround(o * 256));
  for (int y = 0; y < image.height; ++y) scaleRow(image.row(y), image.width, factor, loop);
}

}  // namespace zividadaz::graphics
