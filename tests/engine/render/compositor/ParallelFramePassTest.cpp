// The frame-parallel pass: frames rendered on several workers arrive in order, a cancel ends it
// at once, and the first error of any thread reaches the consumer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

#include "engine/media/PictureMemory.h"
#include "engine/render/compositor/ParallelFramePass.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace parallel_frame_pass_test {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 128;  // the index blocks of `readFrameIndex` fit
constexpr int kHeight = 16;

// Hands out a 2×2 picture for every time; throws at `failAt` (seconds) when given.
class ScriptedReader final : public CompositionFrameReading {
 public:
  explicit ScriptedReader(double failAt = -1) : failAt_(failAt) {}

  Frame frameAt(double seconds) override {
    if (failAt_ >= 0 && seconds >= failAt_) throw std::runtime_error("decoding broke");
    return {testing::uniformFrame(2, 2, 0xFF000000u), seconds};
  }

 private:
  double failAt_;
};

// Draws frame k's index in 8×8 blocks along the top edge, as the test clips do; later frames of
// every third index take longer, so workers finish out of order.
ParallelFramePass::RenderFrame indexPainter(std::chrono::milliseconds slowFrame = std::chrono::milliseconds(3),
                                            std::int64_t failAt = -1) {
  return [slowFrame, failAt](std::int64_t index, const media::VideoFrame&, graphics::BgraView frame) {
    if (index == failAt) throw std::runtime_error("rendering broke");
    if (index % 3 == 0) std::this_thread::sleep_for(slowFrame);
    for (int y = 0; y < frame.height; ++y) std::memset(frame.row(y), 0, static_cast<std::size_t>(frame.width) * 4);
    for (int bit = 0; bit < 16; ++bit) {
      if (((index >> bit) & 1) == 0) continue;
      for (int y = 0; y < 8; ++y) std::memset(frame.row(y) + bit * 8 * 4, 0xFF, 8 * 4);
    }
  };
}

ParallelFramePass::Job jobOf(std::int64_t frames, int workers, ParallelFramePass::RenderFrame render,
                             double failReadingAt = -1) {
  ParallelFramePass::Job job;
  job.width = kWidth;
  job.height = kHeight;
  job.framesPerSecond = 30;
  job.frameCount = frames;
  job.workers = workers;
  job.reader = std::make_unique<ScriptedReader>(failReadingAt);
  job.makeRenderer = [render] { return render; };
  return job;
}

TEST(ParallelFramePassTest, FramesArriveInOrderWithTheirIndexAsPresentationTime) {
  for (const int workers : {1, 3, 7}) {
    SCOPED_TRACE(workers);
    ParallelFramePass pass(jobOf(60, workers, indexPainter()));
    std::int64_t expected = 0;
    while (media::FramePtr frame = pass.next()) {
      ASSERT_EQ(frame->pts, expected);
      EXPECT_EQ(frame->format, AV_PIX_FMT_YUV420P);
      EXPECT_EQ(frame->width, kWidth);
      EXPECT_EQ(frame->colorspace, AVCOL_SPC_BT709);
      EXPECT_EQ(frame->color_range, AVCOL_RANGE_MPEG);
      EXPECT_EQ(testing::readFrameIndex(frame->data[0], frame->linesize[0], frame->width), expected);
      ++expected;
    }
    EXPECT_EQ(expected, 60);
    EXPECT_EQ(pass.next(), nullptr);
  }
}

TEST(ParallelFramePassTest, ReadAheadSeesEveryFrameInOrderWithThePassReaderBeforeAWorkerDrawsIt) {
  std::vector<std::int64_t> seen;  // written by `decode` only, read once the pass has ended
  bool samePassReader = true;
  std::atomic<std::int64_t> readThrough{-1};
  std::atomic<int> drawnTooEarly{0};
  // What each frame's read-ahead held: alive while a worker draws that frame, let go afterwards.
  std::vector<std::weak_ptr<const std::int64_t>> holds(40);
  std::atomic<int> releasedBeforeDrawn{0};
  ParallelFramePass::Job job = jobOf(40, 3, indexPainter());
  const CompositionFrameReading* passReader = job.reader.get();
  job.readAhead = [&](std::int64_t index, CompositionFrameReading& reader, ParallelFramePass::Holds& held) {
    seen.push_back(index);
    samePassReader = samePassReader && &reader == passReader;
    EXPECT_TRUE(held.empty());
    auto hold = std::make_shared<const std::int64_t>(index);
    holds[static_cast<std::size_t>(index)] = hold;
    held.push_back(std::move(hold));
    readThrough = index;
  };
  job.makeRenderer = [&] {
    return [&, paint = indexPainter()](std::int64_t index, const media::VideoFrame& source, graphics::BgraView frame) {
      if (readThrough.load() < index) ++drawnTooEarly;
      // `holds` is written before the frame is queued, and that slot never again.
      if (holds[static_cast<std::size_t>(index)].expired()) ++releasedBeforeDrawn;
      paint(index, source, frame);
    };
  };
  {
    ParallelFramePass pass(std::move(job));
    for (std::int64_t k = 0; k < 40; ++k) {
      const media::FramePtr frame = pass.next();
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->pts, k);
    }
    EXPECT_EQ(pass.next(), nullptr);
  }
  std::vector<std::int64_t> expected(40);
  for (std::int64_t k = 0; k < 40; ++k) expected[static_cast<std::size_t>(k)] = k;
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(samePassReader);
  EXPECT_EQ(drawnTooEarly.load(), 0);
  EXPECT_EQ(releasedBeforeDrawn.load(), 0);
  for (const auto& hold : holds) EXPECT_TRUE(hold.expired());
}

TEST(ParallelFramePassTest, AnotherPixelFormatIsConvertedOnTheWorkers) {
  ParallelFramePass::Job job = jobOf(4, 2, indexPainter());
  job.pixelFormat = AV_PIX_FMT_YUV422P10LE;
  ParallelFramePass pass(std::move(job));
  int frames = 0;
  while (media::FramePtr frame = pass.next()) {
    EXPECT_EQ(frame->format, AV_PIX_FMT_YUV422P10LE);
    EXPECT_EQ(frame->color_primaries, AVCOL_PRI_BT709);
    // Black is 64 in 10-bit limited range.
    EXPECT_EQ(reinterpret_cast<const std::uint16_t*>(frame->data[0] + 12 * frame->linesize[0])[kWidth - 1], 64);
    ++frames;
  }
  EXPECT_EQ(frames, 4);
}

TEST(ParallelFramePassTest, AnOddSideIsPaddedToEvenInEveryFormatWithTheLastColumnAndRowRepeated) {
  // Each drawn pixel differs from its neighbours, so a padding that is not a copy of the last
  // column or row (left unwritten, or read from past the picture) shows.
  const auto gradient = [](std::int64_t, const media::VideoFrame&, graphics::BgraView frame) {
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const auto grey = static_cast<std::uint8_t>((x * 3 + y * 11) % 256);
        std::uint8_t* pixel = frame.row(y) + 4 * x;
        pixel[0] = grey;
        pixel[1] = grey;
        pixel[2] = grey;
        pixel[3] = 0xFF;
      }
    }
  };
  for (const AVPixelFormat format : {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV422P10LE}) {
    SCOPED_TRACE(format);
    ParallelFramePass::Job job = jobOf(2, 2, gradient);
    job.width = 129;
    job.height = 17;
    job.pixelFormat = format;
    ParallelFramePass pass(std::move(job));
    while (media::FramePtr frame = pass.next()) {
      ASSERT_EQ(frame->width, 130);
      ASSERT_EQ(frame->height, 18);
      const int bytes = format == AV_PIX_FMT_YUV420P ? 1 : 2;
      const auto luma = [&](int x, int y) {
        const std::uint8_t* sample = frame->data[0] + y * frame->linesize[0] + x * bytes;
        return bytes == 1 ? sample[0] : sample[0] | (sample[1] << 8);
      };
      for (int y = 0; y < 17; ++y) EXPECT_EQ(luma(129, y), luma(128, y)) << "row " << y;
      for (int x = 0; x < 130; ++x) EXPECT_EQ(luma(x, 17), luma(x, 16)) << "column " << x;
      // The drawn picture itself is kept: its last column and row are not copies of the ones before.
      EXPECT_NE(luma(128, 5), luma(127, 5));
      EXPECT_NE(luma(5, 16), luma(5, 15));
      if (format == AV_PIX_FMT_YUV422P10LE) {
        // 4:2:2 keeps every row of chroma: the padded row repeats the last one there too.
        for (int plane = 1; plane < 3; ++plane) {
          EXPECT_EQ(std::memcmp(frame->data[plane] + 17 * frame->linesize[plane],
                                frame->data[plane] + 16 * frame->linesize[plane], 65 * 2),
                    0);
        }
      }
    }
  }
}

TEST(ParallelFramePassTest, NoFramesEndsAtOnce) {
  ParallelFramePass pass(jobOf(0, 3, indexPainter()));
  EXPECT_EQ(pass.next(), nullptr);
}

TEST(ParallelFramePassTest, CancelWakesABlockedConsumerAndEveryThreadIsJoinedWithinASecond) {
  auto pass = std::make_unique<ParallelFramePass>(jobOf(100000, 3, indexPainter(std::chrono::milliseconds(150))));
  ASSERT_NE(pass->next(), nullptr);
  std::jthread canceller([&pass] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pass->cancel();
  });
  const Clock::time_point start = Clock::now();
  // Frame 3 takes 150 ms: the consumer is still waiting when the cancel comes.
  media::FramePtr frame;
  while ((frame = pass->next()) != nullptr) {
  }
  canceller.join();
  pass.reset();  // joins decode and workers
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
}

TEST(ParallelFramePassTest, TheFirstErrorOfADecodeOrARenderReachesTheConsumer) {
  struct Case {
    const char* name;
    double failReadingAt;
    std::int64_t failRenderingAt;
    const char* message;
  };
  for (const Case& c : {Case{"decode", 10.0 / 30, -1, "decoding broke"}, Case{"render", -1, 10, "rendering broke"}}) {
    SCOPED_TRACE(c.name);
    ParallelFramePass pass(
        jobOf(1000, 3, indexPainter(std::chrono::milliseconds(1), c.failRenderingAt), c.failReadingAt));
    std::int64_t delivered = 0;
    try {
      while (media::FramePtr frame = pass.next()) {
        EXPECT_LT(frame->pts, 10);
        ++delivered;
      }
      ADD_FAILURE() << "the pass ended without its error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_LE(delivered, 10);
  }
}

TEST(ParallelFramePassTest, WorkersStartWhileTheConsumerWaitsForThemUpToTheMost) {
  struct Case {
    const char* name;
    int workers;
    std::int64_t frames;
    int started;
  };
  // Rendering slower than the consumer takes frames: past the first second (30 frames) the
  // consumer does little but wait, so workers start until all 4 run. A pass too short to be past
  // its first second keeps the first two; a pass allowed only one keeps that.
  for (const Case& c : {Case{"starved", 4, 180, 4}, Case{"short", 4, 30, 2}, Case{"one allowed", 1, 60, 1}}) {
    SCOPED_TRACE(c.name);
    std::atomic<int> renderers{0};
    ParallelFramePass::Job job = jobOf(c.frames, c.workers, {});
    job.makeRenderer = [&renderers] {
      ++renderers;
      return ParallelFramePass::RenderFrame([](std::int64_t, const media::VideoFrame&, graphics::BgraView) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
      });
    };
    ParallelFramePass pass(std::move(job));
    std::int64_t delivered = 0;
    while (media::FramePtr frame = pass.next()) {
      EXPECT_EQ(frame->pts, delivered);
      ++delivered;
    }
    EXPECT_EQ(delivered, c.frames);
    EXPECT_EQ(renderers.load(), c.started);
  }
}

TEST(ParallelFramePassTest, AStarvedConsumerStartsNoMoreWorkersThanThePicturesInFlightAllow) {
  // Each worker holding pictures of a quarter of the budget: however long the consumer waits
  // (here always, as on a machine busy with other work), four workers at most ever run.
  std::atomic<int> renderers{0};
  ParallelFramePass::Job job = jobOf(180, 8, {});
  job.picturesPerWorker = ParallelFramePass::kPictureBudget / 4;
  EXPECT_EQ(ParallelFramePass::mostWorkers(job), 4);
  job.makeRenderer = [&renderers] {
    ++renderers;
    return ParallelFramePass::RenderFrame([](std::int64_t, const media::VideoFrame&, graphics::BgraView) {
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    });
  };
  ParallelFramePass pass(std::move(job));
  std::int64_t delivered = 0;
  while (media::FramePtr frame = pass.next()) ++delivered;
  EXPECT_EQ(delivered, 180);
  EXPECT_EQ(renderers.load(), 4);

  // Workers that hold few pictures run as many as allowed; ones that hold more than the whole
  // budget still get one.
  ParallelFramePass::Job sized;
  sized.workers = 7;
  struct Case {
    int pictures;
    int most;
  };
  for (const Case c : {Case{1, 7}, Case{3, 7}, Case{8, 3}, Case{12, 2}, Case{40, 1}, Case{0, 7}}) {
    sized.picturesPerWorker = c.pictures;
    EXPECT_EQ(ParallelFramePass::mostWorkers(sized), c.most) << c.pictures;
  }
}

TEST(ParallelFramePassTest, PassesInAPictureMemoryScopeLeaveNoneOfTheirPicturesResident) {
  // An earlier job freed a picture-sized block, as every export before this one did: the
  // allocator would carve later blocks of that size from the arena of whichever thread asks.
  {
    const std::unique_ptr<char[]> earlier(new char[12 << 20]);
    std::memset(earlier.get(), 1, 12 << 20);
    EXPECT_EQ(earlier[(12 << 20) - 1], 1);
  }
  const long before = testing::residentKilobytes();
  ASSERT_GT(before, 0);
  {
    const media::PictureMemoryScope pictureMemory;
    // Two 1080p exports one after the other, each past its first second with a starved consumer,
    // so several workers draw pictures of their own (about 8 MB each, and the encoder's planes).
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      std::atomic<int> renderers{0};
      ParallelFramePass::Job job = jobOf(120, 6, {});
      job.width = 1920;
      job.height = 1080;
      job.picturesPerWorker = 1;
      job.makeRenderer = [&renderers] {
        ++renderers;
        // Scratch of its own, as the export's renderers keep.
        auto scratch = std::make_shared<std::vector<std::uint8_t>>(4096);
        return ParallelFramePass::RenderFrame(
            [scratch](std::int64_t, const media::VideoFrame&, graphics::BgraView frame) {
              for (int y = 0; y < frame.height; ++y) {
                std::memset(frame.row(y), scratch->front(), static_cast<std::size_t>(frame.width) * 4);
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(4));
            });
      };
      ParallelFramePass framePass(std::move(job));
      std::int64_t delivered = 0;
      while (media::FramePtr frame = framePass.next()) ++delivered;
      EXPECT_EQ(delivered, 120);
      EXPECT_GE(renderers.load(), 4);
    }
  }
  // Each worker's picture alone is 8 MB: what may stay is the threads' bookkeeping, not a picture.
  const long after = testing::residentKilobytes();
  EXPECT_LT(after - before, 8 * 1024) << "resident " << before << " kB before the passes, " << after << " after";
}

TEST(ParallelFramePassTest, WorkersAreOneFewerThanTheProcessors) {
  struct Case {
    std::int64_t processors;
    int workers;
  };
  for (const Case c : {Case{8, 7}, Case{2, 1}, Case{1, 1}, Case{0, 1}}) {
    EXPECT_EQ(ParallelFramePass::workersFor(c.processors), c.workers) << c.processors;
  }
}

}  // namespace parallel_frame_pass_test
}  // namespace zividadaz
