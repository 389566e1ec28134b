#pragma once

#include <exception>
#include <memory>
#include <variant>

#include "engine/capture/writer/GeometryTimelineRecorder.h"
#include "engine/capture/model/ScreenSample.h"
#include "engine/capture/writer/StreamAssetWriterSink.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/support/threads/OneShotResult.h"

namespace zividadaz {

// Tells the start of a recording that the stream delivers: resolved by the first screen sample,
// failed by a stream error that comes before it, or cancelled by its waiter; later outcomes are
// dropped.
using FirstScreenSampleSignal = OneShotResult<std::monostate>;

// Where the screen stream delivers during one recording: screen samples go to the writer (and,
// for a window recording, to the geometry recorder), system-audio blocks to the writer's audio
// input, and the first screen sample or an early stream error to the start race.
//
// The sample callbacks come one at a time from the stream's sample thread; `didStopWithError`
// from any thread. The bridge has no state of its own besides the signal, and never throws.
class StreamOutputBridge {
 public:
  StreamOutputBridge(std::shared_ptr<StreamAssetWriterSink> writer,
                     std::shared_ptr<GeometryTimelineRecorder> geometryRecorder);

  // A sample without a time is ignored. Any other one resolves the signal, also when it carries
  // no picture.
  void didOutputScreenSample(const ScreenSample& sample);
  // Ignored when the recording takes no system audio.
  void didOutputAudioSample(media::FramePtr block);
  // The stream ended with `error`: fails a start that still waits for its first sample, and is
  // dropped otherwise.
  void didStopWithError(std::exception_ptr error);

  FirstScreenSampleSignal& firstScreenSampleSignal() noexcept { return *firstScreenSampleSignal_; }

 private:
  std::shared_ptr<StreamAssetWriterSink> writer_;
  std::shared_ptr<GeometryTimelineRecorder> geometryRecorder_;
  std::shared_ptr<FirstScreenSampleSignal> firstScreenSampleSignal_;
};

}  // namespace zividadaz
