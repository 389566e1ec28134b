#pragma once

#include <filesystem>
#include <memory>
#include <stop_token>

#include "engine/planning/CameraAnimator.h"
#include "engine/planning/MotionBlurPlan.h"
#include "engine/render/compositor/EffectVideoComposition.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/composition/ExportVideoComposition.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/session/EditorSession.h"
#include "engine/timeline/styles/ExportAspectPreset.h"

namespace zividadaz {

// What the plan reads of an export preset (which lives above the renderer): the output size, the
// frame rate, the aspect the timeline is reframed to and the motion-blur quality of its mode.
struct EffectRenderSettings {
  int width = 1920;
  int height = 1080;
  double fps = 60;
  ExportAspectPreset aspect = ExportAspectPreset::horizontal16x9;
  MotionBlurQualityMode blurMode = MotionBlurQualityMode::export_;
};

// Everything an export reads: the asset (the recording, or its trimmed or edited composition),
// the per-frame effect composition over it and the audio mix. Nothing is opened for reading
// until a pass or a mixer starts.
struct EffectRenderPlan {
  std::shared_ptr<const ExportSourceAsset> asset;
  std::filesystem::path sourceURL;  // the project's screen movie, whatever `asset` is
  std::shared_ptr<const EffectVideoComposition> videoComposition;
  std::shared_ptr<const ExportAudioMix> audioMix;  // null: the export has no sound
};

// The render plan of `session` for an export with `settings`, step by step: probe the recording
// (no video track: `ExportError` exportFailed), cut the trim, test the frame timing, reframe, trim
// the timeline and events, map the speed regions, build the edited composition when there are
// speed or extra-audio regions, adjust the cursor style for a movie that shows the system
// pointer, plan the motion blur (one sample for frames at a variable pace), open the camera
// movie, then the video composition and the audio mix. Errors of the probes and compositions are
// rethrown unchanged; nothing is logged here. Reads the session, changes nothing. `workers` is
// the number of render threads of each pass. `stop` is checked before every step that reads a
// file or builds a cache: once it is requested the build ends with `ExportError` cancelled.
EffectRenderPlan makeEffectRenderPlan(const EditorSession& session, const EffectRenderSettings& settings,
                                      const CameraAnimator& cameraAnimator, int workers, std::stop_token stop = {});

// The trim a plan of `timeline` cuts a recording of `durationSeconds` to: its stored range resolved
// against the recording (`PlaybackTrim::resolvedRange`, at least a 60th of a second long), the
// whole recording without one.
ClipTimeRange planTrimRange(const TimelineModel& timeline, double durationSeconds);

// The part of `recording` that a plan with the trim `range` shows, on a time line starting at its
// start: the range when it cuts anything off (`PlaybackTrim::isActive`), else the whole recording.
MediaComposition workingComposition(media::MediaSourceInfo recording, const ClipTimeRange& range);

// The blur plan the export uses: `planned` as it is, unless the frames arrive at a variable pace
// and it has at least 2 offsets; then the same intensity (clamped) with one sample at offset 0.
MotionBlurPlan exportMotionBlurPlan(MotionBlurPlan planned, bool variableFrameTiming);

}  // namespace zividadaz
