#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/media/FramePool.h"
#include "engine/media/VideoFrame.h"
#include "engine/render/composition/CompositionFrameReading.h"
#include "engine/render/compositor/EffectFrameCompositor.h"
#include "engine/render/compositor/PreviewFrameMailbox.h"
#include "engine/support/threads/BoundedQueue.h"

namespace zividadaz::render {

// Draws the editor's preview with the export's compositor at the playhead and posts each picture to
// a `PreviewFrameMailbox`:
//
//   `pv-decode` → jobs (W) → W `pv-render-N` workers → finished frames → `pv-present` → mailbox
//
// Paused, `show(t)` draws the exact frame at t. Scrubs that come faster than frames are drawn
// never queue up: the decode thread reads only the newest request, and no picture is posted after
// a newer one. Playing, the decode thread keeps the frames at k / fps
// ahead of the playhead coming, the workers draw them in parallel and `present` posts each when the
// playback clock reaches its time (one that is already a frame late is dropped and counted). A new
// compositor (an edit) replaces the old one in place: paused, the shown frame is drawn again from
// the picture already decoded; playing, later frames use it, the frames read ahead that were drawn
// with the old one go back to the workers to be drawn again from their decoded pictures, earliest
// first and ahead of the frames queued before the edit (the one waiting for its time too), and the
// frame on screen is drawn again and posted at once by `present`, even while the next frame is
// still being read or drawn, so the edit shows at once and playback never stops. Playback that
// has fallen behind (a frame ready only a whole frame after its time) catches up: the frames not
// read yet whose time the clock has passed, and a few after the one at the clock (`catchUpTo`),
// are skipped, counted as dropped, instead of each being read, drawn and dropped in turn; a worker
// that takes a frame already a whole frame late does not draw it.
//
// Public methods are called from one owning thread (the editor's model), never blocking on a
// frame. The destructor stops and joins every thread; nothing is posted after it returned.
class PreviewRenderer {
 public:
  // Where playback is, in seconds of the recording; called on the `present` thread.
  using Clock = std::function<double()>;
  // Makes the `decode` thread's reader of the recording; called once, on that thread.
  using ReaderFactory = std::function<std::unique_ptr<CompositionFrameReading>()>;

  struct Options {
    std::shared_ptr<PreviewFrameMailbox> mailbox;
    // Where the uncomposited picture of the recording behind each posted frame goes, just before
    // the frame (for the crop editor); none: nowhere.
    std::shared_ptr<PreviewFrameMailbox> sourceMailbox;
    // None: every frame is composited over a clear picture of the clear-source size. Its reader
    // reads the recording the compositors' blur samplers read: it also fills their caches.
    ReaderFactory makeReader;
    int clearSourceWidth = 1920;
    int clearSourceHeight = 1080;
    double framesPerSecond = 30;
    int workers = 1;  // W, at least 1
  };

  // One playback frame's way through the threads: when it was read, drawn and taken by `present`,
  // in milliseconds since `play`, and where the playback clock then was. A frame passed over is
  // neither read nor drawn (-1).
  struct FrameTrace {
    enum class Outcome { posted, late, skipped };
    std::int64_t index = 0;
    double readMilliseconds = -1;
    double drawnMilliseconds = -1;
    double presentedMilliseconds = -1;
    double clockSeconds = 0;  // when `present` took it; its own time is index / fps
    Outcome outcome = Outcome::posted;
  };

  // What playback has cost so far; times of the most recent frames and edits only.
  struct Statistics {
    std::int64_t posted = 0;
    std::int64_t dropped = 0;  // frames whose time had passed by a whole frame when they were ready
    std::deque<double> renderMilliseconds;  // drawing one frame
    std::deque<double> editMilliseconds;   // from `setCompositor` to the first frame drawn with it
    std::deque<FrameTrace> frames;         // of playback, in the order `present` took them
  };
  // How many of the recent times `Statistics` keeps.
  static constexpr std::size_t kStatisticsWindow = 4096;
  // How far ahead of the playback clock frames are read and drawn, at least: a busy machine can
  // keep any of the threads from running for tens of milliseconds, and a frame that misses its
  // time is dropped.
  static constexpr double kReadAheadSeconds = 0.4;
  // How far ahead of the clock playback that has fallen far behind starts again, at most: time
  // for the frames there to be read and drawn before the clock reaches them.
  static constexpr double kCatchUpSeconds = 0.2;
  // How long a still stands, paused, before the frames playback from it starts with are read
  // (as many as are read ahead while playing): playback then starts with them ready instead of
  // waiting for a decoder just starting. Scrubs that come faster read nothing more.
  static constexpr double kPrefetchAfterSeconds = 0.25;

  // The render workers for a machine of `processors`: one fewer, at least 1 and at most
  // `kMostWorkers`. A preview frame takes a few milliseconds to draw, so one worker keeps up with
  // the frame rate and a second absorbs an edit's redraws; more only contend with `present` and
  // `decode` (an edit's redraws all at once, on a busy machine) and hold more memory.
  static constexpr int kMostWorkers = 2;
  static int workersFor(std::int64_t processors) noexcept;

  explicit PreviewRenderer(Options options);
  PreviewRenderer(const PreviewRenderer&) = delete;
  PreviewRenderer& operator=(const PreviewRenderer&) = delete;
  ~PreviewRenderer();

  // Draws with `compositor` from now on and redraws what is shown. Null draws nothing. `asked` is
  // when the edit it shows was made (for `Statistics::editMilliseconds`); none: now.
  void setCompositor(std::shared_ptr<const EffectFrameCompositor> compositor,
                     std::optional<std::chrono::steady_clock::time_point> asked = std::nullopt);
  // Stops playing and draws the exact frame at `seconds`; asking again for the time already shown
  // does nothing.
  void show(double seconds);
  // Plays the frames at k / fps from `fromSeconds` (not earlier) up to `endSeconds`, each posted
  // when `clock` reaches its time.
  void play(double fromSeconds, double endSeconds, Clock clock);
  // Stops playing; the frame last posted stays.
  void pause();

  Statistics statistics() const;

 private:
  struct Job {
    std::uint64_t epoch = 0;
    double seconds = 0;
    std::int64_t index = -1;  // the playback frame; -1 for a still
    media::VideoFrame source;
    bool warmUp = false;  // a still drawn only to warm a painter up: never posted nor timed
    std::chrono::steady_clock::time_point read{};  // playback frames: when `source` was read
  };
  struct Drawn {
    Job job;
    media::VideoFrame picture;
    std::uint64_t generation = 0;  // of the compositor it was drawn with
    // A playback frame passed over to catch up (never read nor drawn), or one a worker found a
    // whole frame late already (not drawn).
    bool skipped = false;
    std::chrono::steady_clock::time_point drawn{};
  };
  // A worker's (or `present`'s) own drawing state.
  struct Painter {
    EffectFrameCompositor::Scratch scratch;
    std::optional<media::FramePool> pool;
  };

  void decode(std::stop_token stop);
  void work(int number, std::stop_token stop);
  void present(std::stop_token stop);
  // Draws `job` with `compositor`; an empty picture when it cannot.
  media::VideoFrame draw(const EffectFrameCompositor& compositor, const Job& job, Painter& painter);
  // A painter's first frames cost many times a warm one's (its buffers' memory is new to the
  // process, its fonts not loaded): the first still drawn is drawn once more by every worker and
  // by `present`, so that playback and edits find them warm. With the lock held: the jobs to queue
  // after `still` (none after the first), and `present`'s.
  std::vector<Job> warmUpsAfter(const Job& still);
  // On a worker: draws `job` unless `painter` is warm for the compositor's size, then holds on
  // until every worker has taken one, so that each takes exactly one.
  void warmUp(const Job& job, Painter& painter, std::stop_token stop);
  static bool warmFor(const Painter& painter, const EffectFrameCompositor& compositor) noexcept;
  // A frame posted for the first time, or one on screen posted again with a newer look (not
  // counted in `Statistics::posted`).
  enum class Posting { frame, again };
  // Posts a frame drawn with compositor `generation` from `source`, outside the lock.
  void post(media::VideoFrame picture, const media::VideoFrame& source, std::uint64_t generation,
            Posting posting = Posting::frame);
  // Waits, on `present`, until the clock reaches `seconds` or a compositor newer than
  // `generation` arrives; false when playback was moved first.
  bool waitForClock(std::unique_lock<std::mutex>& lock, std::stop_token stop, std::uint64_t epoch, double seconds,
                    const Clock& clock, std::uint64_t generation);
  // With the lock held: whether the decode thread has a playback frame to read.
  bool playbackFrameWanted() const;
  // With the lock held: whether the decode thread, paused, has a frame after the still to read
  // for playback to start with (once the still has stood `kPrefetchAfterSeconds`).
  bool prefetchWanted() const;
  // The first playback frame of playback from `seconds`: the first on the grid at or after it (a
  // time a rounding error short of a frame's time is that frame).
  std::int64_t firstPlaybackIndex(double seconds) const noexcept;
  // With the lock held: whether playback frame `index`, not read yet, is skipped to catch up.
  bool skipsForCatchUp(std::int64_t index) const;
  // With the lock held: marks the playback frames skipped from the next one to read on.
  void skipToCatchUp();
  // With the lock held: a frame was found `lateSeconds` late (a whole frame or more) with the
  // clock at `now`; the frames not read yet whose time has passed are skipped, and after the one
  // at the clock, which is read (it shows while the clock stands), those of as long again as the
  // frame was late, at least one and at most `kCatchUpSeconds` of them: a frame a little late
  // costs a frame or two, not a fifth of a second.
  void catchUpTo(double now, double lateSeconds);
  // With the lock held: keeps the way of one playback frame `present` took.
  void trace(const Drawn& frame, FrameTrace::Outcome outcome, double clockSeconds);
  // With the lock held: sends the playback frames after the next one that were drawn with an older
  // compositor back to be drawn again.
  void redrawStaleFrames();
  // With the lock held: whether a still of show `epoch` is still worth drawing and posting. Not
  // only the newest: while scrubs come faster than frames are drawn, the pictures of the ones
  // between still show, in order, and none once playback has started after them.
  bool stillWanted(std::uint64_t epoch) const;
  bool jobWanted(const Job& job) const;
  // With the lock held.
  static void remember(std::deque<double>& times, double milliseconds);

  Options options_;
  double framesPerSecond_ = 30;
  // Playback frames read ahead of the one `present` waits for: 2W + 2, and at least
  // `kReadAheadSeconds` of them.
  std::size_t window_ = 2;
  media::VideoFrame clearSource_;
  std::stop_source stop_;
  BoundedQueue<Job> jobs_;

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable_any changed_;
  std::uint64_t epoch_ = 0;  // moves on every show, play and pause: older jobs are skipped
  std::uint64_t playEpoch_ = 0;         // of the last `play`
  std::uint64_t postedStillEpoch_ = 0;       // of the last still posted
  std::uint64_t postedStillGeneration_ = 0;  // and the compositor it was drawn with
  std::shared_ptr<const EffectFrameCompositor> compositor_;
  std::uint64_t generation_ = 0;
  std::optional<std::chrono::steady_clock::time_point> editStart_;  // of `generation_`, until drawn
  std::optional<double> stillRequest_;  // a show the decode thread has not read yet
  std::optional<double> stillSeconds_;  // the still shown or coming, while paused
  bool redrawPending_ = false;
  std::optional<Job> lastStill_;  // the picture of the still, to draw again after an edit
  std::optional<Drawn> still_;    // a drawn still waiting for `present`
  bool playing_ = false;
  double playEnd_ = 0;
  std::shared_ptr<const Clock> clock_;  // shared, so that a thread takes it without a copy
  std::chrono::steady_clock::time_point playStart_{};
  std::int64_t nextDecodeIndex_ = 0;
  std::int64_t nextPresentIndex_ = 0;
  std::int64_t lastIndex_ = 0;
  // Playback frames not read yet before `catchUpIndex_`, and after it before `catchUpEnd_`, are
  // skipped.
  std::int64_t catchUpIndex_ = 0;
  std::int64_t catchUpEnd_ = 0;
  std::map<std::int64_t, Drawn> drawn_;  // playback frames waiting for `present`
  std::deque<Job> redraws_;  // playback frames an edit made stale, for the workers before new ones
  std::deque<Job> prefetched_;  // paused: the first playback frames from the still on, in order
  std::chrono::steady_clock::time_point shownAt_{};  // of the last `show`
  std::uint64_t prefetchEnded_ = 0;  // the show whose reading ahead found the recording's end
  bool warmedUp_ = false;
  int warmUpsQueued_ = 0;  // for the workers
  int warmUpsTaken_ = 0;
  std::optional<Job> presentWarmUp_;
  Statistics statistics_;

  std::vector<std::jthread> threads_;  // last: joined before the state above goes
};

}  // namespace zividadaz::render
