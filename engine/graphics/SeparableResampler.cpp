#include "engine/graphics/SeparableResampler.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zividadaz::graphics {
namespace {

// More source pixels than one target pixel may cover: a shrink beyond this many to one reads
// this many (the average of the middle of the interval), which no export size comes near.
constexpr int kMaxRawTaps = 64;

struct RawTaps {
  int begin = 0;  // clamped source index of weights[0]
  int count = 0;
  std::array<double, kMaxRawTaps + 2> weights{};
};

// The weights of the target pixel whose centre maps to source position `centre`, indices clamped
// into [lowest, highest].
RawTaps rawTaps(double centre, double scale, int lowest, int highest) {
  std::array<int, kMaxRawTaps + 2> index{};
  std::array<double, kMaxRawTaps + 2> weight{};
  int n = 0;
  if (scale <= 1) {
    const double position = centre - 0.5;
    const double base = std::floor(position);
    const double fraction = position - base;
    const int j = static_cast<int>(std::clamp(base, -1.0e9, 1.0e9));
    index[0] = j;
    weight[0] = 1 - fraction;
    index[1] = j + 1;
    weight[1] = fraction;
    n = 2;
  } else {
    const double span = std::min(scale, static_cast<double>(kMaxRawTaps - 1));
    const double lo = centre - span / 2;
    const double hi = centre + span / 2;
    const double start = std::floor(lo);
    const int j0 = static_cast<int>(std::clamp(start, -1.0e9, 1.0e9));
    for (int j = j0; n < kMaxRawTaps + 1; ++j, ++n) {
      const double left = std::max(lo, static_cast<double>(j));
      const double right = std::min(hi, static_cast<double>(j) + 1);
      if (left >= hi) break;
      index[static_cast<std::size_t>(n)] = j;
      weight[static_cast<std::size_t>(n)] = std::max(0.0, right - left) / span;
    }
  }
  RawTaps taps;
  const int first = std::clamp(index[0], lowest, highest);
  const int last = std::clamp(index[static_cast<std::size_t>(n - 1)], lowest, highest);
  taps.begin = first;
  taps.count = last - first + 1;
  for (int k = 0; k < n; ++k) {
    const int j = std::clamp(index[static_cast<std::size_t>(k)], lowest, highest);
    taps.weights[static_cast<std::size_t>(j - first)] += weight[static_cast<std::size_t>(k)];
  }
  return taps;
}

// Rounds the weights to 1/16384 keeping their sum exact (the remainder goes to the largest), so
// a uniform picture stays uniform and a 1:1 copy is exact.
void quantise(const RawTaps& raw, std::int16_t* out) {
  int sum = 0;
  int largest = 0;
  double total = 0;
  for (int k = 0; k < raw.count; ++k) total += raw.weights[static_cast<std::size_t>(k)];
  if (!(total > 0)) total = 1;
  for (int k = 0; k < raw.count; ++k) {
    const int w = static_cast<int>(std::lround(raw.weights[static_cast<std::size_t>(k)] / total * TapTable::kOne));
    out[k] = static_cast<std::int16_t>(w);
    sum += w;
    if (w > out[largest]) largest = k;
  }
  out[largest] = static_cast<std::int16_t>(out[largest] + (TapTable::kOne - sum));
}

int loadPixel(const std::uint8_t* p) {
  int v;
  std::memcpy(&v, p, 4);
  return v;
}

// Two 16-bit weights in one 32-bit lane, the first in the low half, as `_mm_madd_epi16` pairs them.
std::int32_t packPair(const std::int16_t* w) {
  return static_cast<std::int32_t>(static_cast<std::uint16_t>(w[0]) |
                                   (static_cast<std::uint32_t>(static_cast<std::uint16_t>(w[1])) << 16));
}

void horizontalScalar(const std::uint8_t* src, int sourceLength, std::uint8_t* dst, const TapTable& t) {
  const int count = static_cast<int>(t.first.size());
  for (int i = 0; i < count; ++i) {
    const std::int16_t* w = &t.weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(t.taps)];
    std::array<std::int32_t, 4> acc{1 << 13, 1 << 13, 1 << 13, 1 << 13};
    for (int k = 0; k < t.taps; ++k) {
      const std::uint8_t* p = src + 4 * std::min(t.first[static_cast<std::size_t>(i)] + k, sourceLength - 1);
      for (int c = 0; c < 4; ++c) acc[static_cast<std::size_t>(c)] += w[k] * p[c];
    }
    for (int c = 0; c < 4; ++c) {
      dst[4 * i + c] = static_cast<std::uint8_t>(std::clamp(acc[static_cast<std::size_t>(c)] >> 14, 0, 255));
    }
  }
}

// The two pixels at `p` as 16-bit values with each channel's two samples side by side
// (B0 B1 G0 G1 R0 R1 A0 A1), ready for `_mm_madd_epi16` with a pair of weights.
__m128i channelPairs(const std::uint8_t* p, __m128i zero) {
  const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  return _mm_unpacklo_epi8(_mm_unpacklo_epi8(two, _mm_srli_si128(two, 4)), zero);
}

// One target pixel's four channel sums (rounding included), from all its taps. `kPairs` is the
// tap pairs when known at compile time (upscaling: 1), else 0 and `pairCount` counts them.
template <int kPairs>
__m128i horizontalSums(const std::uint8_t* p, const std::int32_t* pairs, int pairCount, __m128i zero,
                       __m128i rounding) {
  __m128i acc = rounding;
  const int n = kPairs > 0 ? kPairs : pairCount;
  for (int k = 0; k < n; ++k, p += 8) {
    acc = _mm_add_epi32(acc, _mm_madd_epi16(channelPairs(p, zero), _mm_set1_epi32(pairs[k])));
  }
  return acc;
}

// Needs every pair of taps inside the row (`build` shifts the taps of the last pixels left).
template <int kPairs>
void horizontalSse2(const std::uint8_t* src, std::uint8_t* dst, const TapTable& t) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i rounding = _mm_set1_epi32(1 << 13);
  const int count = static_cast<int>(t.first.size());
  const int pairCount = kPairs > 0 ? kPairs : t.taps / 2;
  const std::int32_t* pairs = t.pairs.data();
  const std::int32_t* first = t.first.data();
  int i = 0;
  for (; i + 4 <= count; i += 4, pairs += 4 * pairCount) {
    const __m128i a = horizontalSums<kPairs>(src + 4 * first[i], pairs, pairCount, zero, rounding);
    const __m128i b = horizontalSums<kPairs>(src + 4 * first[i + 1], pairs + pairCount, pairCount, zero, rounding);
    const __m128i c = horizontalSums<kPairs>(src + 4 * first[i + 2], pairs + 2 * pairCount, pairCount, zero, rounding);
    const __m128i d = horizontalSums<kPairs>(src + 4 * first[i + 3], pairs + 3 * pairCount, pairCount, zero, rounding);
    const __m128i low = _mm_packs_epi32(_mm_srai_epi32(a, 14), _mm_srai_epi32(b, 14));
    const __m128i high = _mm_packs_epi32(_mm_srai_epi32(c, 14), _mm_srai_epi32(d, 14));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), _mm_packus_epi16(low, high));
  }
  for (; i < count; ++i, pairs += pairCount) {
    __m128i acc = _mm_srai_epi32(horizontalSums<kPairs>(src + 4 * first[i], pairs, pairCount, zero, rounding), 14);
    acc = _mm_packs_epi32(acc, acc);
    acc = _mm_packus_epi16(acc, acc);
    const std::uint32_t out = static_cast<std::uint32_t>(_mm_cvtsi128_si32(acc));
    std::memcpy(dst + 4 * i, &out, 4);
  }
}

void verticalScalar(const std::uint8_t* const* rows, const std::int16_t* w, int taps, std::uint8_t* dst, int bytes,
                    int from) {
  for (int b = from; b < bytes; ++b) {
    std::int32_t acc = 1 << 13;
    for (int k = 0; k < taps; ++k) acc += w[k] * rows[k][b];
    dst[b] = static_cast<std::uint8_t>(std::clamp(acc >> 14, 0, 255));
  }
}

void verticalSse2(const std::uint8_t* const* rows, const std::int16_t* w, const std::int32_t* pairs, int taps,
                  std::uint8_t* dst, int bytes) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i rounding = _mm_set1_epi32(1 << 13);
  int b = 0;
  for (; b + 16 <= bytes; b += 16) {
    __m128i acc0 = rounding, acc1 = rounding, acc2 = rounding, acc3 = rounding;
    for (int k = 0; k < taps; k += 2) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + b));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + b));
      const __m128i ww = _mm_set1_epi32(pairs[k / 2]);
      const __m128i lo = _mm_unpacklo_epi8(a, c);
      const __m128i hi = _mm_unpackhi_epi8(a, c);
      acc0 = _mm_add_epi32(acc0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), ww));
      acc1 = _mm_add_epi32(acc1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), ww));
      acc2 = _mm_add_epi32(acc2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), ww));
      acc3 = _mm_add_epi32(acc3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), ww));
    }
    const __m128i low = _mm_packs_epi32(_mm_srai_epi32(acc0, 14), _mm_srai_epi32(acc1, 14));
    const __m128i high = _mm_packs_epi32(_mm_srai_epi32(acc2, 14), _mm_srai_epi32(acc3, 14));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + b), _mm_packus_epi16(low, high));
  }
  verticalScalar(rows, w, taps, dst, bytes, b);
}


// The same loops on 256-bit vectors, for processors that have AVX2 (checked at run time).
bool hasAvx2() {
  static const bool supported = __builtin_cpu_supports("avx2") != 0;
  return supported;
}

// Two target pixels' channel sums, `a` in the low lane and `b` in the high one.
__attribute__((target("avx2"))) __m256i horizontalPairSums(const std::uint8_t* a, const std::uint8_t* b,
                                                           std::int32_t weightA, std::int32_t weightB,
                                                           __m256i rounding) {
  // Bytes of pixels j, j + 1 interleaved with those of j + 1, j + 2: each channel's two samples
  // side by side in the low half of each lane, without a shuffle.
  const __m256i here = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))),
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)), 1);
  const __m256i next = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_cvtsi32_si128(loadPixel(a + 4))), _mm_cvtsi32_si128(loadPixel(b + 4)), 1);
  const __m256i pairs = _mm256_unpacklo_epi8(_mm256_unpacklo_epi8(here, next), _mm256_setzero_si256());
  const __m256i weights = _mm256_inserti128_si256(_mm256_set1_epi32(weightA), _mm_set1_epi32(weightB), 1);
  return _mm256_add_epi32(rounding, _mm256_madd_epi16(pairs, weights));
}

// Upscaling rows (two taps a pixel), eight target pixels at a time: lanes hold pixels i and i + 4
// so the packs leave them in order.
__attribute__((target("avx2"))) void horizontalAvx2(const std::uint8_t* src, std::uint8_t* dst, const TapTable& t) {
  const __m256i rounding = _mm256_set1_epi32(1 << 13);
  const int count = static_cast<int>(t.first.size());
  const std::int32_t* w = t.pairs.data();
  const std::int32_t* f = t.first.data();
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i sums[4];
    for (int k = 0; k < 4; ++k) {
      sums[k] = _mm256_srai_epi32(
          horizontalPairSums(src + 4 * f[i + k], src + 4 * f[i + k + 4], w[i + k], w[i + k + 4], rounding), 14);
    }
    const __m256i low = _mm256_packs_epi32(sums[0], sums[1]);
    const __m256i high = _mm256_packs_epi32(sums[2], sums[3]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * i), _mm256_packus_epi16(low, high));
  }
  for (; i < count; ++i) {
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = _mm_add_epi32(_mm_set1_epi32(1 << 13),
                                _mm_madd_epi16(channelPairs(src + 4 * f[i], zero), _mm_set1_epi32(w[i])));
    acc = _mm_srai_epi32(acc, 14);
    acc = _mm_packs_epi32(acc, acc);
    acc = _mm_packus_epi16(acc, acc);
    const std::uint32_t out = static_cast<std::uint32_t>(_mm_cvtsi128_si32(acc));
    std::memcpy(dst + 4 * i, &out, 4);
  }
}

// Rows with more than two taps a pixel (area taps when shrinking), laid out like `horizontalAvx2`:
// each lane sums one target pixel's tap pairs, read as the SSE2 loop reads them.
__attribute__((target("avx2"))) void horizontalAvx2Wide(const std::uint8_t* src, std::uint8_t* dst,
                                                        const TapTable& t) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i rounding = _mm256_set1_epi32(1 << 13);
  const int count = static_cast<int>(t.first.size());
  const int pairCount = t.taps / 2;
  const std::int32_t* w = t.pairs.data();
  const std::int32_t* f = t.first.data();
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i sums[4];
    for (int k = 0; k < 4; ++k) {
      const std::uint8_t* a = src + 4 * f[i + k];
      const std::uint8_t* b = src + 4 * f[i + k + 4];
      const std::int32_t* weightsA = w + static_cast<std::ptrdiff_t>(i + k) * pairCount;
      const std::int32_t* weightsB = w + static_cast<std::ptrdiff_t>(i + k + 4) * pairCount;
      __m256i acc = rounding;
      for (int p = 0; p < pairCount; ++p) {
        const __m256i two = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + 8 * p))),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 8 * p)), 1);
        const __m256i pairs = _mm256_unpacklo_epi8(_mm256_unpacklo_epi8(two, _mm256_srli_si256(two, 4)), zero);
        const __m256i weights = _mm256_inserti128_si256(_mm256_set1_epi32(weightsA[p]), _mm_set1_epi32(weightsB[p]), 1);
        acc = _mm256_add_epi32(acc, _mm256_madd_epi16(pairs, weights));
      }
      sums[k] = _mm256_srai_epi32(acc, 14);
    }
    const __m256i low = _mm256_packs_epi32(sums[0], sums[1]);
    const __m256i high = _mm256_packs_epi32(sums[2], sums[3]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * i), _mm256_packus_epi16(low, high));
  }
  const __m128i zero128 = _mm_setzero_si128();
  const __m128i rounding128 = _mm_set1_epi32(1 << 13);
  for (; i < count; ++i) {
    __m128i acc = _mm_srai_epi32(
        horizontalSums<0>(src + 4 * f[i], w + static_cast<std::ptrdiff_t>(i) * pairCount, pairCount, zero128,
                          rounding128),
        14);
    acc = _mm_packs_epi32(acc, acc);
    acc = _mm_packus_epi16(acc, acc);
    const std::uint32_t out = static_cast<std::uint32_t>(_mm_cvtsi128_si32(acc));
    std::memcpy(dst + 4 * i, &out, 4);
  }
}

__attribute__((target("avx2"))) void verticalAvx2(const std::uint8_t* const* rows, const std::int16_t* w,
                                                  const std::int32_t* pairs, int taps, std::uint8_t* dst, int bytes) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i rounding = _mm256_set1_epi32(1 << 13);
  int b = 0;
  for (; b + 32 <= bytes; b += 32) {
    __m256i acc0 = rounding, acc1 = rounding, acc2 = rounding, acc3 = rounding;
    for (int k = 0; k < taps; k += 2) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + b));
      const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k + 1] + b));
      const __m256i ww = _mm256_set1_epi32(pairs[k / 2]);
      const __m256i lo = _mm256_unpacklo_epi8(a, c);
      const __m256i hi = _mm256_unpackhi_epi8(a, c);
      acc0 = _mm256_add_epi32(acc0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), ww));
      acc1 = _mm256_add_epi32(acc1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), ww));
      acc2 = _mm256_add_epi32(acc2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), ww));
      acc3 = _mm256_add_epi32(acc3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), ww));
    }
    const __m256i low = _mm256_packs_epi32(_mm256_srai_epi32(acc0, 14), _mm256_srai_epi32(acc1, 14));
    const __m256i high = _mm256_packs_epi32(_mm256_srai_epi32(acc2, 14), _mm256_srai_epi32(acc3, 14));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + b), _mm256_packus_epi16(low, high));
  }
  verticalScalar(rows, w, taps, dst, bytes, b);
}

}  // namespace

void TapTable::build(const ResampleAxis& axis, int sourceLength, int targetBegin, int targetCount) {
  first.clear();
  weights.clear();
  taps = 0;
  unit = false;
  if (sourceLength < 1 || targetCount < 1) return;
  const double scale = axis.map.scale > 0 && std::isfinite(axis.map.scale) ? axis.map.scale : 1;
  const double clampMin = std::isnan(axis.clampMin) ? 0 : std::clamp(axis.clampMin, -1.0e9, 1.0e9);
  const double clampMax = std::isnan(axis.clampMax) ? sourceLength : std::clamp(axis.clampMax, -1.0e9, 1.0e9);
  const int lowest = std::clamp(static_cast<int>(std::floor(clampMin)), 0, sourceLength - 1);
  const int highest = std::clamp(static_cast<int>(std::ceil(clampMax)) - 1, lowest, sourceLength - 1);

  // Two passes: the widest pixel fixes `taps`, then every pixel is written at that width.
  int widest = 1;
  for (int i = 0; i < targetCount; ++i) {
    const double centre = axis.map.apply(targetBegin + i + 0.5);
    widest = std::max(widest, rawTaps(std::isfinite(centre) ? centre : 0, scale, lowest, highest).count);
  }
  taps = (widest + 1) / 2 * 2;
  first.resize(static_cast<std::size_t>(targetCount));
  weights.assign(static_cast<std::size_t>(targetCount) * static_cast<std::size_t>(taps), 0);
  lowestSource = sourceLength;
  highestSource = 0;
  unit = true;
  int previous = 0;
  for (int i = 0; i < targetCount; ++i) {
    const double centre = axis.map.apply(targetBegin + i + 0.5);
    const RawTaps raw = rawTaps(std::isfinite(centre) ? centre : 0, scale, lowest, highest);
    std::int16_t* w = &weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(taps)];
    // Keep all `taps` reads inside the source: a pixel near the end starts earlier, with zero
    // weights in front.
    const int start = std::max(0, std::min(raw.begin, sourceLength - taps));
    quantise(raw, w + (raw.begin - start));
    first[static_cast<std::size_t>(i)] = start;
    lowestSource = std::min(lowestSource, start);
    highestSource = std::max(highestSource, std::min(start + taps, sourceLength) - 1);
    if (w[raw.begin - start] != kOne || (i > 0 && raw.begin != previous + 1)) unit = false;
    if (i == 0) unitStart = raw.begin;
    previous = raw.begin;
  }
  pairs.resize(weights.size() / 2);
  for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k] = packPair(&weights[2 * k]);
}

void resample(ConstBgraView source, BgraView target, PixelRect region, const ResampleAxis& x, const ResampleAxis& y,
              ResampleScratch& scratch, LoopKind loop) {
  region.width = std::min(region.width, target.width - region.x);
  region.height = std::min(region.height, target.height - region.y);
  if (source.empty() || target.empty() || region.empty() || region.x < 0 || region.y < 0) return;
  scratch.x.build(x, source.width, region.x, region.width);
  scratch.y.build(y, source.height, region.y, region.height);
  resample(source, target, region, scratch.x, scratch.y, scratch.rows, loop);
}

void resample(ConstBgraView source, BgraView target, PixelRect region, const TapTable& tx, const TapTable& ty,
              std::vector<std::uint8_t>& scratchRows, LoopKind loop) {
  if (source.empty() || target.empty() || region.empty() || region.x < 0 || region.y < 0 ||
      region.width > target.width - region.x || region.height > target.height - region.y) {
    return;
  }
  // Every read must stay inside this source and every write inside the region.
  const auto fits = [](const TapTable& t, int targetCount, int sourceLength) {
    return t.taps > 0 && static_cast<int>(t.first.size()) == targetCount && t.highestSource < sourceLength &&
           (!t.unit || t.unitStart + targetCount <= sourceLength);
  };
  if (!fits(tx, region.width, source.width) || !fits(ty, region.height, source.height)) return;
  const bool vectorised = loop != LoopKind::scalar;
  const bool avx2 = loop == LoopKind::vectorised && hasAvx2();
  const bool xVectorised = vectorised && tx.taps <= source.width;

  const auto resampleAcross = [&](int sourceRow, std::uint8_t* dst) {
    const std::uint8_t* src = source.row(sourceRow);
    if (tx.unit) {
      std::memcpy(dst, src + 4 * static_cast<std::size_t>(tx.unitStart), static_cast<std::size_t>(region.width) * 4);
    } else if (xVectorised && tx.taps == 2 && avx2) {
      horizontalAvx2(src, dst, tx);
    } else if (xVectorised && tx.taps == 2) {
      horizontalSse2<1>(src, dst, tx);
    } else if (xVectorised && avx2) {
      horizontalAvx2Wide(src, dst, tx);
    } else if (xVectorised) {
      horizontalSse2<0>(src, dst, tx);
    } else {
      horizontalScalar(src, source.width, dst, tx);
    }
  };
  if (ty.unit) {
    // Each target row is one source row: resampled across straight into place.
    for (int i = 0; i < region.height; ++i) {
      resampleAcross(ty.unitStart + i, target.row(region.y + i) + 4 * static_cast<std::ptrdiff_t>(region.x));
    }
    return;
  }

  // The source rows the vertical taps read, each resampled across once, in a ring of `taps`
  // rows: the taps of a target row are consecutive source rows, and their first one never moves
  // up, so a row leaves the ring only after its last use. A picture-sized buffer would cost a
  // frame's memory per worker and fall out of the cache between the two passes.
  const std::size_t rowStride = (static_cast<std::size_t>(region.width) * 4 + 63) / 64 * 64;
  const auto ringRows = static_cast<std::size_t>(ty.taps);
  if (scratchRows.size() < rowStride * ringRows) scratchRows.resize(rowStride * ringRows);
  std::array<int, kMaxRawTaps + 2> held;  // the source row each ring slot holds
  held.fill(-1);
  const int rowBytes = region.width * 4;
  std::array<const std::uint8_t*, kMaxRawTaps + 2> rows{};
  for (int i = 0; i < region.height; ++i) {
    std::uint8_t* dst = target.row(region.y + i) + 4 * static_cast<std::ptrdiff_t>(region.x);
    const int start = ty.first[static_cast<std::size_t>(i)];
    for (int k = 0; k < ty.taps; ++k) {
      // At most `taps` distinct consecutive rows: each has a slot of its own.
      const int r = std::min(start + k, ty.highestSource);
      const std::size_t slot = static_cast<std::size_t>(r) % ringRows;
      std::uint8_t* row = scratchRows.data() + rowStride * slot;
      if (held[slot] != r) {
        resampleAcross(r, row);
        held[slot] = r;
      }
      rows[static_cast<std::size_t>(k)] = row;
    }
    const std::int16_t* w = &ty.weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(ty.taps)];
    const std::int32_t* pairs = &ty.pairs[static_cast<std::size_t>(i) * static_cast<std::size_t>(ty.taps / 2)];
    if (avx2) {
      verticalAvx2(rows.data(), w, pairs, ty.taps, dst, rowBytes);
    } else if (vectorised) {
      verticalSse2(rows.data(), w, pairs, ty.taps, dst, rowBytes);
    } else {
      verticalScalar(rows.data(), w, ty.taps, dst, rowBytes, 0);
    }
  }
}

}  // namespace zividadaz::graphics
