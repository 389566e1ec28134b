#include "engine/render/compositor/PreviewCompositionPlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/media/FfmpegHandles.h"
#include "engine/planning/MotionBlurEngine.h"
#include "engine/planning/PointerHidingSpans.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/render/compositor/EffectRenderPlan.h"
#include "engine/render/audio/ExtraAudioPlacement.h"
#include "engine/render/composition/FFmpegCompositionFrameReader.h"
#include "engine/render/composition/SourceProbing.h"
#include "engine/timeline/tracks/TimelineTimeMapper.h"

namespace zividadaz::render {
namespace {

// The rate the preview falls back to for a recording whose pace cannot be read.
constexpr double kPreviewFallbackFrameRate = 30;

}  // namespace

PreviewCompositionPlanner::PreviewCompositionPlanner(const ProjectPackage& package, CameraAnimator cameraAnimator,
                                                     Size2D fallbackSourceSize)
    : package_(package), sourceSize_(fallbackSourceSize), cameraAnimator_(cameraAnimator) {
  const std::filesystem::path screen = package.screenURL();
  std::error_code missing;
  if (std::filesystem::exists(screen, missing)) {
    try {
      media::MediaSourceInfo recording = media::probeMediaSource(screen);
      if (!recording.videoTracks.empty()) {
        sourceSize_ = SourceProbing::loadSourceSize(recording.videoTracks);
        sourceFrameRate_ = SourceProbing::inferredSourceFrameRate(recording, kPreviewFallbackFrameRate);
        source_ = MediaComposition::wholeSource(recording);
      }
      const double duration = recording.durationSeconds;
      durationSeconds_ = std::isfinite(duration) && duration > 0 ? duration : 0;
      recording_ = std::move(recording);
    } catch (const std::exception& error) {
      kitFailureLog("PreviewCompositionPlanner").log("init.probe", error, {{"path", screen.string()}});
    }
  }
  try {
    microphone_ = recordedMicrophoneAudio(package);
  } catch (const ExportSourceError& error) {
    noteUnreadable(error);
  }
}

void PreviewCompositionPlanner::noteUnreadable(const ExportSourceError& error) {
  std::function<void()> noted;
  {
    const std::lock_guard lock(unreadableMutex_);
    const bool known = std::any_of(unreadable_.begin(), unreadable_.end(),
                                   [&](const ExportSourceError& earlier) { return earlier.file() == error.file(); });
    if (known) return;
    unreadable_.push_back(error);
    noted = onUnreadable_;
  }
  kitFailureLog("PreviewCompositionPlanner").log("unreadableRecording", error, {{"path", error.file().string()}});
  if (noted) noted();
}

void PreviewCompositionPlanner::setOnUnreadableRecording(std::function<void()> noted) {
  const std::lock_guard lock(unreadableMutex_);
  onUnreadable_ = std::move(noted);
}

std::vector<ExportSourceError> PreviewCompositionPlanner::unreadableRecordings() const {
  const std::lock_guard lock(unreadableMutex_);
  return unreadable_;
}

int PreviewCompositionPlanner::decoderThreadsFor(std::int64_t processors) noexcept {
  return static_cast<int>(std::clamp<std::int64_t>(processors / 2, 2, 4));
}

std::function<std::unique_ptr<CompositionFrameReading>()> PreviewCompositionPlanner::readerFactory(
    std::int64_t processors) const {
  if (!source_) return {};
  return [source = std::make_shared<const MediaComposition>(*source_), threads = decoderThreadsFor(processors)] {
    return openCompositionFrameReader(source, threads);
  };
}

std::shared_ptr<const EffectFrameCompositor> PreviewCompositionPlanner::compositor(
    TimelineModel reframed, std::shared_ptr<const EventTimeline> events, const PreviewRenderSettings& settings) {
  const double duration = durationSeconds_;
  // At 1×: the preview's time is the recording's.
  reframed.speedTrack.regions.clear();
  const bool sourceEmbedsCursor = !package_.manifest().cursorExcluded;
  judgeFramePace(reframed);
  const MotionBlurPlan blurPlan = exportMotionBlurPlan(
      MotionBlurEngine{}.plan(reframed.motionBlurStyle, settings.blurMode, settings.framesPerSecond), pace_.variable);

  // The camera movie is probed and its readers opened once per look of the tile.
  if (cameraStyle_ != reframed.cameraPiPTrack.style) {
    try {
      camera_ = makeCameraCompositeContext(package_, reframed.cameraPiPTrack.style, sourceFrameRate_, 0);
    } catch (const ExportSourceError& error) {
      camera_.reset();
      noteUnreadable(error);
    }
    cameraStyle_ = reframed.cameraPiPTrack.style;
  }

  EffectCompositorInputs inputs;
  inputs.cursorStyle = cursorStyleForPlan(reframed.cursorTrack.style, sourceEmbedsCursor);
  inputs.outputWidth = settings.width;
  inputs.outputHeight = settings.height;
  inputs.framesPerSecond = settings.framesPerSecond;
  inputs.motionBlurPlan = blurPlan;
  inputs.sourceDurationSeconds = duration;
  inputs.editedDurationSeconds = duration;
  inputs.sourceSize = sourceSize_;
  inputs.cameraComposite = camera_;
  inputs.sourceEmbedsCursor = sourceEmbedsCursor;
  inputs.packageRoot = package_.rootURL();
  inputs.cameraAnimator = cameraAnimator_;
  inputs.timeMapper = TimelineTimeMapper(SourceSeconds(duration), {});
  if (source_ && blurPlan.intensity > 0 && blurPlan.temporalOffsets.size() >= 2) {
    if (!blurSampler_) blurSampler_ = makeTemporalFrameSampler(*source_, pace_.gridRate);
    inputs.mainSampler = blurSampler_;
  }
  inputs.timeline = std::move(reframed);
  inputs.events = std::move(events);
  // The plate, the watermark, the annotation layers and the camera tile's decor (each with its
  // blurred shadow) are the costly part of a new compositor; most edits leave them as they were.
  previous_ = std::make_shared<const EffectFrameCompositor>(std::move(inputs), previous_.get());
  return previous_;
}

void PreviewCompositionPlanner::judgeFramePace(const TimelineModel& timeline) {
  if (!source_) return;
  // The export's working part: its trim, or the whole recording when the trim cuts nothing off.
  const MediaComposition working = workingComposition(source_->source, planTrimRange(timeline, durationSeconds_));
  if (pacedPart_ == working.segments) return;
  const SourceProbing::BlurFramePace pace = SourceProbing::probeBlurFramePace(working, sourceFrameRate_);
  // The sampler counts frames by the grid it was made with.
  if (pace.gridRate != pace_.gridRate) blurSampler_.reset();
  pace_ = pace;
  pacedPart_ = working.segments;
}

std::optional<ExportAudioMix> PreviewCompositionPlanner::audioMix(
    const TimelineModel& timeline, std::vector<std::filesystem::path>& missingExtraAudio) const {
  const double duration = durationSeconds_;
  if (!recording_ || !(duration > 0)) return std::nullopt;
  const TimelineTimeMapper mapper(SourceSeconds(duration), {});
  const std::vector<ExtraAudioPlacement> extraAudio =
      placeExtraAudio(timeline.extraAudioTrack, mapper, package_.rootURL(), &missingExtraAudio);
  return makeAudioMix(MediaComposition::wholeSource(*recording_), microphone_, extraAudio, timeline.audioMix, duration);
}

}  // namespace zividadaz::render
