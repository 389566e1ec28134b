#include "engine/render/compositor/EffectRenderPlan.h"

#include <cmath>

#include "engine/media/MediaSourceInfo.h"
#include "engine/planning/MotionBlurEngine.h"
#include "engine/planning/PointerHidingSpans.h"
#include "engine/render/composition/CameraCompositeContext.h"
#include "engine/render/composition/EditedComposition.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/audio/ExtraAudioPlacement.h"
#include "engine/render/composition/SourceProbing.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "engine/session/PlaybackTrim.h"
#include "engine/timeline/tracks/TimelineTimeMapper.h"

namespace zividadaz {
namespace {

// An export's passes hold every blur sample they read ahead until the frame is drawn, so the
// sampler's cache need keep only a few frames besides.
constexpr std::size_t kBlurCacheBytes = std::size_t{32} << 20;

double finiteOrZero(double seconds) { return std::isfinite(seconds) && seconds >= 0 ? seconds : 0; }

void throwIfStopped(const std::stop_token& stop) {
  if (stop.stop_requested()) throw ExportError(ExportErrorCase::cancelled);
}

}  // namespace

ClipTimeRange planTrimRange(const TimelineModel& timeline, double durationSeconds) {
  return PlaybackTrim::resolvedRange(timeline, durationSeconds, 1.0 / 60.0);
}

MediaComposition workingComposition(media::MediaSourceInfo recording, const ClipTimeRange& range) {
  const double duration = recording.durationSeconds;
  return PlaybackTrim::isActive(range, duration) ? makeTrimmedComposition(std::move(recording), range)
                                                 : MediaComposition::wholeSource(std::move(recording));
}

MotionBlurPlan exportMotionBlurPlan(MotionBlurPlan planned, bool variableFrameTiming) {
  if (!variableFrameTiming || planned.temporalOffsets.size() < 2) return planned;
  return MotionBlurPlan::make({planned.intensity, 1, {0.0}});
}

EffectRenderPlan makeEffectRenderPlan(const EditorSession& session, const EffectRenderSettings& settings,
                                      const CameraAnimator& cameraAnimator, int workers, std::stop_token stop) {
  throwIfStopped(stop);
  const ProjectPackage& package = session.package();
  // 1–2. The recording and its tracks.
  const std::filesystem::path screenURL = package.screenURL();
  const media::MediaSourceInfo recording = media::probeMediaSource(screenURL);
  // 3–4. No video track: exportFailed.
  const Size2D sourceSize = SourceProbing::loadSourceSize(recording.videoTracks);
  // 5–6.
  const double durationSeconds = recording.durationSeconds;
  const double sourceFrameRate = SourceProbing::inferredSourceFrameRate(recording, settings.fps);

  // 7–8. The trim and the working asset.
  const ClipTimeRange range = planTrimRange(session.edits.timeline, durationSeconds);
  const bool trimmed = PlaybackTrim::isActive(range, durationSeconds);
  const MediaComposition working = workingComposition(recording, range);
  const double workingDuration = trimmed ? range.endTime - range.startTime : durationSeconds;

  // 9. Frame timing, of the frames the export shows (reads the packets of the first of them).
  throwIfStopped(stop);
  const SourceProbing::BlurFramePace pace = SourceProbing::probeBlurFramePace(working, sourceFrameRate);

  // 10–11. The export timeline and events.
  throwIfStopped(stop);
  const TimelineModel reframed = session.prepareReframedTimeline(sourceSize, settings.aspect);
  TimelineModel timeline = trimmed ? PlaybackTrim::trimmedTimeline(reframed, range) : reframed;
  // The whole take's events are shared with the session, not copied.
  std::shared_ptr<const EventTimeline> events =
      trimmed ? std::make_shared<const EventTimeline>(PlaybackTrim::trimmedEvents(session.events(), range))
              : session.sharedEvents();

  // 12. Edited time.
  const TimelineTimeMapper mapper(SourceSeconds(workingDuration), timeline.speedTrack.regions);
  const double editedDuration = finiteOrZero(mapper.editedDuration().seconds());

  // 13. The composition asset and the extra audio.
  throwIfStopped(stop);
  MediaComposition composition = working;
  std::vector<ExtraAudioPlacement> extraAudio;
  if (!timeline.speedTrack.regions.empty() || !timeline.extraAudioTrack.regions.empty()) {
    composition = makeEditedComposition(working, mapper);
    extraAudio = placeExtraAudio(timeline.extraAudioTrack, mapper, package.rootURL());
  }

  // 14. The cursor.
  const bool sourceEmbedsCursor = !package.manifest().cursorExcluded;
  const CursorStyle cursorStyle = cursorStyleForPlan(timeline.cursorTrack.style, sourceEmbedsCursor);

  // 15. Motion blur.
  const MotionBlurPlan blurPlan = exportMotionBlurPlan(
      MotionBlurEngine{}.plan(timeline.motionBlurStyle, settings.blurMode, settings.fps), pace.variable);

  // 16. The camera, given the trim start whether or not the trim is active.
  throwIfStopped(stop);
  std::optional<CameraCompositeContext> camera = makeCameraCompositeContext(
      package, timeline.cameraPiPTrack.style, sourceFrameRate, range.startTime, finiteOrZero(workingDuration));

  // 17. The video composition; the main sampler reads the composition asset on the edited time line.
  throwIfStopped(stop);
  EffectCompositorInputs inputs;
  inputs.cursorStyle = cursorStyle;
  inputs.outputWidth = settings.width;
  inputs.outputHeight = settings.height;
  inputs.framesPerSecond = settings.fps;
  inputs.motionBlurPlan = blurPlan;
  inputs.sourceDurationSeconds = finiteOrZero(workingDuration);
  inputs.editedDurationSeconds = editedDuration;
  inputs.sourceSize = sourceSize;
  inputs.cameraComposite = std::move(camera);
  inputs.sourceEmbedsCursor = sourceEmbedsCursor;
  inputs.packageRoot = package.rootURL();
  inputs.cameraAnimator = cameraAnimator;
  inputs.timeMapper = mapper;
  if (blurPlan.intensity > 0 && blurPlan.temporalOffsets.size() >= 2) {
    // Counted in the recording's own frames: a grid of its average rate, below its capture rate
    // when it missed frames, would put samples of one frame on two.
    inputs.mainSampler = makeTemporalFrameSampler(composition, pace.gridRate, kBlurCacheBytes);
  }
  const AudioMixState mixState = timeline.audioMix;
  inputs.timeline = std::move(timeline);
  inputs.events = std::move(events);
  auto compositor = std::make_shared<const EffectFrameCompositor>(std::move(inputs));
  auto video = std::make_shared<const EffectVideoComposition>(composition, std::move(compositor), workers);

  // 18. The audio mix.
  throwIfStopped(stop);
  // A muted microphone is not read, so muting it is how a take whose microphone file is damaged
  // still exports.
  std::optional<media::MediaSourceInfo> microphone;
  if (resolvedTrackLevel({AudioTrackRole::microphone}, mixState).volume > 0) microphone = recordedMicrophoneAudio(package);
  std::optional<ExportAudioMix> mix = makeAudioMix(composition, microphone, extraAudio, mixState, editedDuration);

  // 19.
  throwIfStopped(stop);
  EffectRenderPlan plan;
  plan.asset = std::make_shared<const ExportSourceAsset>(ExportSourceAsset{std::move(composition)});
  plan.sourceURL = screenURL;
  plan.videoComposition = std::move(video);
  if (mix) plan.audioMix = std::make_shared<const ExportAudioMix>(std::move(*mix));
  return plan;
}

}  // namespace zividadaz
