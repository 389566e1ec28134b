#include "engine/capture/writer/StreamOutputBridge.h"

#include <utility>

namespace zividadaz {

StreamOutputBridge::StreamOutputBridge(std::shared_ptr<StreamAssetWriterSink> writer,
                                       std::shared_ptr<GeometryTimelineRecorder> geometryRecorder)
    : writer_(std::move(writer)),
      geometryRecorder_(std::move(geometryRecorder)),
      firstScreenSampleSignal_(std::make_shared<FirstScreenSampleSignal>()) {}

void StreamOutputBridge::didOutputScreenSample(const ScreenSample& sample) {
  if (sample.pts == AV_NOPTS_VALUE) return;
  firstScreenSampleSignal_->succeed({});
  if (geometryRecorder_) geometryRecorder_->append(sample.info);
  if (writer_) writer_->appendVideo(sample);
}

void StreamOutputBridge::didOutputAudioSample(media::FramePtr block) {
  if (writer_ && writer_->hasAudioInput()) writer_->appendAudio(std::move(block));
}

void StreamOutputBridge::didStopWithError(std::exception_ptr error) {
  firstScreenSampleSignal_->fail(std::move(error));
}

}  // namespace zividadaz
