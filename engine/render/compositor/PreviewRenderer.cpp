#include "engine/render/compositor/PreviewRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/support/threads/ThreadName.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz::render {
namespace {

double previewMillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A fully transparent picture: what the compositor draws over when there is no recording.
media::VideoFrame clearPreviewSource(int width, int height) {
  media::VideoFrame frame = media::VideoFrame::allocate(std::max(width, 1), std::max(height, 1));
  for (int y = 0; y < frame.height(); ++y) std::memset(frame.row(y), 0, static_cast<std::size_t>(frame.width()) * 4);
  return frame;
}

}  // namespace

int PreviewRenderer::workersFor(std::int64_t processors) noexcept {
  return static_cast<int>(std::clamp<std::int64_t>(processors - 1, 1, kMostWorkers));
}

PreviewRenderer::PreviewRenderer(Options options)
    : options_(std::move(options)),
      framesPerSecond_(std::isfinite(options_.framesPerSecond) && options_.framesPerSecond >= 1
                           ? options_.framesPerSecond
                           : 1),
      window_(std::max(2 * static_cast<std::size_t>(std::max(options_.workers, 1)) + 2,
                       static_cast<std::size_t>(std::ceil(kReadAheadSeconds * std::min(framesPerSecond_, 240.0))))),
      jobs_(static_cast<std::size_t>(std::max(options_.workers, 1))) {
  options_.workers = std::max(options_.workers, 1);
  if (!options_.mailbox) options_.mailbox = std::make_shared<PreviewFrameMailbox>();
  if (!options_.makeReader) clearSource_ = clearPreviewSource(options_.clearSourceWidth, options_.clearSourceHeight);

  threads_.reserve(static_cast<std::size_t>(options_.workers) + 2);
  try {
    const std::stop_token stop = stop_.get_token();
    threads_.emplace_back([this, stop] { decode(stop); });
    for (int i = 0; i < options_.workers; ++i) threads_.emplace_back([this, i, stop] { work(i, stop); });
    threads_.emplace_back([this, stop] { present(stop); });
  } catch (...) {
    stop_.request_stop();
    jobs_.close();
    threads_.clear();
    throw;
  }
}

PreviewRenderer::~PreviewRenderer() {
  stop_.request_stop();
  jobs_.close();
  changed_.notify_all();
  threads_.clear();  // joins
}

// --- Owner's calls ---

void PreviewRenderer::setCompositor(std::shared_ptr<const EffectFrameCompositor> compositor,
                                    std::optional<std::chrono::steady_clock::time_point> asked) {
  {
    const std::lock_guard lock(mutex_);
    compositor_ = std::move(compositor);
    ++generation_;
    editStart_ = asked.value_or(std::chrono::steady_clock::now());
    // Playing, the coming frames pick it up and those read ahead are drawn again; paused, the
    // still is drawn again.
    if (!playing_ && (lastStill_ || stillRequest_)) redrawPending_ = !stillRequest_.has_value();
    if (playing_ && compositor_) redrawStaleFrames();
  }
  changed_.notify_all();
}

void PreviewRenderer::show(double seconds) {
  if (!std::isfinite(seconds)) return;
  {
    const std::lock_guard lock(mutex_);
    if (!playing_ && stillSeconds_ == seconds) return;
    playing_ = false;
    ++epoch_;
    stillRequest_ = seconds;
    stillSeconds_ = seconds;
    redrawPending_ = false;
    drawn_.clear();
    redraws_.clear();
    prefetched_.clear();
    shownAt_ = std::chrono::steady_clock::now();
  }
  changed_.notify_all();
}

void PreviewRenderer::play(double fromSeconds, double endSeconds, Clock clock) {
  if (!std::isfinite(fromSeconds) || !std::isfinite(endSeconds) || !clock) return;
  {
    const std::lock_guard lock(mutex_);
    ++epoch_;
    playEpoch_ = epoch_;
    playing_ = true;
    playEnd_ = endSeconds;
    clock_ = std::make_shared<const Clock>(std::move(clock));
    playStart_ = std::chrono::steady_clock::now();
    // The first frame on the grid at or after the start; a start a rounding error short of a
    // frame's time is that frame.
    const std::int64_t first = firstPlaybackIndex(fromSeconds);
    nextDecodeIndex_ = first;
    nextPresentIndex_ = first;
    catchUpIndex_ = first;
    catchUpEnd_ = first;
    lastIndex_ = static_cast<std::int64_t>(std::floor(std::max(endSeconds, 0.0) * framesPerSecond_ + 1e-6));
    stillRequest_.reset();
    stillSeconds_.reset();
    redrawPending_ = false;
    lastStill_.reset();
    drawn_.clear();
    redraws_.clear();
    still_.reset();
    // The frames read while paused from where playback starts are drawn at once, not read again.
    for (Job& job : prefetched_) {
      if (job.index != nextDecodeIndex_ || job.index > lastIndex_) break;
      job.epoch = epoch_;
      redraws_.push_back(std::move(job));
      ++nextDecodeIndex_;
    }
    prefetched_.clear();
  }
  changed_.notify_all();
}

void PreviewRenderer::pause() {
  {
    const std::lock_guard lock(mutex_);
    if (!playing_) return;
    playing_ = false;
    ++epoch_;
    drawn_.clear();
    redraws_.clear();
    prefetched_.clear();
  }
  changed_.notify_all();
}

PreviewRenderer::Statistics PreviewRenderer::statistics() const {
  const std::lock_guard lock(mutex_);
  return statistics_;
}

// --- Threads ---

bool PreviewRenderer::stillWanted(std::uint64_t epoch) const { return !playing_ && epoch > playEpoch_; }

bool PreviewRenderer::jobWanted(const Job& job) const {
  return job.index < 0 ? stillWanted(job.epoch) : job.epoch == epoch_;
}

void PreviewRenderer::redrawStaleFrames() {
  // The next frame stays: `present` may be about to take it, and draws it again itself.
  for (auto frame = drawn_.upper_bound(nextPresentIndex_); frame != drawn_.end();) {
    if (frame->second.generation == generation_ || frame->second.skipped) {
      ++frame;
      continue;
    }
    redraws_.push_back(std::move(frame->second.job));
    frame = drawn_.erase(frame);
  }
  std::sort(redraws_.begin(), redraws_.end(), [](const Job& a, const Job& b) { return a.index < b.index; });
}

void PreviewRenderer::catchUpTo(double now, double lateSeconds) {
  const auto atClock = static_cast<std::int64_t>(std::floor(now * framesPerSecond_ + 1e-6));
  if (atClock > catchUpIndex_) {
    catchUpIndex_ = atClock;
    const double ahead = std::clamp(lateSeconds, 1 / framesPerSecond_, kCatchUpSeconds);
    catchUpEnd_ = atClock + 1 + static_cast<std::int64_t>(std::ceil(ahead * framesPerSecond_ - 1e-6));
  }
}

void PreviewRenderer::trace(const Drawn& frame, FrameTrace::Outcome outcome, double clockSeconds) {
  const auto sincePlay = [this](std::chrono::steady_clock::time_point at) {
    return at == std::chrono::steady_clock::time_point{}
               ? -1.0
               : std::chrono::duration<double, std::milli>(at - playStart_).count();
  };
  if (statistics_.frames.size() >= kStatisticsWindow) statistics_.frames.pop_front();
  statistics_.frames.push_back({frame.job.index, sincePlay(frame.job.read), sincePlay(frame.drawn),
                                sincePlay(std::chrono::steady_clock::now()), clockSeconds, outcome});
}

bool PreviewRenderer::skipsForCatchUp(std::int64_t index) const {
  return index <= lastIndex_ && (index < catchUpIndex_ || (index > catchUpIndex_ && index < catchUpEnd_));
}

void PreviewRenderer::skipToCatchUp() {
  for (; skipsForCatchUp(nextDecodeIndex_); ++nextDecodeIndex_) {
    Drawn skipped;
    skipped.job = {epoch_, static_cast<double>(nextDecodeIndex_) / framesPerSecond_, nextDecodeIndex_, {}};
    skipped.generation = generation_;
    skipped.skipped = true;
    drawn_.insert_or_assign(nextDecodeIndex_, std::move(skipped));
  }
}

std::int64_t PreviewRenderer::firstPlaybackIndex(double seconds) const noexcept {
  return static_cast<std::int64_t>(std::ceil(std::max(seconds, 0.0) * framesPerSecond_ - 1e-6));
}

bool PreviewRenderer::prefetchWanted() const {
  return !playing_ && options_.makeReader && stillSeconds_ && !stillRequest_ && !redrawPending_ && lastStill_ &&
         lastStill_->epoch == epoch_ && prefetchEnded_ != epoch_ && prefetched_.size() < window_;
}

bool PreviewRenderer::playbackFrameWanted() const {
  return playing_ && nextDecodeIndex_ <= lastIndex_ &&
         nextDecodeIndex_ < nextPresentIndex_ + static_cast<std::int64_t>(window_);
}

void PreviewRenderer::decode(std::stop_token stop) {
  nameCurrentThread("pv-decode");
  std::unique_ptr<CompositionFrameReading> reader;
  bool readerFailed = false;
  bool loggedFailure = false;
  const RecoverableFailureLog log = kitFailureLog("PreviewRenderer");
  std::vector<double> sampleTimes;
  // With the lock not held: the picture at `seconds`, and into the compositor's sampler the
  // pictures its motion blur will take there, read with the same decoder.
  // Reading ahead while paused (`ahead`), a frame that cannot be read is none, and not logged.
  const auto read = [&](double seconds, const std::shared_ptr<const EffectFrameCompositor>& compositor,
                        bool ahead = false) -> media::VideoFrame {
    if (!options_.makeReader || readerFailed) return ahead ? media::VideoFrame{} : clearSource_;
    try {
      if (!reader) reader = options_.makeReader();
      if (seconds < 0) return {};  // only the reader was wanted
      media::VideoFrame picture = reader->frameAt(seconds).image;
      if (compositor) compositor->readAheadAt(seconds, *reader, sampleTimes);
      return picture;
    } catch (const std::exception& error) {
      if (ahead && reader) return {};
      if (!reader) readerFailed = true;
      if (!loggedFailure) log.log("decode.frameAt", error);
      loggedFailure = true;
      if (clearSource_.empty()) clearSource_ = clearPreviewSource(options_.clearSourceWidth, options_.clearSourceHeight);
      return clearSource_;
    }
  };

  // Opening the movie takes a while: done now, not when the first frame is asked for.
  read(-1, nullptr);

  std::unique_lock lock(mutex_);
  const auto due = [&] { return stillRequest_ || redrawPending_ || !redraws_.empty() || playbackFrameWanted(); };
  while (!stop.stop_requested()) {
    if (!changed_.wait(lock, stop, [&] { return due() || prefetchWanted(); })) break;
    if (!due()) {
      // Paused on a still: once it has stood a moment, the frames after it are read one at a
      // time, each time after anything more urgent.
      const auto from = shownAt_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(kPrefetchAfterSeconds));
      if (std::chrono::steady_clock::now() < from) {
        changed_.wait_until(lock, stop, from, [&] { return due() || !prefetchWanted(); });
        continue;
      }
      Job ahead;
      ahead.epoch = epoch_;
      ahead.index = firstPlaybackIndex(*stillSeconds_) + static_cast<std::int64_t>(prefetched_.size());
      ahead.seconds = static_cast<double>(ahead.index) / framesPerSecond_;
      const std::shared_ptr<const EffectFrameCompositor> compositor = compositor_;
      lock.unlock();
      ahead.source = read(ahead.seconds, compositor, true);
      ahead.read = std::chrono::steady_clock::now();
      lock.lock();
      if (ahead.epoch != epoch_ || !prefetchWanted()) continue;
      if (ahead.source.empty()) {
        prefetchEnded_ = ahead.epoch;
      } else {
        prefetched_.push_back(std::move(ahead));
      }
      continue;
    }
    Job job;
    job.epoch = epoch_;
    if (stillRequest_) {
      job.seconds = *stillRequest_;
      stillRequest_.reset();
      const std::shared_ptr<const EffectFrameCompositor> compositor = compositor_;
      lock.unlock();
      job.source = read(job.seconds, compositor);
      lock.lock();
      if (!stillWanted(job.epoch)) continue;
      if (!lastStill_ || lastStill_->epoch <= job.epoch) lastStill_ = job;
    } else if (redrawPending_) {
      redrawPending_ = false;
      if (!lastStill_) continue;
      job = *lastStill_;
      job.epoch = epoch_;
    } else if (!redraws_.empty()) {
      // Already decoded: only drawn again.
      job = std::move(redraws_.front());
      redraws_.pop_front();
      if (job.epoch != epoch_) continue;
    } else if (skipsForCatchUp(nextDecodeIndex_)) {
      // Fallen behind: `present` takes these as dropped without waiting for them.
      skipToCatchUp();
      lock.unlock();
      changed_.notify_all();
      lock.lock();
      continue;
    } else {
      job.index = nextDecodeIndex_++;
      job.seconds = static_cast<double>(job.index) / framesPerSecond_;
      const std::shared_ptr<const EffectFrameCompositor> compositor = compositor_;
      lock.unlock();
      job.source = read(job.seconds, compositor);
      job.read = std::chrono::steady_clock::now();
      lock.lock();
      if (job.epoch != epoch_) continue;
    }
    std::vector<Job> warmUps;
    if (job.index < 0) warmUps = warmUpsAfter(job);
    lock.unlock();
    if (!warmUps.empty()) changed_.notify_all();
    bool queued = jobs_.push(std::move(job), stop);
    for (Job& warmUp : warmUps) queued = queued && jobs_.push(std::move(warmUp), stop);
    lock.lock();
    if (!queued) break;
  }
}

std::vector<PreviewRenderer::Job> PreviewRenderer::warmUpsAfter(const Job& still) {
  if (!compositor_ || warmedUp_) return {};
  warmedUp_ = true;
  warmUpsQueued_ = options_.workers;
  warmUpsTaken_ = 0;
  Job warmUp = still;
  warmUp.warmUp = true;
  presentWarmUp_ = warmUp;
  return std::vector<Job>(static_cast<std::size_t>(options_.workers), warmUp);
}

bool PreviewRenderer::warmFor(const Painter& painter, const EffectFrameCompositor& compositor) noexcept {
  return painter.pool && painter.pool->width() == compositor.outputWidth() &&
         painter.pool->height() == compositor.outputHeight();
}

void PreviewRenderer::warmUp(const Job& job, Painter& painter, std::stop_token stop) {
  std::shared_ptr<const EffectFrameCompositor> compositor;
  {
    const std::lock_guard lock(mutex_);
    ++warmUpsTaken_;
    compositor = compositor_;
  }
  changed_.notify_all();
  if (compositor && !warmFor(painter, *compositor)) draw(*compositor, job, painter);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, stop, [&] { return warmUpsTaken_ >= warmUpsQueued_ || job.epoch != epoch_; });
}

void PreviewRenderer::work(int number, std::stop_token stop) {
  nameCurrentThread("pv-render-" + std::to_string(number));
  Painter painter;
  while (std::optional<Job> job = jobs_.pop(stop)) {
    if (job->warmUp) {
      warmUp(*job, painter, stop);
      continue;
    }
    std::shared_ptr<const EffectFrameCompositor> compositor;
    std::uint64_t generation = 0;
    std::shared_ptr<const Clock> clock;
    {
      const std::lock_guard lock(mutex_);
      if (!jobWanted(*job)) continue;
      // A frame an edit made stale waits in `redraws_` behind the jobs queued before the edit:
      // the earliest frame is drawn first, the queued one waits there in its place.
      if (job->index >= 0 && !redraws_.empty() && redraws_.front().index < job->index) {
        Job earlier = std::move(redraws_.front());
        redraws_.pop_front();
        const auto later = std::upper_bound(redraws_.begin(), redraws_.end(), job->index,
                                            [](std::int64_t index, const Job& queued) { return index < queued.index; });
        redraws_.insert(later, std::move(*job));
        *job = std::move(earlier);
      }
      compositor = compositor_;
      generation = generation_;
      // The last frame is shown however late, as `present` does.
      if (job->index >= 0 && job->index < lastIndex_) clock = clock_;
    }
    // A playback frame already a whole frame late would only be dropped by `present`: it is not
    // drawn, and playback catches up as there.
    if (clock) {
      const double now = (*clock)();
      if (now >= job->seconds + 1.0 / framesPerSecond_) {
        {
          const std::lock_guard lock(mutex_);
          if (!jobWanted(*job) || job->index < nextPresentIndex_) continue;
          catchUpTo(now, now - job->seconds);
          Drawn late{std::move(*job), {}, generation};
          late.skipped = true;
          drawn_.insert_or_assign(late.job.index, std::move(late));
        }
        changed_.notify_all();
        continue;
      }
    }
    // A playback frame that cannot be drawn still takes its turn (as nothing), so `present`
    // never waits for it.
    media::VideoFrame picture = compositor ? draw(*compositor, *job, painter) : media::VideoFrame{};
    {
      const std::lock_guard lock(mutex_);
      if (!jobWanted(*job)) continue;
      Drawn drawn{std::move(*job), std::move(picture), generation};
      drawn.drawn = std::chrono::steady_clock::now();
      if (drawn.job.index >= 0) {
        if (drawn.job.index < nextPresentIndex_) continue;
        if (drawn.generation != generation_ && drawn.job.index > nextPresentIndex_ && compositor_) {
          // An edit came while it was drawn: drawn again, by whichever worker is free first.
          const auto later = std::upper_bound(redraws_.begin(), redraws_.end(), drawn.job.index,
                                              [](std::int64_t index, const Job& queued) { return index < queued.index; });
          redraws_.insert(later, std::move(drawn.job));
        } else {
          drawn_.insert_or_assign(drawn.job.index, std::move(drawn));
        }
      } else if (drawn.picture.empty()) {
        continue;
      } else if (!still_ || still_->job.epoch < drawn.job.epoch ||
                 (still_->job.epoch == drawn.job.epoch && still_->generation <= generation)) {
        // The newest show wins; of two drawings of one show (a redraw after an edit) the newer.
        still_ = std::move(drawn);
      }
    }
    changed_.notify_all();
  }
}

media::VideoFrame PreviewRenderer::draw(const EffectFrameCompositor& compositor, const Job& job, Painter& painter) {
  const int width = compositor.outputWidth();
  const int height = compositor.outputHeight();
  if (width < 1 || height < 1) return {};
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  if (!painter.pool || painter.pool->width() != width || painter.pool->height() != height) {
    painter.pool.emplace(width, height);
  }
  media::VideoFrame picture = painter.pool->acquire();
  compositor.renderAt(job.seconds, job.source,
                      graphics::BgraView{picture.data(), width, height, picture.stride()},
                      painter.scratch);
  constexpr AVRational kMicroseconds{1, 1000000};
  picture.setTime(std::llround(job.seconds * 1e6), kMicroseconds);
  const double spent = previewMillisecondsSince(start);
  if (job.warmUp) return picture;
  const std::lock_guard lock(mutex_);
  remember(statistics_.renderMilliseconds, spent);
  return picture;
}

void PreviewRenderer::present(std::stop_token stop) {
  nameCurrentThread("pv-present");
  Painter painter;  // for frames an edit made stale while they waited
  // The playback frame last posted, and the compositor it was drawn with.
  std::optional<Job> shown;
  std::uint64_t shownGeneration = 0;
  std::unique_lock lock(mutex_);
  // With the lock held: an edit has come since the frame on screen was drawn.
  const auto shownStale = [&] {
    return playing_ && shown && shown->epoch == epoch_ && shownGeneration != generation_ && compositor_;
  };
  // With the lock held: after an edit, the frame on screen is drawn again and posted at once,
  // unless the next one is due by then (`due`, on the playback clock): the edit shows without
  // waiting for the next frame's time, nor for the next frame to be drawn.
  const auto redrawShown = [&](const Clock& clock, double due) {
    if (!shownStale()) return;
    const std::shared_ptr<const EffectFrameCompositor> compositor = compositor_;
    const std::uint64_t generation = generation_;
    const std::uint64_t epoch = epoch_;
    shownGeneration = generation;
    lock.unlock();
    media::VideoFrame redrawn;
    if (clock() < due) redrawn = draw(*compositor, *shown, painter);
    lock.lock();
    if (redrawn.empty() || epoch != epoch_ || generation != generation_) return;
    lock.unlock();
    post(std::move(redrawn), shown->source, generation, Posting::again);
    lock.lock();
  };
  while (!stop.stop_requested()) {
    const auto ready = [&] {
      return still_.has_value() || presentWarmUp_.has_value() || (playing_ && drawn_.contains(nextPresentIndex_)) ||
             shownStale();
    };
    if (!changed_.wait(lock, stop, ready)) break;
    if (!still_ && presentWarmUp_) {
      const Job warmUp = std::move(*presentWarmUp_);
      presentWarmUp_.reset();
      const std::shared_ptr<const EffectFrameCompositor> compositor = compositor_;
      lock.unlock();
      if (compositor && !warmFor(painter, *compositor)) draw(*compositor, warmUp, painter);
      lock.lock();
      continue;
    }
    if (still_) {
      Drawn still = std::move(*still_);
      still_.reset();
      // An older show's picture that arrives after a newer one was posted would step back; so
      // would a drawing with a compositor an edit replaced, finished after the redraw it needed.
      if (!stillWanted(still.job.epoch) || still.job.epoch < postedStillEpoch_ ||
          (still.job.epoch == postedStillEpoch_ && still.generation < postedStillGeneration_)) {
        continue;
      }
      postedStillEpoch_ = still.job.epoch;
      postedStillGeneration_ = still.generation;
      lock.unlock();
      post(std::move(still.picture), still.job.source, still.generation);
      lock.lock();
      continue;
    }
    const std::shared_ptr<const Clock> clock = clock_;
    const auto found = drawn_.find(nextPresentIndex_);
    if (found == drawn_.end()) {
      // An edit while the next frame is still being read or drawn (playback behind, or a busy
      // machine): the edit does not wait behind it.
      redrawShown(*clock, std::numeric_limits<double>::infinity());
      continue;
    }
    Drawn frame = std::move(found->second);
    drawn_.erase(found);
    if (frame.skipped) {
      ++nextPresentIndex_;
      ++statistics_.dropped;
      trace(frame, FrameTrace::Outcome::skipped, -1);
      lock.unlock();
      changed_.notify_all();
      lock.lock();
      continue;
    }
    const std::uint64_t epoch = epoch_;
    // An edit that comes while the frame waits for its time has it drawn again at once by the
    // first worker free, ahead of the frames queued after it, while this thread draws the frame
    // on screen again: both are ready before the time comes.
    bool moved = false;
    bool handedBack = false;
    while (true) {
      if (frame.generation != generation_ && compositor_) {
        redraws_.push_front(std::move(frame.job));
        handedBack = true;
        break;
      }
      redrawShown(*clock, frame.job.seconds);
      if (epoch != epoch_) break;
      if (!waitForClock(lock, stop, epoch, frame.job.seconds, *clock, frame.generation)) {
        moved = true;
        break;
      }
      if (frame.generation == generation_ || !compositor_) break;
    }
    if (handedBack) {
      lock.unlock();
      changed_.notify_all();
      lock.lock();
      continue;
    }
    if (moved || epoch != epoch_) continue;
    lock.unlock();
    const double now = (*clock)();
    lock.lock();
    if (epoch != epoch_) continue;
    ++nextPresentIndex_;
    // Shown a whole frame late, it would only hold the next one back.
    const bool late = frame.job.index < lastIndex_ && now >= frame.job.seconds + 1.0 / framesPerSecond_;
    if (late) {
      ++statistics_.dropped;
      catchUpTo(now, now - frame.job.seconds);
    }
    trace(frame, late ? FrameTrace::Outcome::late : FrameTrace::Outcome::posted, now);
    lock.unlock();
    changed_.notify_all();
    if (!late && !frame.picture.empty()) {
      post(std::move(frame.picture), frame.job.source, frame.generation);
      shownGeneration = frame.generation;
      shown = std::move(frame.job);
    }
    lock.lock();
  }
}

bool PreviewRenderer::waitForClock(std::unique_lock<std::mutex>& lock, std::stop_token stop, std::uint64_t epoch,
                                   double seconds, const Clock& clock, std::uint64_t generation) {
  const auto edited = [&] { return generation != generation_ && compositor_ != nullptr; };
  while (true) {
    if (stop.stop_requested() || epoch != epoch_) return false;
    if (edited()) return true;
    lock.unlock();
    const double ahead = seconds - clock();
    lock.lock();
    if (!(ahead > 0)) return epoch == epoch_;
    // An absolute deadline on the monotonic clock; the playback clock is asked again on waking,
    // since a sound device's clock moves in blocks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(std::min(ahead, 0.25)));
    changed_.wait_until(lock, stop, deadline, [&] { return epoch != epoch_ || edited(); });
  }
}

void PreviewRenderer::post(media::VideoFrame picture, const media::VideoFrame& source, std::uint64_t generation,
                           Posting posting) {
  if (options_.sourceMailbox && !source.empty()) options_.sourceMailbox->post(source);
  options_.mailbox->post(std::move(picture));
  const std::lock_guard lock(mutex_);
  if (posting == Posting::frame) ++statistics_.posted;
  if (editStart_ && generation == generation_) {
    remember(statistics_.editMilliseconds, previewMillisecondsSince(*editStart_));
    editStart_.reset();
  }
}

void PreviewRenderer::remember(std::deque<double>& times, double milliseconds) {
  if (times.size() >= kStatisticsWindow) times.pop_front();
  times.push_back(milliseconds);
}

}  // namespace zividadaz::render
