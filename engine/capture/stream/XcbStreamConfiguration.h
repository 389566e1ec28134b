#pragma once

#include <optional>

extern "C" {
#include <libavutil/rational.h>
}

#include "engine/capture/model/CaptureOptions.h"
#include "engine/capture/model/CaptureSelection.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz {

// How the screen stream of one recording grabs and delivers.
struct XcbStreamConfiguration {
  int width = 2;
  int height = 2;
  // Pictures the stream may have on their way before it drops one.
  int queueDepth = 4;
  // The grabber never takes frames closer together than this.
  AVRational minimumFrameInterval{1, 60};
  bool showsCursor = true;
  bool capturesAudio = false;
  // Applications whose sound stays out of the system audio.
  CaptureApplicationExclusionRule silencedApplications{};
  int sampleRate = 48000;
  int channelCount = 2;
  // A grab whose size differs from width × height is scaled into it (keeping its shape).
  bool scalesToFit = false;
  // Display-local points, origin at the display's top left; absent grabs the whole display.
  std::optional<Rect2D> sourceRect{};

  friend bool operator==(const XcbStreamConfiguration& a, const XcbStreamConfiguration& b) {
    return a.width == b.width && a.height == b.height && a.queueDepth == b.queueDepth &&
           av_cmp_q(a.minimumFrameInterval, b.minimumFrameInterval) == 0 && a.showsCursor == b.showsCursor &&
           a.capturesAudio == b.capturesAudio && a.silencedApplications == b.silencedApplications &&
           a.sampleRate == b.sampleRate && a.channelCount == b.channelCount &&
           a.scalesToFit == b.scalesToFit && a.sourceRect == b.sourceRect;
  }
};

// The stream settings of a recording: the selection's size, at most 60 frames per second, the
// cursor unless excluded, the system audio when asked for, fit-scaling for windows and areas.
XcbStreamConfiguration streamConfiguration(const CaptureSelection& selection, const CaptureOptions& options);

}  // namespace zividadaz
