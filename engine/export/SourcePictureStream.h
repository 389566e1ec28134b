#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <thread>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/render/composition/ExportVideoComposition.h"
#include "engine/render/composition/FFmpegCompositionFrameReader.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/support/threads/BoundedQueue.h"

namespace zividadaz {

// Whether a source shown at `sourceWidth` × `sourceHeight` needs the transcoder's own centre crop
// and scale to become a `targetWidth` × `targetHeight` picture: when a side is not above 0 (or
// not a number), when a side differs by more than one pixel, or when the aspects differ by more
// than 0.001.
bool requiresVideoComposition(double sourceWidth, double sourceHeight, double targetWidth, double targetHeight) noexcept;

// The part of a `width` × `height` picture with aspect `targetAspect`, centred, keeping the full
// height of a wider picture or the full width of a taller one; the whole picture when the
// aspects are equal or cannot be compared. In pixels, not rounded.
struct CropRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  friend bool operator==(const CropRect&, const CropRect&) = default;
};
CropRect centerCrop(double width, double height, double targetAspect) noexcept;

// Writes the centre crop of `source` with `targetAspect` scaled to fill `target` (one resample:
// area taps when shrinking), the crop's edges repeated rather than faded. Allocates only while
// `scratch` warms up.
void drawCenterCrop(graphics::ConstBgraView source, graphics::BgraView target, double targetAspect,
                    graphics::ResampleScratch& scratch);

// The transcoder's own pass over a source without a video composition: output picture k shows
// the composition's picture at k / framesPerSecond, centre-cropped and scaled to the output size
// (`scale`), or taken as it stands (top-left part, edges repeated when it is smaller), then
// converted to YUV 4:2:0 BT.709 limited range (tagged) with pts k. The odd side of an output size
// is padded to even.
//
// One thread ("exp-source") decodes, scales and converts ahead of the encoder through a bounded
// queue; `next` is called from one thread, `cancel` from any.
class SourcePictureStream final : public ExportVideoFrameStream {
 public:
  enum class Fit { centerCropAndScale, asItStands };

  // Opens the composition's first video track; throws an `FfmpegError` when it cannot.
  SourcePictureStream(MediaComposition composition, int width, int height, int framesPerSecond,
                      std::int64_t frameCount, Fit fit);
  ~SourcePictureStream() override;

  media::FramePtr next() override;
  void cancel() noexcept override;

  // Pictures a pass over `durationSeconds` delivers at `framesPerSecond`: every k with
  // k / framesPerSecond before the end (none for a duration that is 0 or not a number).
  static std::int64_t frameCountFor(double durationSeconds, int framesPerSecond) noexcept;

 private:
  void run(std::stop_token stop);

  MediaComposition composition_;
  int width_;
  int height_;
  int framesPerSecond_;
  std::int64_t frameCount_;
  Fit fit_;
  std::unique_ptr<FFmpegCompositionFrameReader> reader_;  // used by the worker only
  BoundedQueue<media::FramePtr> pictures_;
  std::exception_ptr failure_;  // written by the worker before it closes the queue
  std::jthread worker_;
};

}  // namespace zividadaz
