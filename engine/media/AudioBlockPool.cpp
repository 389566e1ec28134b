#include "engine/media/AudioBlockPool.h"

#include <algorithm>
#include <cerrno>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace zividadaz::media {
namespace {

std::size_t blockBytes(int channels, int samples) {
  return static_cast<std::size_t>(channels) * static_cast<std::size_t>(samples) * sizeof(float);
}

}  // namespace

AudioBlockPool::AudioBlockPool(int sampleRate, int channels, int maxSamples)
    : sampleRate_(sampleRate),
      channels_(std::max(1, channels)),
      maxSamples_(std::max(1, maxSamples)),
      pool_(av_buffer_pool_init(blockBytes(channels_, maxSamples_), av_buffer_alloc)) {
  if (!pool_) throw FfmpegError("av_buffer_pool_init", AVERROR(ENOMEM));
}

FramePtr AudioBlockPool::acquire(int samples) {
  if (samples < 1 || samples > maxSamples_) throw FfmpegError("Taking a pooled sound block", AVERROR(EINVAL));
  FramePtr frame = allocateFrame();
  frame->buf[0] = av_buffer_pool_get(pool_.get());
  if (frame->buf[0] == nullptr) throw FfmpegError("av_buffer_pool_get", AVERROR(ENOMEM));
  frame->format = AV_SAMPLE_FMT_FLT;
  frame->sample_rate = sampleRate_;
  av_channel_layout_default(&frame->ch_layout, channels_);
  frame->nb_samples = samples;
  frame->data[0] = frame->buf[0]->data;
  frame->extended_data = frame->data;
  frame->linesize[0] = static_cast<int>(blockBytes(channels_, samples));
  frame->time_base = AVRational{1, sampleRate_};
  return frame;
}

}  // namespace zividadaz::media
