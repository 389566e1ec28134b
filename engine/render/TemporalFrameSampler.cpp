#include "engine/render/TemporalFrameSampler.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/media/MediaTime.h"
#include "engine/render/EffectBakingLog.h"
#include "engine/render/FFmpegCompositionFrameReader.h"
#include "engine/support/TextFormat.h"

namespace zividadaz {
namespace {

// Cache keys are times in ticks of the quantizer's time scale.
std::int64_t cacheKeyOf(double seconds) {
  return media::ticksFromSeconds(seconds, AVRational{1, TemporalFrameQuantizer::kTimeScale});
}

}  // namespace

TemporalFrameSampler::TemporalFrameSampler(TemporalFrameQuantizer quantizer, ReaderFactory makeReader)
    : quantizer_(quantizer), makeReader_(std::move(makeReader)) {}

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
    reportFailure(requested, error);
    return nullptr;
  }
  const std::int64_t actualKey = cacheKeyOf(decoded->actualTimeSeconds);
  const std::lock_guard lock(mutex_);
  cache_.insert(requestedKey, decoded);
  if (actualKey != requestedKey) cache_.insert(actualKey, decoded);
  return decoded;
}

CompositionFrameReading* TemporalFrameSampler::readerForThisThread() {
  ThreadReader* slot = nullptr;
  {
    const std::lock_guard lock(mutex_);
    slot = &readers_[std::this_thread::get_id()];
  }
  // Only this thread touches its own entry.
  if (slot->reader == nullptr && !slot->failed) {
    try {
      slot->reader = makeReader_();
    } catch (...) {
      slot->failed = true;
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

std::unique_ptr<TemporalFrameSampler> makeTemporalFrameSampler(const MediaComposition& composition, double frameRate) {
  auto shared = std::make_shared<const MediaComposition>(composition);
  auto pool = framePoolFor(*shared);
  const auto quantizer =
      TemporalFrameQuantizer::make({.durationSeconds = composition.durationSeconds, .frameRate = frameRate});
  return std::make_unique<TemporalFrameSampler>(
      quantizer, [shared = std::move(shared), pool = std::move(pool)]() -> std::unique_ptr<CompositionFrameReading> {
        return std::make_unique<FFmpegCompositionFrameReader>(*shared, pool);
      });
}

}  // namespace zividadaz
