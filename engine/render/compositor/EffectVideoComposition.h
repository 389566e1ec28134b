#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/compositor/EffectFrameCompositor.h"
#include "engine/render/composition/ExportVideoComposition.h"
#include "engine/render/composition/MediaComposition.h"

namespace zividadaz {

// The video composition of an effect export: every output frame of the composition asset drawn
// by one shared `EffectFrameCompositor`, delivered by a `ParallelFramePass` per `start`. Immutable:
// passes may run one after another (one per transcode attempt) and share the compositor's caches.
class EffectVideoComposition final : public ExportVideoComposition {
 public:
  // `workers` render threads per pass (at least 1).
  EffectVideoComposition(MediaComposition asset, std::shared_ptr<const EffectFrameCompositor> compositor,
                         int workers);

  int renderWidth() const noexcept override { return compositor_->outputWidth(); }
  int renderHeight() const noexcept override { return compositor_->outputHeight(); }
  int framesPerSecond() const noexcept override { return compositor_->framesPerSecond(); }
  std::int64_t frameCount() const noexcept override { return compositor_->frameCount(); }

  // Opens the composition's movie for the decode thread and starts the pass. A movie that cannot
  // be opened or read fails with an `ExportSourceError` naming the screen recording.
  std::unique_ptr<ExportVideoFrameStream> start(const ExportFramePassOptions& options) const override;

  const MediaComposition& asset() const noexcept { return *asset_; }
  const EffectFrameCompositor& compositor() const noexcept { return *compositor_; }

 private:
  std::shared_ptr<const MediaComposition> asset_;  // shared with the readers of running passes
  std::shared_ptr<const EffectFrameCompositor> compositor_;
  int workers_;
};

}  // namespace zividadaz
