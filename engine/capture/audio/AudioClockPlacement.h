#pragma once

#include <cstdint>

namespace zividadaz {

// Keeps a sound track on the capture clock. Each block comes with the time of its first sample
// (in samples on the track's timeline); the track's own position advances by the samples it
// took. While the two agree within `toleranceSamples` the block follows on gap-free, so stamp
// jitter never reaches the sound; beyond it the track is brought back to the stamp: silence
// fills a gap, and samples from before the track's position are cut. So a source whose clock
// runs slow or fast against the capture clock stays within the tolerance however long it runs.
// The first block is placed exactly at its stamp.
//
// A plain value used by one thread (the one writing the track).
class AudioClockPlacement {
 public:
  // What to do with one block: `silenceSamples` of silence before it, then the block without its
  // first `skippedSamples` (the whole block when equal to its length).
  struct Placement {
    std::int64_t silenceSamples = 0;
    std::int64_t skippedSamples = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
  };

  // The track's first sample lies at `origin` on the timeline; stamps before it are cut.
  AudioClockPlacement(std::int64_t origin, std::int64_t toleranceSamples) noexcept
      : nextSample_(origin), toleranceSamples_(toleranceSamples) {}

  // Places a block of `count` samples stamped at `startSample` and advances the track past it.
  Placement place(std::int64_t startSample, std::int64_t count) noexcept;

  // Where the track's next sample goes; `fillTo` writes silence up to a position.
  std::int64_t nextSample() const noexcept { return nextSample_; }
  // The silence that brings the track to `sample` (0 when it is there already), taken as written.
  std::int64_t fillTo(std::int64_t sample) noexcept;

 private:
  std::int64_t nextSample_;
  std::int64_t toleranceSamples_;
  bool placedAny_ = false;
};

}  // namespace zividadaz
