#include "engine/render/compositor/EffectFrameCompositor.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/planning/CursorPlaybackSupport.h"

namespace zividadaz {

int EffectFrameCompositor::outputFrameRate(double fps) noexcept {
  const double rounded = std::round(fps);
  if (!(rounded >= 1)) return 1;
  if (rounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

std::int64_t EffectFrameCompositor::frameCountFor(double durationSeconds, int framesPerSecond) noexcept {
  if (!(durationSeconds > 0) || framesPerSecond < 1) return 0;
  // 7 s at 30 fps may come out as 210.00000000003 frames: that is 210, not 211.
  const double count = std::ceil(durationSeconds * framesPerSecond - 1e-6);
  if (!(count >= 0) || count > 1e12) return 0;
  return static_cast<std::int64_t>(count);
}

namespace {

// What an earlier compositor made of the same framing, for `layout`; null when it differs.
std::shared_ptr<const FramingPlate> plateOf(const EffectFrameCompositor* earlier, const FrameLayout& layout,
                                            const EffectCompositorInputs& inputs) {
  if (earlier == nullptr) return nullptr;
  const EffectCompositorInputs& before = earlier->inputs();
  if (!earlier->layout().platesAlike(layout) || before.packageRoot != inputs.packageRoot ||
      before.timeline.framingTrack.style != inputs.timeline.framingTrack.style) {
    return nullptr;
  }
  return earlier->framingPlate();
}

// The layout of `inputs`' frames, its stage wide enough for the window to follow every zoom.
FrameLayout frameLayoutOf(const EffectCompositorInputs& inputs) {
  FrameLayout layout = FrameLayout::make(inputs.sourceSize, inputs.timeline.cropTrack.region,
                                         inputs.timeline.framingTrack.style, inputs.outputWidth, inputs.outputHeight);
  // The segments that can move the camera (as its index keeps them).
  for (const ZoomSegment& segment : inputs.timeline.zoomTrack.segments) {
    if (segment.enabled && segment.scale > 1 && segment.endTime > segment.startTime) layout.allowPanTo(segment.focus);
  }
  return layout;
}

// Whether an earlier compositor's overlays placed on the framed picture land where this one's do.
bool placesAlike(const EffectFrameCompositor* earlier, const FrameLayout& layout, const EffectCompositorInputs& inputs) {
  return earlier != nullptr && earlier->layout().placesOverlaysAlike(layout) &&
         earlier->inputs().packageRoot == inputs.packageRoot;
}

}  // namespace

EffectFrameCompositor::EffectFrameCompositor(EffectCompositorInputs inputs, const EffectFrameCompositor* earlier)
    : inputs_(std::move(inputs)),
      layout_(frameLayoutOf(inputs_)),
      picture_(layout_, inputs_.timeline.framingTrack.style, inputs_.packageRoot, plateOf(earlier, layout_, inputs_)),
      framesPerSecond_(outputFrameRate(inputs_.framesPerSecond)),
      frameCount_(frameCountFor(inputs_.editedDurationSeconds, framesPerSecond_)),
      blurs_(inputs_.motionBlurPlan.intensity > 0 && inputs_.motionBlurPlan.temporalOffsets.size() >= 2),
      zoomIndex_(inputs_.timeline.zoomTrack),
      hidingSpans_(inputs_.timeline.zoomTrack, inputs_.cursorStyle, inputs_.sourceEmbedsCursor),
      lastActivity_(CursorPlaybackSupport::lastActivityTime(events())),
      keyIndex_(events().keyEvents, inputs_.timeline.typingTrack.style.burstGapSeconds),
      cursorOverlay_(layout_, inputs_.timeline.cropTrack.region, inputs_.timeline.framingTrack.style),
      typingOverlay_(layout_) {
  const bool placedAlike = placesAlike(earlier, layout_, inputs_);
  const TimelineModel& timeline = inputs_.timeline;
  const TimelineModel* before = placedAlike ? &earlier->inputs_.timeline : nullptr;
  if (before != nullptr && before->annotationTrack == timeline.annotationTrack &&
      before->cropTrack.region == timeline.cropTrack.region &&
      before->framingTrack.style == timeline.framingTrack.style) {
    annotations_ = earlier->annotations_;
  } else {
    // The regions the edit left alike keep what the earlier compositor drew of them.
    annotations_ = std::make_shared<const AnnotationOverlay>(
        timeline.annotationTrack.regions, timeline.cropTrack.region, timeline.framingTrack.style, layout_,
        inputs_.packageRoot, earlier != nullptr ? earlier->annotations_.get() : nullptr);
  }
  if (before != nullptr && before->watermarkTrack.style == timeline.watermarkTrack.style) {
    watermark_ = earlier->watermark_;
  } else {
    watermark_ = std::make_shared<const WatermarkOverlay>(timeline.watermarkTrack.style, layout_, inputs_.packageRoot);
  }
  if (inputs_.cameraComposite) {
    // The tile's decor is kept per tile rectangle by the overlay: an earlier one of the same
    // camera and look keeps what it drew.
    if (placedAlike && earlier->pictureInPicture_ && earlier->inputs_.cameraComposite == inputs_.cameraComposite) {
      pictureInPicture_ = earlier->pictureInPicture_;
    } else {
      pictureInPicture_ = std::make_shared<const CameraPiPOverlay>(layout_, *inputs_.cameraComposite);
    }
  }
}

const EventTimeline& EffectFrameCompositor::events() const noexcept {
  static const EventTimeline none;
  return inputs_.events ? *inputs_.events : none;
}

double EffectFrameCompositor::frameTime(std::int64_t index) const noexcept {
  return static_cast<double>(index) / framesPerSecond_;
}

double EffectFrameCompositor::sourceTime(double editedSeconds) const noexcept {
  return inputs_.timeMapper.sourceTime(EditedSeconds(editedSeconds)).seconds();
}

void EffectFrameCompositor::render(std::int64_t index, const media::VideoFrame& source, graphics::BgraView frame,
                                   Scratch& scratch) const {
  renderAt(frameTime(index), source, frame, scratch);
}

void EffectFrameCompositor::readAhead(std::int64_t index, CompositionFrameReading& reader,
                                      std::vector<double>& times,
                                      std::vector<std::shared_ptr<const void>>* held) const {
  readAheadAt(frameTime(index), reader, times, held);
}

void EffectFrameCompositor::readAheadAt(double edited, CompositionFrameReading& reader,
                                        std::vector<double>& times,
                                        std::vector<std::shared_ptr<const void>>* held) const {
  const auto keep = [held](std::shared_ptr<const TemporalFrameSampler::Sample> sample) {
    if (held != nullptr && sample != nullptr) held->push_back(std::move(sample));
  };
  // The camera movie is another file: this thread's own reader of it (the sampler's), made once.
  if (pictureInPicture_ && inputs_.cameraComposite->style.enabled && inputs_.cameraComposite->sampler) {
    keep(inputs_.cameraComposite->sampler->sample(cameraTimeSeconds(*inputs_.cameraComposite, sourceTime(edited))));
  }
  TemporalFrameSampler* sampler = inputs_.mainSampler.get();
  if (!blurs_ || sampler == nullptr) return;
  // What `applyTemporalMotionBlur` asks the sampler for: the centre, then every sample time.
  keep(sampler->sample(edited, reader));
  motionBlurEngine_.sampleTimes(edited, inputs_.editedDurationSeconds, inputs_.motionBlurPlan, times);
  for (const double time : times) keep(sampler->sample(time, reader));
}

void EffectFrameCompositor::renderAt(double edited, const media::VideoFrame& source, graphics::BgraView frame,
                                     Scratch& scratch) const {
  if (!picture_.fits(frame)) return;
  const double sourceSeconds = sourceTime(edited);
  // The zoom and the window of an output of another shape move by the same camera.
  const CameraPose pose = inputs_.cameraAnimator.pose(sourceSeconds, zoomIndex_);
  const CameraTransform& camera = pose.transform;
  const FrameLayout::Pan pan = layout_.pan(pose);

  if (blurs_) {
    motionBlurEngine_.sampleTimes(edited, inputs_.editedDurationSeconds, inputs_.motionBlurPlan, scratch.sampleTimes);
    MotionBlurRequest request;
    request.centerTime = edited;
    request.sampleTimes = scratch.sampleTimes;
    request.zoomTrack = &zoomIndex_;
    request.animator = inputs_.cameraAnimator;
    request.sampler = inputs_.mainSampler.get();
    request.timeMapper = &inputs_.timeMapper;
    request.pan = pan;
    applyTemporalMotionBlur(picture_, source, request, frame, scratch.blur);
  } else if (scratch.keepsFramedPictures_) {
    renderFramedPicture(source, camera, pan, frame, scratch);
  } else {
    picture_.render(pixelsOf(source), camera, pan, frame, scratch.resample);
  }

  if (pictureInPicture_) pictureInPicture_->draw(frame, sourceSeconds, camera, pan);

  const double pointer = cursorTime(sourceSeconds, inputs_.sourceDurationSeconds, lastActivity_, inputs_.cursorStyle);
  cursorRenderer_.frameStates({&pointer, 1}, events(), inputs_.cursorStyle, scratch.hint, {&scratch.cursor, 1});
  // The zoom hides by the frame's own source time, not the pointer's replayed one.
  if (hidingSpans_.hides(sourceSeconds)) hidePointer(scratch.cursor);
  scratch.cursor.bodyVisible = !inputs_.sourceEmbedsCursor;
  cursorOverlay_.draw(frame, scratch.cursor, camera, pan);

  typingRenderer_.frameState(sourceSeconds, events(), inputs_.timeline.typingTrack.style, keyIndex_,
                             scratch.typing);
  typingOverlay_.draw(frame, scratch.typing, scratch.typingScratch);
  annotations_->draw(frame, sourceSeconds, pan);
  watermark_->draw(frame);
}

void EffectFrameCompositor::renderFramedPicture(const media::VideoFrame& source, const CameraTransform& camera,
                                                FrameLayout::Pan pan, graphics::BgraView frame,
                                                Scratch& scratch) const {
  const auto copyRows = [](graphics::ConstBgraView from, graphics::BgraView to) {
    const auto rowBytes = static_cast<std::size_t>(to.width) * 4;
    for (int y = 0; y < to.height; ++y) std::memcpy(to.row(y), from.row(y), rowBytes);
  };
  // While the scratch holds the source frame its buffer cannot be handed out again, so the same
  // pixel address is the same picture.
  const media::VideoFrame& last = scratch.framedSource;
  const bool repeats = !last.empty() && last.data() == source.data() && last.width() == source.width() &&
                       last.height() == source.height() && last.stride() == source.stride() &&
                       scratch.framedCamera == camera && scratch.framedPan == pan;
  if (repeats && scratch.framedKept && scratch.framed.width() == frame.width &&
      scratch.framed.height() == frame.height) {
    copyRows(scratch.framed.view(), frame);
    scratch.framedRepeated = true;
    return;
  }
  const bool keep = repeats || scratch.framedRepeated;
  scratch.framedRepeated = repeats;
  scratch.framedKept = false;
  scratch.framedSource = {};
  picture_.render(pixelsOf(source), camera, pan, frame, scratch.resample);
  if (source.empty()) return;
  scratch.framedSource = source;
  scratch.framedCamera = camera;
  scratch.framedPan = pan;
  if (!keep) return;
  scratch.framed.resize(frame.width, frame.height);
  copyRows(frame, scratch.framed.view());
  scratch.framedKept = true;
}

}  // namespace zividadaz
