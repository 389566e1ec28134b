#pragma once

#include "engine/media/VideoFrame.h"

namespace zividadaz {

// Decodes the frames a composition shows, by composition time. Each rendering thread that samples
// gets its own reader (`FFmpegCompositionFrameReader`; tests script `FakeCompositionFrameReader`).
//
// One thread at a time.
class CompositionFrameReading {
 public:
  struct Frame {
    media::VideoFrame image;
    double actualTimeSeconds = 0;  // composition time of the frame decoded
  };

  virtual ~CompositionFrameReading() = default;

  // The frame shown at `seconds`; throws when it cannot be decoded.
  virtual Frame frameAt(double seconds) = 0;
};

}  // namespace zividadaz
