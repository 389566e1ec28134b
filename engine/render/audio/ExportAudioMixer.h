#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/media/AudioFormat.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/StreamDecoding.h"
#include "engine/render/audio/AudioTrackLevel.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/audio/RetimedAudioTrack.h"
#include "engine/render/composition/ExportSourceError.h"

namespace zividadaz {

// Plays an `ExportAudioMix` as the sound of the exported movie: a pull source of sample blocks
// that the transcoder encodes. Each block is every audible track at its level and fades, summed
// and clipped to ±1 (a loud sum clips, it never wraps). The export lasts round(duration × rate)
// samples; blocks are `samplesPerBlock` long (the last one shorter) so they can go to an
// encoder of that frame size as they are.
//
// Tracks are read as the blocks are asked for, so memory stays bounded whatever the length of
// the export; tracks at volume 0 (muted) are not read at all.
//
// One thread at a time (the transcoder's audio thread); not copyable. A transcode attempt makes
// its own mixer: the mix itself is not changed by reading.
class ExportAudioMixer {
 public:
  // AAC's frame size.
  static constexpr int kDefaultSamplesPerBlock = 1024;

  // Where the tracks' fades lie on the mixer's time line: a level is read at `offsetSeconds` plus
  // the sample's time, as over a mix of `durationSeconds`. An export's fades are its own ends
  // (0 and the mix's duration); a preview that starts inside the take puts them at the trim's.
  struct FadeSpan {
    double offsetSeconds = 0;
    double durationSeconds = 0;
  };

  // Opens every audible track. Throws an `ExportSourceError` naming the track's source when one
  // cannot be opened, an `FfmpegError` when the format is unusable (a rate or channel count below
  // 1, more than 8 channels, a block below 1). Sound a
  // decoder refuses fails an export; a preview plays on past it (`damaged`).
  ExportAudioMixer(const ExportAudioMix& mix, media::AudioFormat format,
                   int samplesPerBlock = kDefaultSamplesPerBlock);
  ExportAudioMixer(const ExportAudioMix& mix, media::AudioFormat format, int samplesPerBlock, FadeSpan fades,
                   media::DamagedData damaged);
  ExportAudioMixer(const ExportAudioMixer&) = delete;
  ExportAudioMixer& operator=(const ExportAudioMixer&) = delete;

  // The next block: float planar in the mixer's format, pts in samples (ticks of 1/rate) from
  // the export's start; null once the whole export has been handed out. The block's buffers
  // come from a pool and return to it when the last reference goes. Throws an `ExportSourceError`
  // naming the track's source when it cannot be read (`damaged` when its decoder refuses its data
  // or the data stops short of the file's index), an `FfmpegError` when memory runs out.
  media::FramePtr nextBlock();

  std::int64_t totalSamples() const noexcept { return totalSamples_; }
  media::AudioFormat format() const noexcept { return format_; }

 private:
  struct Track {
    std::unique_ptr<RetimedAudioTrack> reader;
    AudioTrackLevel level;
    ExportSource source;
    std::filesystem::path file;
  };

  // Adds `count` samples of `track` from sample `first` into `block`, at the track's level.
  void addTrack(const Track& track, std::int64_t first, int count, AVFrame& block);

  media::AudioFormat format_;
  int samplesPerBlock_;
  FadeSpan fades_;
  std::int64_t totalSamples_ = 0;
  std::int64_t nextSample_ = 0;
  std::vector<Track> tracks_;
  media::BufferPoolPtr pool_;
  std::vector<float> scratch_;  // one track's samples of a block, channel after channel
  std::vector<float*> scratchPlanes_;
};

}  // namespace zividadaz
