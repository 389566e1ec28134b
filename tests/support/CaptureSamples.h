#pragma once

#include <cstdint>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include "engine/capture/model/ScreenSample.h"
#include "engine/media/FfmpegHandles.h"

namespace zividadaz::testing {

// A screen sample taken at `seconds` on the capture clock: a grey picture of `shade` with a
// white bar whose place follows `shade`, so consecutive pictures differ.
ScreenSample screenSample(int width, int height, double seconds, std::uint8_t shade = 96);

// A block of a 440 Hz tone at 48 kHz starting at `seconds` on the capture clock.
media::FramePtr audioBlock(double seconds, int samples, AVSampleFormat format = AV_SAMPLE_FMT_FLT,
                           int channels = 2, int sampleRate = 48000);

}  // namespace zividadaz::testing
