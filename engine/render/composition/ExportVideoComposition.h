#pragma once

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "engine/media/FfmpegHandles.h"
#include "engine/render/composition/MediaComposition.h"

namespace zividadaz {

// What a pass over an export's pictures is asked to deliver.
struct ExportFramePassOptions {
  // The encoder's pixel format: AV_PIX_FMT_YUV420P (BT.709 limited range, tagged) for H.264 and
  // HEVC; the baked intermediate asks for its own. The pass converts on its render threads, so
  // the encoder thread only encodes.
  AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
};

// A running pass over an export's output pictures. It owns its threads (decoding, rendering);
// destroying it cancels and joins them, so a pass never outlives its caller.
//
// `next` is called from one thread; `cancel` from any.
class ExportVideoFrameStream {
 public:
  virtual ~ExportVideoFrameStream() = default;

  // The next picture in presentation order: the composition's render size with an odd side
  // padded to even (its last column or row repeated), whatever the pass's pixel format, since
  // encoders are opened at even sides; in the pass's pixel format, with `pts` = its frame index k (presentation time k / framesPerSecond). Null once
  // every picture has been delivered or after `cancel`. Blocks until the picture is ready; throws
  // the error that stopped the pass (an `ExportError`, or an `FfmpegError` of a failing step).
  virtual media::FramePtr next() = 0;

  // Stops the pass as soon as possible; a blocked `next` returns null.
  virtual void cancel() noexcept = 0;
};

// The per-frame effect pipeline whose pictures an export writes: the effect renderer builds it
// from its render plan, and the transcoder pulls the pictures of one pass per attempt, in order,
// while it encodes and interleaves the sound. A composition is a plan, not a running job: it opens
// nothing until `start`, and any number of passes may run one after another.
struct ExportVideoComposition {
  virtual ~ExportVideoComposition() = default;

  virtual int renderWidth() const noexcept = 0;
  virtual int renderHeight() const noexcept = 0;
  // The output frame rate F (frame duration 1/F), at least 1.
  virtual int framesPerSecond() const noexcept = 0;
  // How many pictures a pass delivers: the edited duration at F frames per second.
  virtual std::int64_t frameCount() const noexcept = 0;

  // Opens the sources and starts a pass. Throws when a source cannot be opened.
  virtual std::unique_ptr<ExportVideoFrameStream> start(const ExportFramePassOptions& options) const = 0;
};

// The source an export reads instead of a plain file: the recording as edited (trimmed and
// retimed segments). Its sound reaches the transcoder through the request's audio mix, and its
// pictures through the video composition when the request has one.
struct ExportSourceAsset {
  MediaComposition composition;
};

}  // namespace zividadaz
