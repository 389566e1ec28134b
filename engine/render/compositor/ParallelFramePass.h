#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "engine/graphics/BgraView.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/VideoFrame.h"
#include "engine/render/composition/CompositionFrameReading.h"
#include "engine/render/composition/ExportVideoComposition.h"
#include "engine/support/threads/BoundedQueue.h"

namespace zividadaz {

// One pass over an export's output frames, rendered in parallel and delivered in order:
//
//   `exp-decode` thread → work queue (2 frames) → W `exp-render-N` workers → reorder buffer (W + 2) → `next`
//
// The decode thread reads the composition's picture of every output time k / F in order (and,
// through `Job::readAhead`, whatever else the renderer will ask its sampler for). Each
// worker renders whole frames (any k) into its own BGRA picture and converts it to the encoder's
// pixel format, so the encoder thread only encodes. Frames have even sides in every format (an
// odd side repeats its last column or row), the size encoders are opened with.
//
// The pictures in flight are bounded whatever the machine's load: every worker holds its own
// output picture and scratch and draws from a source and the pictures read ahead for it, so the
// workers that may ever run are as many as `kPictureBudget` holds at `Job::picturesPerWorker`
// output-sized pictures each (at least 1, at most `Job::workers`), and a worker more than (started
// workers + 2) frames ahead of the consumer waits (room for each worker's frame while one slow
// frame holds up the order, and the next ones the encoder will ask for); the decode thread leads
// by `kDecodeLead` frames. Within that bound the start rule keeps workers the encoder does not
// need from costing memory: the pass starts with `kFirstWorkers` and starts another when the
// consumer, past its first second of frames (an encoder's look-ahead swallows those at once),
// spent more than a quarter of the time of `kWindowFrames` frames waiting for them. A busy
// machine makes the consumer wait more, so it starts more workers, but never more than the
// budget holds. Decoding a picture takes a fraction of drawing one, so a lead of 2 keeps every
// worker fed. One stop source ends every wait; the first error of any thread stops the pass and
// is rethrown by `next`. The destructor cancels and joins every thread.
class ParallelFramePass final : public ExportVideoFrameStream {
 public:
  // Draws output frame `index` from the composition's picture `source` into `frame` (output size).
  using RenderFrame = std::function<void(std::int64_t index, const media::VideoFrame& source, graphics::BgraView frame)>;
  // Whatever a frame's read-ahead keeps alive for the worker that draws it.
  using Holds = std::vector<std::shared_ptr<const void>>;

  // Pictures the decode thread may have read before a worker takes them.
  static constexpr std::size_t kDecodeLead = 2;
  // Frames a reorder buffer holds beyond one per started worker.
  static constexpr std::size_t kReorderSlack = 2;
  // Workers started with the pass, and the frames over which the consumer's waiting is measured.
  static constexpr int kFirstWorkers = 2;
  static constexpr int kWindowFrames = 12;
  // Output-sized pictures the workers may hold together: at 1080p (8 MB each) this leaves an
  // export's peak below ffmpeg's for the same job, and both grow with the picture.
  static constexpr int kPictureBudget = 24;

  struct Job {
    int width = 0;  // output size
    int height = 0;
    int framesPerSecond = 1;  // F
    std::int64_t frameCount = 0;
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    int workers = 1;  // W, at least 1: the most that may run
    // Output-sized pictures one running worker holds: its own picture and scratch, the frame's
    // source and what was read ahead for it. At least 1.
    int picturesPerWorker = 2;
    // Opened by the caller, so a source that cannot be opened fails `start`; read on `decode`.
    std::unique_ptr<CompositionFrameReading> reader;
    // Called once on each worker thread; the renderer it returns keeps that worker's scratch.
    std::function<RenderFrame()> makeRenderer;
    // Called on `decode` after it read frame k's picture and before it hands the frame on, with
    // the same reader: the renderer's chance to read other pictures frame k will need (motion
    // blur samples) from the decoder that is there anyway. What it puts into `held` (empty when
    // called) travels with frame k and is let go once a worker has drawn it, so the pictures read
    // ahead stay in memory exactly as long as they are needed. None: nothing to read ahead.
    std::function<void(std::int64_t index, CompositionFrameReading& reader, Holds& held)> readAhead;
  };

  // Starts the threads. Throws `std::invalid_argument` for a size below 1 or a pixel format
  // swscale cannot write.
  explicit ParallelFramePass(Job job);
  ParallelFramePass(const ParallelFramePass&) = delete;
  ParallelFramePass& operator=(const ParallelFramePass&) = delete;
  ~ParallelFramePass() override;

  media::FramePtr next() override;
  void cancel() noexcept override;

  // The workers of a machine with `processors` logical processors: one fewer, at least 1.
  static int workersFor(std::int64_t processors) noexcept;
  // The most workers `job` may run: W, or fewer when their pictures would not fit
  // `kPictureBudget`; at least 1.
  static int mostWorkers(const Job& job) noexcept;

  class PlanePools;

 private:
  struct Work {
    std::int64_t index = 0;
    media::VideoFrame source;
    Holds held;
  };

  void startWorker();
  // Whether the consumer, which asked for the frame it got at `asked`, waits for the workers
  // enough that another should start. Consumer thread only.
  bool consumerStarved(std::chrono::steady_clock::time_point asked);
  void decode(std::stop_token stop);
  void work(int number, std::stop_token stop);
  // Waits until frame `index` fits the reorder buffer, then stores it. False when stopped.
  bool deliver(std::int64_t index, media::FramePtr frame, std::stop_token stop);
  void fail(std::exception_ptr error) noexcept;

  Job job_;
  int mostWorkers_;
  std::size_t reorderCapacity_;
  std::stop_source stop_;
  BoundedQueue<Work> work_;
  std::unique_ptr<PlanePools> pools_;  // the frames every worker converts into; set once

  std::mutex mutex_;  // guards everything below
  std::condition_variable_any changed_;
  std::vector<media::FramePtr> reorder_;  // slot k % capacity holds frame k
  std::int64_t nextIndex_ = 0;            // the frame `next` hands out next
  int startedWorkers_ = 0;  // written by the consumer's thread only

  // The consumer's waiting in the current window; its thread only.
  std::chrono::steady_clock::time_point windowStart_;
  std::chrono::steady_clock::duration waited_{};
  int windowFrames_ = 0;
  std::exception_ptr error_;

  // Last: joined before the state above goes. Grown only by the constructor and `next` (the
  // consumer's thread), never past its reserved size.
  std::vector<std::jthread> threads_;
};

}  // namespace zividadaz
