#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/planning/CameraAnimator.h"
#include "engine/planning/MotionBlurPlan.h"
#include "engine/render/composition/CameraCompositeContext.h"
#include "engine/render/composition/CompositionFrameReading.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/render/compositor/EffectFrameCompositor.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/render/composition/SourceProbing.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "engine/project/ProjectPackage.h"
#include "engine/timeline/model/TimelineModel.h"
#include "engine/timeline/styles/ExportAspectPreset.h"

namespace zividadaz::render {

// What the preview draws at: its picture size in device pixels, its frame rate, the selected
// preset's aspect and the blur mode of the preview's plan.
struct PreviewRenderSettings {
  int width = 1920;
  int height = 1080;
  double framesPerSecond = 30;
  ExportAspectPreset aspect = ExportAspectPreset::horizontal16x9;
  MotionBlurQualityMode blurMode = MotionBlurQualityMode::export_;

  friend bool operator==(const PreviewRenderSettings&, const PreviewRenderSettings&) = default;
};

// The export's compositor and audio mix for the preview of one project: the same steps as the
// export's render plan for the selected aspect, but over the whole recording at 1× (no trim, no
// speed regions), so source time is the preview's playhead. The recording and the microphone file
// are probed once, by the constructor; the frame timing is judged as the export judges it, over the
// part the trim shows, each time that part changes. The blur sampler and the camera movie's
// context are kept between edits that do not change them, and each compositor takes from the one
// before what the edit left alone (`EffectFrameCompositor`'s `earlier`).
//
// `compositor` is called by one thread at a time (the editor's compositor worker); the other
// methods only read what the constructor probed and may be called from any thread meanwhile. The
// compositors it makes are immutable and shared.
class PreviewCompositionPlanner {
 public:
  // Probes the package's screen movie. A movie that is missing or has no picture is no error: the
  // preview then composites over a clear picture of `fallbackSourceSize`; an unreadable one is
  // logged.
  PreviewCompositionPlanner(const ProjectPackage& package, CameraAnimator cameraAnimator,
                            Size2D fallbackSourceSize = {1920, 1080});

  // The whole recording, when it has a picture.
  const std::optional<MediaComposition>& source() const noexcept { return source_; }
  // The picture the compositor is given: the recording's as shown, or the fallback.
  Size2D sourceSize() const noexcept { return sourceSize_; }
  double sourceFrameRate() const noexcept { return sourceFrameRate_; }

  // Makes the readers of the recording for the preview's `decode` thread (`PreviewRenderer`'s
  // `makeReader`) on a machine of `processors`; none without a recording. That one thread decodes
  // every picture the preview shows and blurs, so its decoder gets frame threads of its own
  // (`decoderThreadsFor`).
  std::function<std::unique_ptr<CompositionFrameReading>()> readerFactory(std::int64_t processors) const;
  // Half the processors, at least two and at most four: on a busy machine one decoding thread
  // falls behind 30 frames a second; more only hold more pictures.
  static int decoderThreadsFor(std::int64_t processors) noexcept;

  // The compositor of a session now: `reframed` is its timeline reframed for `settings.aspect`
  // (`EditorSession::prepareReframedTimeline` with `sourceSize()`), `events` its recorded events,
  // shared by every compositor of the project. A trim that shows another part of the recording
  // has the pace of that part's first frames read anew (a bounded read of their stamps).
  std::shared_ptr<const EffectFrameCompositor> compositor(TimelineModel reframed,
                                                          std::shared_ptr<const EventTimeline> events,
                                                          const PreviewRenderSettings& settings);

  // The sound of `timeline` over the whole recording at 1×: the recording's tracks, the microphone
  // file in the `microphone` role and the extra audio, at the export's levels; none without any
  // audio. The fades are the caller's to place (they belong to the trim ends). Extra-audio files
  // that are missing are left out and added to `missingExtraAudio` unlogged (a path being typed
  // is missing at every keystroke): the caller logs the ones that stay.
  std::optional<ExportAudioMix> audioMix(const TimelineModel& timeline,
                                         std::vector<std::filesystem::path>& missingExtraAudio) const;

  // The recorded files the preview plays on without because they cannot be read (the microphone
  // file, the camera movie), each once in the order found; each is logged once when found. Any
  // thread.
  std::vector<ExportSourceError> unreadableRecordings() const;
  // Called after each recording newly noted as unreadable, on the thread that found it, with no
  // lock held; how the preview's owner hears of one found while a compositor is made. Any thread.
  void setOnUnreadableRecording(std::function<void()> noted);

 private:
  ProjectPackage package_;
  std::optional<media::MediaSourceInfo> recording_;
  std::optional<MediaComposition> source_;
  std::optional<media::MediaSourceInfo> microphone_;
  Size2D sourceSize_;
  double durationSeconds_ = 0;  // the recording's, 0 when unknown
  double sourceFrameRate_ = 30;
  // How the blur counts the recording's frames, judged over the part shown (`pacedPart_`, the
  // working composition's segments; none judged yet).
  SourceProbing::BlurFramePace pace_{false, 30};
  std::optional<std::vector<CompositionSegment>> pacedPart_;
  CameraAnimator cameraAnimator_;
  std::shared_ptr<TemporalFrameSampler> blurSampler_;  // made on the first plan that blurs
  std::optional<CameraPiPStyle> cameraStyle_;          // what `camera_` was made for
  std::optional<CameraCompositeContext> camera_;
  std::shared_ptr<const EffectFrameCompositor> previous_;  // the last one made, lending what an edit left alone
  mutable std::mutex unreadableMutex_;  // guards the two below, noted on the compositor's thread
  std::vector<ExportSourceError> unreadable_;
  std::function<void()> onUnreadable_;

  // Notes `error` unless its file was noted before.
  void noteUnreadable(const ExportSourceError& error);
  // Judges `pace_` over the part of the recording a plan of `timeline` shows, unless judged already.
  void judgeFramePace(const TimelineModel& timeline);
};

}  // namespace zividadaz::render
