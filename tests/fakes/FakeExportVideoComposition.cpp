#include "tests/fakes/FakeExportVideoComposition.h"

#include <atomic>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/media/Yuv420Converter.h"
#include "tests/support/TestClip.h"

namespace zividadaz::testing {
namespace {

class FakeStream final : public ExportVideoFrameStream {
 public:
  FakeStream(const FakeExportVideoComposition& composition, std::int64_t failAt,
             std::shared_ptr<const std::vector<std::uint8_t>> noise)
      : width_(composition.renderWidth()),
        height_(composition.renderHeight()),
        fps_(composition.framesPerSecond()),
        count_(composition.frameCount()),
        failAt_(failAt),
        noise_(std::move(noise)) {}

  media::FramePtr next() override {
    if (cancelled_.load() || next_ >= count_) return nullptr;
    if (failAt_ >= 0 && next_ >= failAt_) throw std::runtime_error("The picture could not be drawn.");
    media::FramePtr frame = media::allocateFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width_;
    frame->height = height_;
    media::checkFfmpeg(av_frame_get_buffer(frame.get(), 64), "picture");
    draw(*frame, next_);
    media::tagBt709LimitedRange(*frame);
    frame->pts = next_;
    frame->time_base = AVRational{1, fps_};
    ++next_;
    return frame;
  }

  void cancel() noexcept override { cancelled_ = true; }

 private:
  void draw(AVFrame& frame, std::int64_t index) const {
    const std::vector<std::uint8_t>& noise = *noise_;
    // The noise moves by a prime step per picture, so no picture repeats the one before.
    const std::size_t shift = static_cast<std::size_t>(index) * 7919;
    for (int plane = 0; plane < 3; ++plane) {
      const int w = plane == 0 ? width_ : width_ / 2;
      const int h = plane == 0 ? height_ : height_ / 2;
      for (int y = 0; y < h; ++y) {
        std::uint8_t* row = frame.data[plane] + static_cast<std::ptrdiff_t>(y) * frame.linesize[plane];
        const std::size_t start = (shift + static_cast<std::size_t>(y) * 4099 + plane * 65537) % (noise.size() - w);
        std::memcpy(row, noise.data() + start, static_cast<std::size_t>(w));
      }
    }
    drawFrameIndex(frame, static_cast<int>(index));
  }

  int width_;
  int height_;
  int fps_;
  std::int64_t count_;
  std::int64_t failAt_;
  std::shared_ptr<const std::vector<std::uint8_t>> noise_;
  std::int64_t next_ = 0;
  std::atomic<bool> cancelled_{false};
};

}  // namespace

FakeExportVideoComposition::FakeExportVideoComposition(int width, int height, int framesPerSecond,
                                                       std::int64_t frameCount)
    : width_(width), height_(height), framesPerSecond_(framesPerSecond), frameCount_(frameCount) {
  auto noise = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width) * 2 + (1 << 20));
  std::mt19937 random(7);
  // Gentle grain over a slow ramp: busy enough to need bits, calm enough for a rate to be met.
  for (std::size_t i = 0; i < noise->size(); ++i) {
    (*noise)[i] = static_cast<std::uint8_t>(60 + (i / 64) % 100 + random() % 12);
  }
  noise_ = std::move(noise);
}

std::unique_ptr<ExportVideoFrameStream> FakeExportVideoComposition::start(const ExportFramePassOptions&) const {
  ++*passes_;
  return std::make_unique<FakeStream>(*this, failAt_, noise_);
}

}  // namespace zividadaz::testing
