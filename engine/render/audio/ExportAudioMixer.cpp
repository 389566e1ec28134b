#include "engine/render/audio/ExportAudioMixer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "engine/media/MediaTime.h"

namespace zividadaz {
namespace {

// A mixed block keeps every channel in a data pointer of its own.
constexpr int kMaxMixChannels = AV_NUM_DATA_POINTERS;

// Outside ±1 the encoder would wrap or distort; a sample that is not a number is silence.
inline float clipped(float sample) noexcept {
  if (sample > 1.0f) return 1.0f;
  if (sample < -1.0f) return -1.0f;
  return sample == sample ? sample : 0.0f;
}

}  // namespace

ExportAudioMixer::ExportAudioMixer(const ExportAudioMix& mix, media::AudioFormat format, int samplesPerBlock)
    : ExportAudioMixer(mix, format, samplesPerBlock, {0, mix.durationSeconds}, media::DamagedData::fail) {}

ExportAudioMixer::ExportAudioMixer(const ExportAudioMix& mix, media::AudioFormat format, int samplesPerBlock,
                                   FadeSpan fades, media::DamagedData damaged)
    : format_(format), samplesPerBlock_(samplesPerBlock), fades_(fades) {
  if (format.sampleRate < 1 || format.channels < 1 || format.channels > kMaxMixChannels || samplesPerBlock < 1) {
    throw media::FfmpegError("audio mix format", AVERROR(EINVAL));
  }
  const std::int64_t total = media::ticksFromSeconds(mix.durationSeconds, format.timeBase());
  totalSamples_ = total == AV_NOPTS_VALUE ? 0 : std::max<std::int64_t>(total, 0);
  for (const ExportAudioTrack& track : mix.tracks) {
    if (!(track.level.volume > 0)) continue;
    tracks_.push_back({readingSource(track.source, track.file,
                                     [&] { return std::make_unique<RetimedAudioTrack>(track, format, damaged); }),
                       track.level, track.source, track.file});
  }
  pool_.reset(av_buffer_pool_init(sizeof(float) * static_cast<std::size_t>(samplesPerBlock), av_buffer_allocz));
  if (!pool_) throw media::FfmpegError("av_buffer_pool_init", AVERROR(ENOMEM));
  scratch_.resize(static_cast<std::size_t>(samplesPerBlock) * format.channels);
  for (int c = 0; c < format.channels; ++c) scratchPlanes_.push_back(scratch_.data() + c * samplesPerBlock);
}

media::FramePtr ExportAudioMixer::nextBlock() {
  if (nextSample_ >= totalSamples_) return nullptr;
  const auto count = static_cast<int>(std::min<std::int64_t>(samplesPerBlock_, totalSamples_ - nextSample_));
  media::FramePtr block = media::allocateFrame();
  block->format = AV_SAMPLE_FMT_FLTP;
  block->sample_rate = format_.sampleRate;
  av_channel_layout_default(&block->ch_layout, format_.channels);
  block->nb_samples = count;
  block->pts = nextSample_;
  block->time_base = format_.timeBase();
  for (int c = 0; c < format_.channels; ++c) {
    block->buf[c] = av_buffer_pool_get(pool_.get());
    if (block->buf[c] == nullptr) throw media::FfmpegError("av_buffer_pool_get", AVERROR(ENOMEM));
    block->data[c] = block->buf[c]->data;
    std::memset(block->data[c], 0, sizeof(float) * count);
  }
  block->extended_data = block->data;
  block->linesize[0] = static_cast<int>(sizeof(float)) * samplesPerBlock_;

  for (const Track& track : tracks_) addTrack(track, nextSample_, count, *block);
  for (int c = 0; c < format_.channels; ++c) {
    auto* samples = reinterpret_cast<float*>(block->data[c]);
    for (int i = 0; i < count; ++i) samples[i] = clipped(samples[i]);
  }
  nextSample_ += count;
  return block;
}

void ExportAudioMixer::addTrack(const Track& track, std::int64_t first, int count, AVFrame& block) {
  readingSource(track.source, track.file, [&] { track.reader->read(scratchPlanes_.data(), count); });
  const double rate = format_.sampleRate;
  const AudioTrackLevel& level = track.level;
  const double length = fades_.durationSeconds;
  const double fadeIn = std::min(level.fadeInSeconds, length);
  const double fadeOut = std::min(level.fadeOutSeconds, length);
  const double blockStart = static_cast<double>(first) / rate + fades_.offsetSeconds;
  const double blockLast = static_cast<double>(first + count - 1) / rate + fades_.offsetSeconds;
  const bool steady = (fadeIn <= 0 || blockStart >= fadeIn) && (fadeOut <= 0 || blockLast <= length - fadeOut);
  for (int c = 0; c < format_.channels; ++c) {
    auto* mixed = reinterpret_cast<float*>(block.data[c]);
    const float* samples = scratchPlanes_[c];
    if (steady) {
      const float volume = level.volume;
      for (int i = 0; i < count; ++i) mixed[i] += samples[i] * volume;
    } else {
      for (int i = 0; i < count; ++i) {
        const double gain = level.gainAt(static_cast<double>(first + i) / rate + fades_.offsetSeconds, length);
        mixed[i] += samples[i] * static_cast<float>(gain);
      }
    }
  }
}

}  // namespace zividadaz
