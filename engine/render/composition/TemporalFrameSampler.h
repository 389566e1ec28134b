#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "engine/media/VideoFrame.h"
#include "engine/render/composition/CompositionFrameReading.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/render/composition/TemporalFrameQuantizer.h"
#include "engine/render/composition/TemporalLRUCache.h"

namespace zividadaz {

// Frames of one composition by time, for the effects that need frames other than the one being
// rendered (motion blur around the current instant, the camera picture-in-picture). Every time is
// snapped to the frame grid and the frame decoded there is kept in a cache of the most recently
// used, stored under the requested time and also under the time of the frame actually decoded, so
// requests that land on the same frame share it. The cache holds at most `cacheBytes` of frames
// that nobody else holds (and never more than 64 entries); a frame still held outside it (by a
// render pass that read it ahead for a frame not drawn yet) stays findable whatever the bound.
//
// Any thread may call `sample` at any time, without locking of its own. Each calling thread
// decodes with its own reader, which the sampler owns and frees with itself; the lock covers only
// the cache and the reader table, never decoding or logging.
class TemporalFrameSampler {
 public:
  static constexpr std::size_t kCacheCapacity = 64;
  // About 32 frames of 1080p.
  static constexpr std::size_t kDefaultCacheBytes = std::size_t{256} << 20;

  struct Sample {
    media::VideoFrame image;
    double actualTimeSeconds = 0;     // composition time of the frame decoded
    std::int64_t actualFrameKey = 0;  // the quantizer's key of that time
  };

  using ReaderFactory = std::function<std::unique_ptr<CompositionFrameReading>()>;

  // What a frame that cannot be decoded does: it is logged and its sample is null, so a preview
  // plays on without it; or the reader's error is thrown, as an export needs (a picture left out
  // unnoticed would make a movie that is not what was asked for).
  enum class Failures { logged, thrown };

  // `makeReader` runs once on each thread that samples (outside the lock); it may throw.
  TemporalFrameSampler(TemporalFrameQuantizer quantizer, ReaderFactory makeReader,
                       std::size_t cacheBytes = kDefaultCacheBytes, Failures failures = Failures::logged);
  TemporalFrameSampler(const TemporalFrameSampler&) = delete;
  TemporalFrameSampler& operator=(const TemporalFrameSampler&) = delete;

  // The frame at `seconds` on the composition's time line, or null when it cannot be decoded (its
  // reader's error is thrown instead with `Failures::thrown`). Only a sampler's first failure is
  // logged ("TemporalFrameSampler.sample.decodeFrame", with "sampleTime" the requested time).
  std::shared_ptr<const Sample> sample(double seconds);
  // As `sample`, but a frame not yet cached is decoded with `reader`, which the calling thread
  // owns, instead of this thread's reader: how a render pass's decode thread caches the frames
  // its workers will sample, from the decoder that reads the pass's pictures anyway, so the
  // workers need no decoders of their own.
  std::shared_ptr<const Sample> sample(double seconds, CompositionFrameReading& reader);

  const TemporalFrameQuantizer& quantizer() const noexcept { return quantizer_; }

 private:
  struct ThreadReader {
    std::unique_ptr<CompositionFrameReading> reader;
    std::exception_ptr failure;  // why the reader could not be made; this thread stops trying
  };

  // Decodes with `reader`, or with the calling thread's own when it is null.
  std::shared_ptr<const Sample> sampleWith(double seconds, CompositionFrameReading* reader);
  // The calling thread's reader, made on first use; null once making it has failed.
  CompositionFrameReading* readerForThisThread();
  void reportFailure(double requestedSeconds, const std::exception& error);
  // Stores `decoded` under `key`; sizes the cache by the first frame's bytes. Under the lock.
  void store(std::int64_t key, const std::shared_ptr<const Sample>& decoded);

  const TemporalFrameQuantizer quantizer_;
  const ReaderFactory makeReader_;
  const std::size_t cacheBytes_;
  const Failures failures_;
  std::mutex mutex_;
  TemporalLRUCache<std::int64_t, std::shared_ptr<const Sample>> cache_{kCacheCapacity};
  bool cacheSized_ = false;
  bool hasLoggedSampleFailure_ = false;
  // Nodes never move, so a thread keeps using its entry while others are added.
  std::unordered_map<std::thread::id, ThreadReader> readers_;
};

// A sampler over the first video track of `composition` at `frameRate` (the source's), reading
// with `FFmpegCompositionFrameReader`s. The composition is copied. With `failsAs`, a frame that
// cannot be read throws an `ExportSourceError` naming that source and the composition's file;
// without, it is logged and its sample is null.
std::unique_ptr<TemporalFrameSampler> makeTemporalFrameSampler(
    const MediaComposition& composition, double frameRate,
    std::size_t cacheBytes = TemporalFrameSampler::kDefaultCacheBytes,
    std::optional<ExportSource> failsAs = std::nullopt);

}  // namespace zividadaz
