#include "engine/render/composition/TemporalFrameSampler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/media/MediaTime.h"
#include "engine/render/composition/EffectBakingLog.h"
#include "engine/render/composition/FFmpegCompositionFrameReader.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz {
namespace {

// Cache keys are times in ticks of the quantizer's time scale.
std::int64_t cacheKeyOf(double seconds) {
  return media::ticksFromSeconds(seconds, AVRational{1, TemporalFrameQuantizer::kTimeScale});
}

}  // namespace

TemporalFrameSampler::TemporalFrameSampler(TemporalFrameQuantizer quantizer, ReaderFactory makeReader,
                                           std::size_t cacheBytes, Failures failures)
    : quantizer_(quantizer), makeReader_(std::move(makeReader)), cacheBytes_(cacheBytes), failures_(failures) {}

std::shared_ptr<const TemporalFrameSampler::Sample> TemporalFrameSampler::sample(double seconds) {
  return sampleWith(seconds, nullptr);
}

std::shared_ptr<const TemporalFrameSampler::Sample> TemporalFrameSampler::sample(double seconds,
                                                                                 CompositionFrameReading& reader) {
  return sampleWith(seconds, &reader);
}

std::shared_ptr<const TemporalFrameSampler::Sample> TemporalFrameSampler::sampleWith(double seconds,
                                                                                     CompositionFrameReading* given) {
  const double requested = quantizer_.sampleTime(quantizer_.key(seconds));
  const std::int64_t requestedKey = cacheKeyOf(requested);
  {
    const std::lock_guard lock(mutex_);
    if (const auto* cached = cache_.find(requestedKey)) return *cached;
  }
  std::shared_ptr<const Sample> decoded;
  try {
    CompositionFrameReading* reader = given != nullptr ? given : readerForThisThread();
    if (reader == nullptr) return nullptr;  // reported when it failed
    CompositionFrameReading::Frame frame = reader->frameAt(requested);
    const double actual = std::isfinite(frame.actualTimeSeconds) ? frame.actualTimeSeconds : requested;
    decoded = std::make_shared<const Sample>(Sample{std::move(frame.image), actual, quantizer_.key(actual)});
  } catch (const std::exception& error) {
    if (failures_ == Failures::thrown) throw;
    reportFailure(requested, error);
    return nullptr;
  }
  const std::int64_t actualKey = cacheKeyOf(decoded->actualTimeSeconds);
  const std::lock_guard lock(mutex_);
  store(requestedKey, decoded);
  if (actualKey != requestedKey) store(actualKey, decoded);
  return decoded;
}

void TemporalFrameSampler::store(std::int64_t key, const std::shared_ptr<const Sample>& decoded) {
  if (!cacheSized_ && !decoded->image.empty()) {
    // Each frame is usually stored under two keys.
    const std::size_t frameBytes =
        static_cast<std::size_t>(decoded->image.stride()) * static_cast<std::size_t>(decoded->image.height());
    cache_.setMaxEntries(std::clamp<std::size_t>(2 * (cacheBytes_ / std::max<std::size_t>(frameBytes, 1)), 2,
                                                 kCacheCapacity));
    cacheSized_ = true;
  }
  // A frame someone holds besides the cache's own entries costs nothing more to keep.
  cache_.insert(key, decoded, [this](const std::shared_ptr<const Sample>& cached) {
    return cached.use_count() > static_cast<long>(cache_.count(cached));
  });
}

CompositionFrameReading* TemporalFrameSampler::readerForThisThread() {
  ThreadReader* slot = nullptr;
  {
    const std::lock_guard lock(mutex_);
    slot = &readers_[std::this_thread::get_id()];
  }
  // Only this thread touches its own entry.
  if (slot->failure) {
    if (failures_ == Failures::thrown) std::rethrow_exception(slot->failure);
    return nullptr;
  }
  if (slot->reader == nullptr) {
    try {
      slot->reader = makeReader_();
    } catch (...) {
      slot->failure = std::current_exception();
      throw;
    }
  }
  return slot->reader.get();
}

void TemporalFrameSampler::reportFailure(double requestedSeconds, const std::exception& error) {
  bool first = false;
  {
    const std::lock_guard lock(mutex_);
    first = !hasLoggedSampleFailure_;
    hasLoggedSampleFailure_ = true;
  }
  if (first) {
    logEffectBakingRecoverableFailure("TemporalFrameSampler.sample.decodeFrame", error,
                                      {{"sampleTime", formatShortest(requestedSeconds)}});
  }
}

std::unique_ptr<TemporalFrameSampler> makeTemporalFrameSampler(const MediaComposition& composition, double frameRate,
                                                               std::size_t cacheBytes,
                                                               std::optional<ExportSource> failsAs) {
  auto shared = std::make_shared<const MediaComposition>(composition);
  auto pool = framePoolFor(*shared);
  const auto quantizer =
      TemporalFrameQuantizer::make({.durationSeconds = composition.durationSeconds, .frameRate = frameRate});
  return std::make_unique<TemporalFrameSampler>(
      quantizer,
      [shared = std::move(shared), pool = std::move(pool), failsAs]() -> std::unique_ptr<CompositionFrameReading> {
        if (!failsAs) return std::make_unique<FFmpegCompositionFrameReader>(*shared, pool);
        return std::make_unique<SourceNamingFrameReader>(
            *failsAs, shared->source.file,
            readingSource(*failsAs, shared->source.file,
                          [&] { return std::make_unique<FFmpegCompositionFrameReader>(*shared, pool); }));
      },
      cacheBytes, failsAs ? TemporalFrameSampler::Failures::thrown : TemporalFrameSampler::Failures::logged);
}

}  // namespace zividadaz
