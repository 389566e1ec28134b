#include "engine/media/Yuv420Converter.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define ZIVIDADAZ_HAS_AVX2_PATH 1
#endif

namespace zividadaz::media {
namespace {

// BT.709 limited range in 15-bit fixed point: Y = 16 + 219/255 (Kr R + Kg G + Kb B), and the
// colour differences scaled by 224/255 around 128.
constexpr int kShift = 15;
constexpr double kScale = 1 << kShift;
constexpr double kKr = 0.2126;
constexpr double kKb = 0.0722;
constexpr double kKg = 1.0 - kKr - kKb;
constexpr double kLumaRange = 219.0 / 255.0;
constexpr double kChromaRange = 224.0 / 255.0;

constexpr int fixedPoint(double value) { return static_cast<int>(value * kScale + (value < 0 ? -0.5 : 0.5)); }

constexpr int kYr = fixedPoint(kKr * kLumaRange);
constexpr int kYg = fixedPoint(kKg * kLumaRange);
constexpr int kYb = fixedPoint(kKb * kLumaRange);
constexpr int kUr = fixedPoint(-kKr / (2 * (1 - kKb)) * kChromaRange);
constexpr int kUg = fixedPoint(-kKg / (2 * (1 - kKb)) * kChromaRange);
constexpr int kUb = fixedPoint(0.5 * kChromaRange);
constexpr int kVr = fixedPoint(0.5 * kChromaRange);
constexpr int kVg = fixedPoint(-kKg / (2 * (1 - kKr)) * kChromaRange);
constexpr int kVb = fixedPoint(-kKb / (2 * (1 - kKr)) * kChromaRange);
// Offsets with rounding; chroma works on sums of four pixels, two more bits.
constexpr int kLumaOffset = (16 << kShift) + (1 << (kShift - 1));
constexpr int kChromaShift = kShift + 2;
constexpr int kChromaOffset = (128 << kChromaShift) + (1 << (kChromaShift - 1));

inline std::uint8_t luma(int r, int g, int b) {
  return static_cast<std::uint8_t>((kYr * r + kYg * g + kYb * b + kLumaOffset) >> kShift);
}
inline std::uint8_t chromaU(int r4, int g4, int b4) {
  return static_cast<std::uint8_t>((kUr * r4 + kUg * g4 + kUb * b4 + kChromaOffset) >> kChromaShift);
}
inline std::uint8_t chromaV(int r4, int g4, int b4) {
  return static_cast<std::uint8_t>((kVr * r4 + kVg * g4 + kVb * b4 + kChromaOffset) >> kChromaShift);
}

// Output rows 2j and 2j+1 of a target row pair, reading clamped source rows.
struct RowPair {
  const std::uint8_t* top;
  const std::uint8_t* bottom;
  std::uint8_t* yTop;
  std::uint8_t* yBottom;
  std::uint8_t* u;
  std::uint8_t* v;
};

// Output columns [from, to) of one row pair, two at a time, source columns clamped to `lastX`.
void convertColumnsScalar(const RowPair& rows, int from, int to, int lastX) {
  for (int x = from; x < to; x += 2) {
    const std::uint8_t* p[4] = {rows.top + 4 * std::min(x, lastX), rows.top + 4 * std::min(x + 1, lastX),
                                rows.bottom + 4 * std::min(x, lastX), rows.bottom + 4 * std::min(x + 1, lastX)};
    rows.yTop[x] = luma(p[0][2], p[0][1], p[0][0]);
    rows.yTop[x + 1] = luma(p[1][2], p[1][1], p[1][0]);
    rows.yBottom[x] = luma(p[2][2], p[2][1], p[2][0]);
    rows.yBottom[x + 1] = luma(p[3][2], p[3][1], p[3][0]);
    const int r4 = p[0][2] + p[1][2] + p[2][2] + p[3][2];
    const int g4 = p[0][1] + p[1][1] + p[2][1] + p[3][1];
    const int b4 = p[0][0] + p[1][0] + p[2][0] + p[3][0];
    rows.u[x / 2] = chromaU(r4, g4, b4);
    rows.v[x / 2] = chromaV(r4, g4, b4);
  }
}

#if defined(__SSE2__)
// Eight BGRA pixels as three vectors of eight 16-bit channels.
inline void loadChannels(const std::uint8_t* pixels, __m128i& b, __m128i& g, __m128i& r) {
  const __m128i mask = _mm_set1_epi32(0xFF);
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16));
  b = _mm_packs_epi32(_mm_and_si128(first, mask), _mm_and_si128(second, mask));
  g = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(first, 8), mask), _mm_and_si128(_mm_srli_epi32(second, 8), mask));
  r = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(first, 16), mask), _mm_and_si128(_mm_srli_epi32(second, 16), mask));
}

// Pairs of 16-bit coefficients for _mm_madd_epi16.
inline __m128i coefficientPair(int first, int second) {
  return _mm_set1_epi32(
      static_cast<int>((static_cast<unsigned>(second) << 16) | (static_cast<unsigned>(first) & 0xFFFF)));
}

// a·x + b·y + c·z + offset >> shift on four lanes, from interleaved (x, y) and (z, 0) pairs.
inline __m128i weighted(__m128i xy, __m128i z0, __m128i xyWeights, __m128i zWeights, __m128i offset, int shift) {
  const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(xy, xyWeights), _mm_madd_epi16(z0, zWeights)), offset);
  return _mm_srai_epi32(sum, shift);
}

// Eight luma values as 16-bit lanes.
inline __m128i lumaOf(__m128i b, __m128i g, __m128i r) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i rg = coefficientPair(kYr, kYg);
  const __m128i b0 = coefficientPair(kYb, 0);
  const __m128i offset = _mm_set1_epi32(kLumaOffset);
  const __m128i low = weighted(_mm_unpacklo_epi16(r, g), _mm_unpacklo_epi16(b, zero), rg, b0, offset, kShift);
  const __m128i high = weighted(_mm_unpackhi_epi16(r, g), _mm_unpackhi_epi16(b, zero), rg, b0, offset, kShift);
  return _mm_packs_epi32(low, high);
}

// Columns [from, end) of one row pair, eight at a time; both multiples of 8 within the source.
void convertColumnsSse2(const RowPair& rows, int from, int end) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi16(1);
  const __m128i uRg = coefficientPair(kUr, kUg);
  const __m128i uB0 = coefficientPair(kUb, 0);
  const __m128i vRg = coefficientPair(kVr, kVg);
  const __m128i vB0 = coefficientPair(kVb, 0);
  const __m128i chromaOffset = _mm_set1_epi32(kChromaOffset);
  for (int x = from; x < end; x += 8) {
    __m128i bTop, gTop, rTop, bBottom, gBottom, rBottom;
    loadChannels(rows.top + 4 * x, bTop, gTop, rTop);
    loadChannels(rows.bottom + 4 * x, bBottom, gBottom, rBottom);
    const __m128i yTop = lumaOf(bTop, gTop, rTop);
    const __m128i yBottom = lumaOf(bBottom, gBottom, rBottom);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(rows.yTop + x), _mm_packus_epi16(yTop, yTop));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(rows.yBottom + x), _mm_packus_epi16(yBottom, yBottom));

    // Sums of each 2×2 block: rows added, then neighbouring columns by a multiply-add with 1.
    const __m128i b4 = _mm_packs_epi32(_mm_madd_epi16(_mm_add_epi16(bTop, bBottom), ones), zero);
    const __m128i g4 = _mm_packs_epi32(_mm_madd_epi16(_mm_add_epi16(gTop, gBottom), ones), zero);
    const __m128i r4 = _mm_packs_epi32(_mm_madd_epi16(_mm_add_epi16(rTop, rBottom), ones), zero);
    const __m128i rg = _mm_unpacklo_epi16(r4, g4);
    const __m128i b0 = _mm_unpacklo_epi16(b4, zero);
    const __m128i u = weighted(rg, b0, uRg, uB0, chromaOffset, kChromaShift);
    const __m128i v = weighted(rg, b0, vRg, vB0, chromaOffset, kChromaShift);
    const __m128i uv = _mm_packus_epi16(_mm_packs_epi32(u, v), zero);
    const int uBytes = _mm_cvtsi128_si32(uv);
    const int vBytes = _mm_cvtsi128_si32(_mm_srli_si128(uv, 4));
    __builtin_memcpy(rows.u + x / 2, &uBytes, 4);
    __builtin_memcpy(rows.v + x / 2, &vBytes, 4);
  }
}
#endif

#if defined(ZIVIDADAZ_HAS_AVX2_PATH)
// The same arithmetic as the SSE2 loop, sixteen pixels at a time. AVX2's packs work within each
// 128-bit half, so the two loads are regrouped first (pixels 0-3 with 8-11, 4-7 with 12-15);
// every 16-bit vector after the pack is then in pixel order.
#define ZIVIDADAZ_AVX2 __attribute__((target("avx2")))

ZIVIDADAZ_AVX2 inline void loadChannels16(const std::uint8_t* pixels, __m256i& b, __m256i& g, __m256i& r) {
  const __m256i mask = _mm256_set1_epi32(0xFF);
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
  const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 32));
  const __m256i low = _mm256_permute2x128_si256(first, second, 0x20);
  const __m256i high = _mm256_permute2x128_si256(first, second, 0x31);
  b = _mm256_packs_epi32(_mm256_and_si256(low, mask), _mm256_and_si256(high, mask));
  g = _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(low, 8), mask),
                         _mm256_and_si256(_mm256_srli_epi32(high, 8), mask));
  r = _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(low, 16), mask),
                         _mm256_and_si256(_mm256_srli_epi32(high, 16), mask));
}

ZIVIDADAZ_AVX2 inline __m256i coefficientPair256(int first, int second) {
  return _mm256_set1_epi32(
      static_cast<int>((static_cast<unsigned>(second) << 16) | (static_cast<unsigned>(first) & 0xFFFF)));
}

ZIVIDADAZ_AVX2 inline __m256i weighted256(__m256i xy, __m256i z0, __m256i xyWeights, __m256i zWeights, __m256i offset,
                                          int shift) {
  const __m256i sum =
      _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(xy, xyWeights), _mm256_madd_epi16(z0, zWeights)), offset);
  return _mm256_srai_epi32(sum, shift);
}

// Sixteen luma bytes in pixel order.
ZIVIDADAZ_AVX2 inline __m128i lumaOf16(__m256i b, __m256i g, __m256i r) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i rg = coefficientPair256(kYr, kYg);
  const __m256i b0 = coefficientPair256(kYb, 0);
  const __m256i offset = _mm256_set1_epi32(kLumaOffset);
  const __m256i low =
      weighted256(_mm256_unpacklo_epi16(r, g), _mm256_unpacklo_epi16(b, zero), rg, b0, offset, kShift);
  const __m256i high =
      weighted256(_mm256_unpackhi_epi16(r, g), _mm256_unpackhi_epi16(b, zero), rg, b0, offset, kShift);
  const __m256i luma = _mm256_packs_epi32(low, high);
  return _mm_packus_epi16(_mm256_castsi256_si128(luma), _mm256_extracti128_si256(luma, 1));
}

// Columns [0, end) of one row pair, sixteen at a time; `end` is a multiple of 16 within the source.
ZIVIDADAZ_AVX2 void convertColumnsAvx2(const RowPair& rows, int end) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ones = _mm256_set1_epi16(1);
  const __m256i uRg = coefficientPair256(kUr, kUg);
  const __m256i uB0 = coefficientPair256(kUb, 0);
  const __m256i vRg = coefficientPair256(kVr, kVg);
  const __m256i vB0 = coefficientPair256(kVb, 0);
  const __m256i chromaOffset = _mm256_set1_epi32(kChromaOffset);
  // After the final packs each half holds four U then four V bytes: gather U then V.
  const __m256i gather = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  for (int x = 0; x < end; x += 16) {
    __m256i bTop, gTop, rTop, bBottom, gBottom, rBottom;
    loadChannels16(rows.top + 4 * x, bTop, gTop, rTop);
    loadChannels16(rows.bottom + 4 * x, bBottom, gBottom, rBottom);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows.yTop + x), lumaOf16(bTop, gTop, rTop));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows.yBottom + x), lumaOf16(bBottom, gBottom, rBottom));

    const __m256i b4 = _mm256_packs_epi32(_mm256_madd_epi16(_mm256_add_epi16(bTop, bBottom), ones), zero);
    const __m256i g4 = _mm256_packs_epi32(_mm256_madd_epi16(_mm256_add_epi16(gTop, gBottom), ones), zero);
    const __m256i r4 = _mm256_packs_epi32(_mm256_madd_epi16(_mm256_add_epi16(rTop, rBottom), ones), zero);
    const __m256i rg = _mm256_unpacklo_epi16(r4, g4);
    const __m256i b0 = _mm256_unpacklo_epi16(b4, zero);
    const __m256i u = weighted256(rg, b0, uRg, uB0, chromaOffset, kChromaShift);
    const __m256i v = weighted256(rg, b0, vRg, vB0, chromaOffset, kChromaShift);
    const __m256i uv = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(_mm256_packs_epi32(u, v), zero), gather);
    const __m128i ordered = _mm256_castsi256_si128(uv);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(rows.u + x / 2), ordered);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(rows.v + x / 2), _mm_srli_si128(ordered, 8));
  }
}

bool hasAvx2() noexcept {
  static const bool supported = __builtin_cpu_supports("avx2") != 0;
  return supported;
}
#endif

template <bool kVectorised>
void convert(const BgraPixels& source, AVFrame& target) {
  const int width = target.width & ~1;
  const int height = target.height & ~1;
  const int sourceWidth = std::min(source.width, width);
  const int sourceHeight = std::min(source.height, height);
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || source.data == nullptr) return;
  const int lastX = sourceWidth - 1;
  // Columns whose pixels all lie inside the source take the fast path.
  const int vectorEnd = kVectorised ? (sourceWidth / 8) * 8 : 0;
#if defined(ZIVIDADAZ_HAS_AVX2_PATH)
  const int wideEnd = kVectorised && hasAvx2() ? (sourceWidth / 16) * 16 : 0;
#else
  const int wideEnd = 0;
#endif
  for (int y = 0; y < height; y += 2) {
    const RowPair rows{
        source.data + static_cast<std::ptrdiff_t>(std::min(y, sourceHeight - 1)) * source.stride,
        source.data + static_cast<std::ptrdiff_t>(std::min(y + 1, sourceHeight - 1)) * source.stride,
        target.data[0] + static_cast<std::ptrdiff_t>(y) * target.linesize[0],
        target.data[0] + static_cast<std::ptrdiff_t>(y + 1) * target.linesize[0],
        target.data[1] + static_cast<std::ptrdiff_t>(y / 2) * target.linesize[1],
        target.data[2] + static_cast<std::ptrdiff_t>(y / 2) * target.linesize[2],
    };
#if defined(ZIVIDADAZ_HAS_AVX2_PATH)
    if (wideEnd > 0) convertColumnsAvx2(rows, wideEnd);
#endif
#if defined(__SSE2__)
    if (vectorEnd > wideEnd) convertColumnsSse2(rows, wideEnd, vectorEnd);
#endif
    convertColumnsScalar(rows, vectorEnd, width, lastX);
  }
}

}  // namespace

void convertBgraToYuv420(const BgraPixels& source, AVFrame& target) noexcept {
#if defined(__SSE2__)
  convert<true>(source, target);
#else
  convert<false>(source, target);
#endif
}

void convertBgraToYuv420Scalar(const BgraPixels& source, AVFrame& target) noexcept { convert<false>(source, target); }

void tagBt709LimitedRange(AVFrame& frame) noexcept {
  frame.color_primaries = AVCOL_PRI_BT709;
  frame.color_trc = AVCOL_TRC_BT709;
  frame.colorspace = AVCOL_SPC_BT709;
  frame.color_range = AVCOL_RANGE_MPEG;
}

void tagBt709LimitedRange(AVCodecContext& context) noexcept {
  context.color_primaries = AVCOL_PRI_BT709;
  context.color_trc = AVCOL_TRC_BT709;
  context.colorspace = AVCOL_SPC_BT709;
  context.color_range = AVCOL_RANGE_MPEG;
}

}  // namespace zividadaz::media
