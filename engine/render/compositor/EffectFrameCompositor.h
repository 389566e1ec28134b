#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/media/VideoFrame.h"
#include "engine/planning/CameraAnimator.h"
#include "engine/planning/CursorFrameState.h"
#include "engine/planning/CursorRenderer.h"
#include "engine/planning/MotionBlurEngine.h"
#include "engine/planning/MotionBlurPlan.h"
#include "engine/planning/PointerHidingSpans.h"
#include "engine/planning/TypingFrameState.h"
#include "engine/planning/TypingRenderer.h"
#include "engine/planning/ZoomTrackIndex.h"
#include "engine/project/EventTimeline.h"
#include "engine/render/overlays/AnnotationOverlay.h"
#include "engine/render/composition/CameraCompositeContext.h"
#include "engine/render/overlays/CameraPiPOverlay.h"
#include "engine/render/composition/CompositionFrameReading.h"
#include "engine/render/overlays/CursorOverlay.h"
#include "engine/render/overlays/FramedPictureRenderer.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "engine/render/overlays/TemporalMotionBlur.h"
#include "engine/render/overlays/TypingChipOverlay.h"
#include "engine/render/overlays/WatermarkOverlay.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/model/TimelineModel.h"
#include "engine/timeline/tracks/TimelineTimeMapper.h"

namespace zividadaz {

// Everything the per-frame compositor of one export is built from. Times follow the render
// plan: `events`, the timeline and the mapper start at the trim start when a trim is active.
struct EffectCompositorInputs {
  // Shared, never changed: the preview's compositors of one project all read one copy. None: no
  // events.
  std::shared_ptr<const EventTimeline> events;
  TimelineModel timeline;  // the export timeline: reframed, trimmed
  TimelineTimeMapper timeMapper{SourceSeconds(0), {}};
  CursorStyle cursorStyle;  // as the plan adjusted it for a movie that shows the system pointer
  int outputWidth = 1920;
  int outputHeight = 1080;
  double framesPerSecond = 60;  // the preset's; frames are 1 / round(fps) apart
  MotionBlurPlan motionBlurPlan;
  double sourceDurationSeconds = 0;  // the working asset's
  double editedDurationSeconds = 0;  // the exported movie's
  Size2D sourceSize;                 // the recorded picture as shown
  // Reads the composition asset on the edited time line; used only when the plan blurs.
  std::shared_ptr<TemporalFrameSampler> mainSampler;
  std::optional<CameraCompositeContext> cameraComposite;
  bool sourceEmbedsCursor = false;
  std::filesystem::path packageRoot;
  CameraAnimator cameraAnimator;
};

// The pure per-frame effect pipeline of an export: output frame k depends only on the inputs and
// k (and on the composition's frame at k's time, which the caller decodes), so any render worker
// may draw any frame. Order: camera zoom (or the camera-aware motion blur), crop, framing and the
// fit to the output size as one resample; then the camera picture-in-picture, the cursor, the
// key-press chips, the annotations and the watermark, each drawn at output size. An output of
// another shape than the framed picture shows the part of it the layout's window takes for the
// frame's camera (`FrameLayout::pan`): the picture, the framing, the cursor and the annotations
// move with it; the camera tile, the chips and the watermark keep their place in the output.
//
// Everything that does not change from frame to frame (plate, corner mask, watermark, annotation
// layers, indexes) is made once by the constructor, or taken from an earlier compositor whose
// inputs for it were the same (the preview's previous one, after an edit elsewhere). Immutable
// afterwards: workers share one and bring their own `Scratch`.
class EffectFrameCompositor {
 public:
  // What one render worker keeps between frames, so a warm worker allocates next to nothing.
  class Scratch {
   public:
    Scratch() = default;

    // Keeps the framed picture of the last frame drawn without motion blur (before the overlays:
    // one output-sized picture more), so a frame that shows the same source picture through the
    // same camera starts from a copy of it instead of resampling again: every other frame of a
    // 30 fps recording exported at 60 fps while the camera rests. The copy is made only while
    // pictures repeat (the frame drawn, or the one before it, showed its predecessor's), so a
    // source as fast as the output costs no copy per frame. For a renderer that draws
    // consecutive frames, as a lone export worker does.
    void keepFramedPictures() noexcept { keepsFramedPictures_ = true; }

   private:
    friend class EffectFrameCompositor;
    bool keepsFramedPictures_ = false;
    graphics::BgraImage framed;
    media::VideoFrame framedSource;  // shares the pixels, so their buffer cannot be reused meanwhile
    CameraTransform framedCamera;
    FrameLayout::Pan framedPan;
    bool framedKept = false;     // `framed` holds the picture drawn from `framedSource`
    bool framedRepeated = false;  // the last frame drawn showed the same picture as the one before
    graphics::ResampleScratch resample;
    MotionBlurScratch blur;
    std::vector<double> sampleTimes;
    CursorRenderer::SearchHint hint;
    CursorFrameState cursor;
    TypingFrameState typing;
    TypingChipOverlay::Scratch typingScratch;
  };

  // `earlier`, when given, lends what it made from the same inputs (the framing plate, the
  // watermark, the annotation layers, the camera tile's decor): shared, not made again. It is not
  // kept.
  explicit EffectFrameCompositor(EffectCompositorInputs inputs, const EffectFrameCompositor* earlier = nullptr);
  EffectFrameCompositor(const EffectFrameCompositor&) = delete;
  EffectFrameCompositor& operator=(const EffectFrameCompositor&) = delete;

  int outputWidth() const noexcept { return layout_.outputWidth; }
  int outputHeight() const noexcept { return layout_.outputHeight; }
  // F = round(fps), at least 1.
  int framesPerSecond() const noexcept { return framesPerSecond_; }
  // The frames of the edited duration at F frames per second: k / F < duration.
  std::int64_t frameCount() const noexcept { return frameCount_; }
  // k / F, edited seconds.
  double frameTime(std::int64_t index) const noexcept;
  // The source time a frame at edited time `editedSeconds` shows.
  double sourceTime(double editedSeconds) const noexcept;
  // Whether frames are drawn with temporal motion blur (intensity above 0, at least 2 offsets).
  bool blurs() const noexcept { return blurs_; }
  const FrameLayout& layout() const noexcept { return picture_.layout(); }
  std::shared_ptr<const FramingPlate> framingPlate() const noexcept { return picture_.sharedPlate(); }
  const EffectCompositorInputs& inputs() const noexcept { return inputs_; }
  // The recorded events it draws: the inputs' or none.
  const EventTimeline& events() const noexcept;

  // Draws output frame `index` into `frame` (output size; another size is left alone) from
  // `source`, the composition's picture at `frameTime(index)`. Never throws for bad content.
  void render(std::int64_t index, const media::VideoFrame& source, graphics::BgraView frame, Scratch& scratch) const;
  // The same drawing at any edited time, off the frame grid too: what a preview shows at its
  // playhead. `render(k, ...)` is `renderAt(frameTime(k), ...)`.
  void renderAt(double editedSeconds, const media::VideoFrame& source, graphics::BgraView frame,
                Scratch& scratch) const;

  // Decodes the frames that drawing output frame `index` samples into the samplers' caches, so
  // the worker that draws the frame finds them there instead of decoding them again: the motion
  // blur's with `reader` (the calling thread's, reading the composition asset), the camera
  // picture-in-picture's with the calling thread's reader of the camera movie. `times` is the
  // caller's scratch. The pictures read go into `held` when given, which keeps them findable in
  // the samplers until the caller lets them go.
  void readAhead(std::int64_t index, CompositionFrameReading& reader, std::vector<double>& times,
                 std::vector<std::shared_ptr<const void>>* held = nullptr) const;
  // The same for a frame at any edited time (`renderAt`).
  void readAheadAt(double editedSeconds, CompositionFrameReading& reader, std::vector<double>& times,
                   std::vector<std::shared_ptr<const void>>* held = nullptr) const;

  // F for a preset's frame rate: round(fps), at least 1 (NaN gives 1).
  static int outputFrameRate(double fps) noexcept;
  // The frames of `durationSeconds` at `framesPerSecond`: ceil, forgiving a product that lands
  // a rounding error above a whole number.
  static std::int64_t frameCountFor(double durationSeconds, int framesPerSecond) noexcept;

 private:
  // The framed picture of `source` seen by `camera` through the window moved by `pan`, copied
  // from the scratch's when it holds that.
  void renderFramedPicture(const media::VideoFrame& source, const CameraTransform& camera, FrameLayout::Pan pan,
                           graphics::BgraView frame, Scratch& scratch) const;

  EffectCompositorInputs inputs_;
  FrameLayout layout_;
  FramedPictureRenderer picture_;
  int framesPerSecond_ = 1;
  std::int64_t frameCount_ = 0;
  bool blurs_ = false;
  ZoomTrackIndex zoomIndex_;
  PointerHidingSpans hidingSpans_;
  std::optional<double> lastActivity_;
  TypingKeyIndex keyIndex_;
  CursorRenderer cursorRenderer_;
  TypingRenderer typingRenderer_;
  MotionBlurEngine motionBlurEngine_;
  CursorOverlay cursorOverlay_;
  std::shared_ptr<const CameraPiPOverlay> pictureInPicture_;
  TypingChipOverlay typingOverlay_;
  std::shared_ptr<const AnnotationOverlay> annotations_;  // never null
  std::shared_ptr<const WatermarkOverlay> watermark_;     // never null
};

}  // namespace zividadaz
