#include "tests/support/CaptureSamples.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "engine/media/MediaTime.h"

namespace zividadaz::testing {

ScreenSample screenSample(int width, int height, double seconds, std::uint8_t shade) {
  ScreenSample sample;
  sample.image = media::VideoFrame::allocate(width, height);
  const int bar = width > 0 ? shade % width : 0;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = sample.image.row(y);
    std::memset(row, shade, static_cast<std::size_t>(width) * 4);
    for (int x = bar; x < std::min(width, bar + 4); ++x) std::memset(row + 4 * x, 255, 4);
  }
  sample.timeBase = AVRational{1, 1000000};
  sample.pts = media::ticksFromSeconds(seconds, sample.timeBase);
  return sample;
}

media::FramePtr audioBlock(double seconds, int samples, AVSampleFormat format, int channels, int sampleRate) {
  media::FramePtr block(av_frame_alloc());
  block->format = format;
  block->sample_rate = sampleRate;
  block->nb_samples = samples;
  av_channel_layout_default(&block->ch_layout, channels);
  media::checkFfmpeg(av_frame_get_buffer(block.get(), 0), "audio block");
  const std::int64_t first = media::ticksFromSeconds(seconds, AVRational{1, sampleRate});
  block->pts = first;
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  for (int i = 0; i < samples; ++i) {
    const float value =
        0.25f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(first + i) / sampleRate));
    for (int c = 0; c < channels; ++c) {
      if (planar) {
        reinterpret_cast<float*>(block->data[c])[i] = value;
      } else {
        reinterpret_cast<float*>(block->data[0])[i * channels + c] = value;
      }
    }
  }
  return block;
}

}  // namespace zividadaz::testing
