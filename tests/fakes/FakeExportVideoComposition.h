#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/composition/ExportVideoComposition.h"

namespace zividadaz::testing {

// A composition that renders without any source: picture k is YUV 4:2:0 with k drawn along its
// top edge as `readFrameIndex` reads it, over moving noise that costs an encoder real bits. It
// counts the passes started and can fail a pass at a chosen picture.
class FakeExportVideoComposition final : public ExportVideoComposition {
 public:
  FakeExportVideoComposition(int width, int height, int framesPerSecond, std::int64_t frameCount);

  int renderWidth() const noexcept override { return width_; }
  int renderHeight() const noexcept override { return height_; }
  int framesPerSecond() const noexcept override { return framesPerSecond_; }
  std::int64_t frameCount() const noexcept override { return frameCount_; }
  std::unique_ptr<ExportVideoFrameStream> start(const ExportFramePassOptions& options) const override;

  // From this picture on `next` throws (-1: never).
  void failAtFrame(std::int64_t index) { failAt_ = index; }
  int passesStarted() const noexcept { return passes_->load(); }

 private:
  int width_;
  int height_;
  int framesPerSecond_;
  std::int64_t frameCount_;
  std::int64_t failAt_ = -1;
  std::shared_ptr<std::atomic<int>> passes_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<const std::vector<std::uint8_t>> noise_;
};

}  // namespace zividadaz::testing
