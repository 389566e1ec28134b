#include "engine/media/AudioFormat.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace zividadaz::media {
namespace {

// The capacity a frame's buffers were made for; `nb_samples` may be set lower afterwards.
int capacityOf(const AVFrame& frame) noexcept {
  if (frame.buf[0] == nullptr) return 0;
  return frame.linesize[0] / static_cast<int>(sizeof(float));
}

}  // namespace

FramePtr allocateAudioFrame(AudioFormat format, int samples) {
  FramePtr frame = allocateFrame();
  reserveAudioFrame(*frame, format, samples);
  return frame;
}

void reserveAudioFrame(AVFrame& frame, AudioFormat format, int samples) {
  if (frame.buf[0] != nullptr && capacityOf(frame) >= samples && frame.sample_rate == format.sampleRate &&
      frame.ch_layout.nb_channels == format.channels && av_frame_is_writable(&frame)) {
    frame.nb_samples = samples;
    return;
  }
  av_frame_unref(&frame);
  frame.format = AV_SAMPLE_FMT_FLTP;
  frame.sample_rate = format.sampleRate;
  av_channel_layout_default(&frame.ch_layout, format.channels);
  frame.nb_samples = samples;
  checkFfmpeg(av_frame_get_buffer(&frame, 0), "av_frame_get_buffer");
}

}  // namespace zividadaz::media
