#include "engine/render/compositor/EffectVideoComposition.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/composition/ExportSourceError.h"
#include "engine/render/composition/FFmpegCompositionFrameReader.h"
#include "engine/render/compositor/ParallelFramePass.h"

namespace zividadaz {
namespace {

// Output-sized pictures a worker holds while it draws: its own picture, the frame's source and
// the resampler's or the kept framed picture.
constexpr int kPicturesPerWorker = 3;
// With motion blur also the blur's layer and its 16-bit sums (three pictures' worth) and the
// samples read ahead for the frame (at 60 frames a second over a 30 fps recording, about two).
constexpr int kPicturesPerBlurringWorker = kPicturesPerWorker + 3 + 2;

}  // namespace

EffectVideoComposition::EffectVideoComposition(MediaComposition asset,
                                               std::shared_ptr<const EffectFrameCompositor> compositor, int workers)
    : asset_(std::make_shared<const MediaComposition>(std::move(asset))),
      compositor_(std::move(compositor)),
      workers_(std::max(workers, 1)) {}

std::unique_ptr<ExportVideoFrameStream> EffectVideoComposition::start(const ExportFramePassOptions& options) const {
  ParallelFramePass::Job job;
  job.width = renderWidth();
  job.height = renderHeight();
  job.framesPerSecond = framesPerSecond();
  job.frameCount = frameCount();
  job.pixelFormat = options.pixelFormat;
  job.workers = workers_;
  job.picturesPerWorker = compositor_->blurs() ? kPicturesPerBlurringWorker : kPicturesPerWorker;
  const std::filesystem::path& recording = asset_->source.file;
  job.reader = std::make_unique<SourceNamingFrameReader>(
      ExportSource::screenRecording, recording,
      readingSource(ExportSource::screenRecording, recording, [&] { return openCompositionFrameReader(asset_); }));
  job.makeRenderer = [compositor = compositor_, alone = workers_ == 1]() -> ParallelFramePass::RenderFrame {
    auto scratch = std::make_shared<EffectFrameCompositor::Scratch>();
    // A lone worker draws the frames in order, so one that repeats its predecessor's picture
    // (the camera at rest over a source slower than the output) is a copy. Several workers
    // seldom draw neighbours, and each would copy every picture to keep it.
    if (alone) scratch->keepFramedPictures();
    return [compositor, scratch](std::int64_t index, const media::VideoFrame& source, graphics::BgraView frame) {
      compositor->render(index, source, frame, *scratch);
    };
  };
  if (compositor_->blurs() || compositor_->inputs().cameraComposite) {
    // Blur samples and camera pictures are decoded on the decode thread, once for all workers.
    job.readAhead = [compositor = compositor_, times = std::vector<double>()](
                        std::int64_t index, CompositionFrameReading& reader, ParallelFramePass::Holds& held) mutable {
      compositor->readAhead(index, reader, times, &held);
    };
  }
  return std::make_unique<ParallelFramePass>(std::move(job));
}

}  // namespace zividadaz
