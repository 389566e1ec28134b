// The editor's preview at real time: a generated 60 s 1080p30 recording with every effect
// (preview-mode motion blur, the camera movie in picture-in-picture), drawn at 1280 × 720 by the
// preview renderer while a null sound device pulls the mix at 48 kHz and paces playback, after the
// frame at the start was shown as the editor shows it on opening. An edit every two seconds swaps
// the compositor in place. Then 20 starts of playback on a device that reports nothing for a while.
// Prints the delivered rate, the drops, the 99th percentile of a frame's drawing and of an edit's
// redraw, the longest wait for a frame after a start, and last one JSON line.
//
// Each frame not posted is listed with when it was read, drawn and taken by `present` (ms after
// the start) against its time; `--trace FILE` writes every frame's so as CSV.
//
//   zividadaz-preview-bench [--project DIR] [--seconds S] [--workers W] [--trace FILE]
//                           [--sink-buffer-ms MS (80, as the application's sink; 0: none)]
//                           [--report-delay-ms MS (1500: the device's silence after each measured start)]
//                           [--device-clock 1 (the measured starts follow the device's count alone)]
//   (taskset -c 0,1 for two cores)
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchArguments.h"
#include "app/editor/preview/PreviewPlaybackClock.h"
#include "engine/planning/CameraAnimator.h"
#include "engine/render/audio/PreviewAudioFeed.h"
#include "engine/render/audio/PreviewAudioOutput.h"
#include "engine/render/compositor/PreviewCompositionPlanner.h"
#include "engine/render/compositor/PreviewCompositorWorker.h"
#include "engine/render/compositor/PreviewRenderer.h"
#include "engine/support/threads/UsableProcessors.h"
#include "tests/support/PreviewProjects.h"

namespace zividadaz::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Pulls its sound from a thread of its own, in 10 ms blocks on absolute deadlines, and throws
// the samples away. As the application's sound sink does, it keeps up to `bufferSeconds` pulled
// ahead of what it has played, and has played what the time since the start allows, never more
// than it pulled (a pull late by more than the buffer holds the clock, which then jumps). With no
// buffer it has played exactly what it pulled: a late pull thread moves the clock in leaps.
// With a report delay it reads 0 played frames for that long after each start, as a sound server
// that answers late, then what it has really played.
class RealTimeNullAudioOutput final : public render::PreviewAudioOutput {
 public:
  explicit RealTimeNullAudioOutput(double bufferSeconds, double reportDelaySeconds = 0)
      : bufferSeconds_(bufferSeconds), reportDelaySeconds_(reportDelaySeconds) {}
  ~RealTimeNullAudioOutput() override { stop(); }

  void start(int sampleRate, int channels, Pull pull) override {
    stop();
    pulled_ = 0;
    sampleRate_ = sampleRate;
    start_ = SteadyClock::now();
    running_.store(true, std::memory_order_release);
    thread_ = std::jthread([this, sampleRate, channels, pull = std::move(pull)](std::stop_token stop) {
      const int block = sampleRate / 100;
      const auto buffer = static_cast<std::int64_t>(bufferSeconds_ * sampleRate);
      std::vector<float> samples(static_cast<std::size_t>(block) * channels);
      auto deadline = start_;
      while (!stop.stop_requested()) {
        while (pulled_ <= elapsedFrames() + buffer && !stop.stop_requested()) {
          pull(samples.data(), static_cast<std::size_t>(block));
          pulled_ += block;
        }
        deadline += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(deadline);
      }
    });
  }
  void stop() override {
    running_.store(false);
    thread_ = {};
    pulled_ = 0;
  }
  std::int64_t playedFrames() const override {
    if (!running_.load(std::memory_order_acquire)) return 0;
    if (std::chrono::duration<double>(SteadyClock::now() - start_).count() < reportDelaySeconds_) return 0;
    return bufferSeconds_ > 0 ? std::min<std::int64_t>(elapsedFrames(), pulled_) : pulled_.load();
  }

 private:
  std::int64_t elapsedFrames() const {
    return static_cast<std::int64_t>(std::chrono::duration<double>(SteadyClock::now() - start_).count() * sampleRate_);
  }

  double bufferSeconds_ = 0;
  double reportDelaySeconds_ = 0;
  int sampleRate_ = 48000;
  SteadyClock::time_point start_;
  std::atomic<std::int64_t> pulled_{0};
  std::atomic<bool> running_{false};  // set once `start_` and `sampleRate_` are
  std::jthread thread_;
};

// One measured start of playback: the sound from `at`, its device and the editor's clock over it.
struct MeasuredStart {
  MeasuredStart(const ExportAudioMix& mix, double at, double seconds, double bufferSeconds, double reportDelaySeconds)
      : at(at), feed(mix, at, ClipTimeRange{0, seconds}), device(bufferSeconds, reportDelaySeconds) {}

  double at;
  render::PreviewAudioFeed feed;    // pulled by the device: made before it, gone after it
  RealTimeNullAudioOutput device;
  std::mutex mutex;
  app::PreviewPlaybackClock clock;  // read by the renderer's threads, under `mutex`
};

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
  return values[std::min(index, values.size() - 1)];
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one;
  file >> one;
  return one.empty() ? "0" : one;
}

const char* outcomeName(render::PreviewRenderer::FrameTrace::Outcome outcome) {
  switch (outcome) {
    case render::PreviewRenderer::FrameTrace::Outcome::posted: return "posted";
    case render::PreviewRenderer::FrameTrace::Outcome::late: return "late";
    case render::PreviewRenderer::FrameTrace::Outcome::skipped: return "skipped";
  }
  return "?";
}

// The frames not posted, one line each (the first 40), and every frame into `path` when given.
void printFrameTraces(const std::deque<render::PreviewRenderer::FrameTrace>& frames, double framesPerSecond,
                      const std::filesystem::path& path) {
  std::ofstream csv;
  if (!path.empty()) {
    csv.open(path);
    csv << "index,due_ms,read_ms,drawn_ms,presented_ms,clock_ms,outcome\n";
  }
  int listed = 0;
  for (const render::PreviewRenderer::FrameTrace& frame : frames) {
    const double due = 1000.0 * static_cast<double>(frame.index) / framesPerSecond;
    if (csv.is_open()) {
      csv << frame.index << ',' << due << ',' << frame.readMilliseconds << ',' << frame.drawnMilliseconds << ','
          << frame.presentedMilliseconds << ',' << 1000 * frame.clockSeconds << ',' << outcomeName(frame.outcome)
          << '\n';
    }
    if (frame.outcome == render::PreviewRenderer::FrameTrace::Outcome::posted || listed >= 40) continue;
    ++listed;
    std::printf("  frame %lld due %.1f ms: read %.1f, drawn %.1f, presented %.1f ms (clock %.1f ms), %s\n",
                static_cast<long long>(frame.index), due, frame.readMilliseconds, frame.drawnMilliseconds,
                frame.presentedMilliseconds, 1000 * frame.clockSeconds, outcomeName(frame.outcome));
  }
}

int run(int argc, char** argv) {
  BenchArguments arguments(
      "zividadaz-preview-bench",
      "The editor's preview at real time over a generated recording with every effect, then starts of playback.",
      {{"--project", "DIR", "where the generated recording is kept and reused"},
       {"--seconds", "S", "length of the recording (60, at least 2)"},
       {"--workers", "W", "frame workers (as the editor picks them)"},
       {"--trace", "FILE", "write every frame's times as CSV"},
       {"--sink-buffer-ms", "MS", "the sound sink's buffer (80, as the application's; 0: none)"},
       {"--report-delay-ms", "MS", "the device's silence after each measured start (1500)"},
       {"--device-clock", "0|1", "1: the measured starts follow the device's count alone (0)"}});
  arguments.parse(argc, argv);
  const std::filesystem::path root =
      arguments.text("--project", (std::filesystem::temp_directory_path() / "zividadaz-preview-bench").string());
  const double seconds = std::max(2.0, arguments.number("--seconds", 60));
  const int workers = arguments.has("--workers") ? std::max(1, static_cast<int>(arguments.number("--workers", 1)))
                                                 : 0;  // 0: as the editor picks them
  const std::filesystem::path tracePath = arguments.text("--trace", "");
  // As the application's sound sink.
  const double sinkBufferSeconds = std::max(0.0, arguments.number("--sink-buffer-ms", 80) / 1000);
  // A sound server's late first answer, in the starts measured.
  const double reportDelaySeconds = std::max(0.0, arguments.number("--report-delay-ms", 1500) / 1000);
  const bool rawDeviceClock = arguments.number("--device-clock", 0) != 0;

  testing::PreviewProjectOptions project;
  project.screen = {.width = 1920, .height = 1080, .framesPerSecond = 30, .durationSeconds = seconds};
  project.camera = testing::TestClipOptions{.width = 640, .height = 360, .durationSeconds = seconds, .withAudio = false};
  const bool made = std::filesystem::exists(root / "screen.mov") && std::filesystem::exists(root / "camera.mov");
  project.writeMovies = !made;
  if (!made) std::printf("writing a %.0f s 1080p30 recording and its camera movie to %s\n", seconds, root.c_str());
  EditorSession session = testing::everyEffectSession(root, project);

  const CameraAnimator animator = CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
  render::PreviewCompositionPlanner planner(session.package(), animator);
  if (!planner.source()) {
    std::fprintf(stderr, "the recording in %s cannot be read\n", root.c_str());
    return 1;
  }
  const render::PreviewRenderSettings settings{1280, 720, 30, ExportAspectPreset::horizontal16x9,
                                               MotionBlurQualityMode::preview};
  const int processors = usableProcessors();

  auto mailbox = std::make_shared<render::PreviewFrameMailbox>();
  std::atomic<std::int64_t> shown{0};
  mailbox->setOnPosted([&] {
    if (mailbox->take()) ++shown;
  });
  render::PreviewRenderer::Options options;
  options.mailbox = mailbox;
  options.framesPerSecond = settings.framesPerSecond;
  options.workers = workers > 0 ? workers : render::PreviewRenderer::workersFor(processors);
  options.makeReader = planner.readerFactory(processors);
  render::PreviewRenderer renderer(options);
  const auto events = session.sharedEvents();
  // As the editor does it: the compositor of each edit is made on the compositor worker, and the
  // edit's time runs from the request to its first frame on screen.
  std::mutex buildMutex;
  std::vector<double> buildMilliseconds;  // making each compositor, on the worker
  render::PreviewCompositorWorker compositors(
      [&renderer](std::shared_ptr<const EffectFrameCompositor> compositor, render::PreviewCompositorWorker::SteadyTime asked) {
        renderer.setCompositor(std::move(compositor), asked);
      });
  const auto requestCompositor = [&] {
    compositors.request([&, reframed = session.prepareReframedTimeline(planner.sourceSize(), settings.aspect)]() mutable {
      const SteadyClock::time_point start = SteadyClock::now();
      auto compositor = planner.compositor(std::move(reframed), events, settings);
      const std::lock_guard lock(buildMutex);
      buildMilliseconds.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
      return compositor;
    });
  };
  // The first is made before playback starts, here; the worker makes the edits' ones.
  renderer.setCompositor(
      planner.compositor(session.prepareReframedTimeline(planner.sourceSize(), settings.aspect), events, settings));

  // As the editor opens a project: the frame at the playhead is shown, and looked at for a moment,
  // before playback starts.
  {
    const SteadyClock::time_point asked = SteadyClock::now();
    renderer.show(0);
    while (shown == 0 && SteadyClock::now() - asked < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  const std::int64_t stillsBefore = shown;

  std::vector<std::filesystem::path> missingAudio;
  const std::optional<ExportAudioMix> mix = planner.audioMix(session.edits.timeline, missingAudio);
  RealTimeNullAudioOutput output(sinkBufferSeconds);
  std::unique_ptr<render::PreviewAudioFeed> feed;
  if (mix) feed = std::make_unique<render::PreviewAudioFeed>(*mix, 0, ClipTimeRange{0, seconds});

  const double cpuBefore = cpuSeconds();
  const SteadyClock::time_point start = SteadyClock::now();
  if (feed) {
    output.start(48000, 2, [&feed](float* samples, std::size_t frames) { return feed->pull(samples, frames); });
  }
  const auto clock = [&output, start, withSound = feed != nullptr] {
    if (withSound) return static_cast<double>(output.playedFrames()) / 48000;
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
  };
  renderer.play(0, seconds, clock);

  // An edit every two seconds: the watermark's opacity moves a little.
  int edits = 0;
  std::vector<double> requestMilliseconds;  // what each edit costs the editing thread
  for (double next = 1; next < seconds - 1; next += 2) {
    while (clock() < next) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ++edits;
    const SteadyClock::time_point asked = SteadyClock::now();
    session.edits.timeline.watermarkTrack.style.opacity = 0.5 + 0.02 * (edits % 10);
    requestCompositor();
    requestMilliseconds.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - asked).count());
  }
  while (clock() < seconds + 0.2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const double wall = std::chrono::duration<double>(SteadyClock::now() - start).count();
  const double cpu = cpuSeconds() - cpuBefore;
  renderer.pause();
  output.stop();

  // Scrubs after playback: exact frames at scattered times.
  std::vector<double> scrubMilliseconds;
  for (int i = 0; i < 20; ++i) {
    const std::int64_t before = shown;
    const SteadyClock::time_point asked = SteadyClock::now();
    renderer.show(std::fmod(7.3 * (i + 1), seconds));
    while (shown == before && SteadyClock::now() - asked < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    scrubMilliseconds.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - asked).count());
  }

  const render::PreviewRenderer::Statistics statistics = renderer.statistics();

  // Then, out of the run's statistics: starts of playback on a device that reports nothing for its
  // first `reportDelay` seconds. Each gives the longest wait for the next frame within the first
  // second after it (from the start to the first frame, between frames, and from the last frame
  // to the end of that second).
  std::vector<double> startStalls;
  if (mix) {
    for (int i = 0; i < 20; ++i) {
      const double at = std::fmod(2.9 * (i + 1), seconds - 2);
      const std::int64_t before = shown;
      const SteadyClock::time_point asked = SteadyClock::now();
      renderer.show(at);
      while (shown == before && SteadyClock::now() - asked < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // Shared with the clock: the renderer's threads may still hold it after the pause.
      const auto start = std::make_shared<MeasuredStart>(*mix, at, seconds, sinkBufferSeconds, reportDelaySeconds);
      const SteadyClock::time_point played = SteadyClock::now();
      start->device.start(48000, 2, [start = start.get()](float* samples, std::size_t frames) {
        return start->feed.pull(samples, frames);
      });
      start->clock.start(at, played);
      renderer.play(at, seconds, [start, rawDeviceClock] {
        const std::lock_guard lock(start->mutex);
        const double deviceSeconds = static_cast<double>(start->device.playedFrames()) / 48000;
        return rawDeviceClock ? start->at + deviceSeconds : start->clock.read(deviceSeconds, SteadyClock::now());
      });
      std::int64_t seen = shown;
      SteadyClock::time_point lastFrame = played;
      double longest = 0;
      const SteadyClock::time_point end = played + std::chrono::seconds(1);
      while (SteadyClock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (shown == seen) continue;
        const SteadyClock::time_point now = SteadyClock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - lastFrame).count());
        lastFrame = now;
        seen = shown;
      }
      longest = std::max(longest, std::chrono::duration<double, std::milli>(end - lastFrame).count());
      renderer.pause();
      start->device.stop();
      startStalls.push_back(longest);
    }
  }
  const double startStall = startStalls.empty() ? 0 : *std::max_element(startStalls.begin(), startStalls.end());
  const double startStallMedian = percentile(startStalls, 0.5);

  printFrameTraces(statistics.frames, settings.framesPerSecond, tracePath);
  const std::vector<double> renderTimes(statistics.renderMilliseconds.begin(), statistics.renderMilliseconds.end());
  // From the edit's request to its first frame on screen: the compositor's making plus the
  // renderer's redraw. (The renderer's first entry is the first frame of playback, before any edit.)
  const std::size_t measured = std::min(statistics.editMilliseconds.size(), static_cast<std::size_t>(edits));
  const std::vector<double> editTimes(statistics.editMilliseconds.end() - static_cast<std::ptrdiff_t>(measured),
                                      statistics.editMilliseconds.end());
  std::vector<double> builds;
  {
    const std::lock_guard lock(buildMutex);
    builds = buildMilliseconds;
  }
  // What each edit waited after its compositor was made: the renderer's share of its time (the
  // edits and the makings pair up from the last one back).
  std::vector<double> afterBuild;
  for (std::size_t i = 1; i <= std::min(editTimes.size(), builds.size()); ++i) {
    afterBuild.push_back(editTimes[editTimes.size() - i] - builds[builds.size() - i]);
  }
  const std::int64_t played = statistics.posted - 20 - stillsBefore;
  const double fps = static_cast<double>(played) / wall;
  std::printf("preview %.0f s at %dx%d, %d processors, %d render workers, load %s\n", seconds, settings.width,
              settings.height, processors, options.workers, loadAverage().c_str());
  std::printf("delivered %.2f fps (%lld frames in %.2f s), dropped %lld, CPU %.2f s\n", fps,
              static_cast<long long>(played), wall, static_cast<long long>(statistics.dropped), cpu);
  std::printf("frame drawing p50 %.2f ms p99 %.2f ms; edit to redrawn frame p50 %.2f ms p99 %.2f ms (%d edits, "
              "making the compositor p99 %.2f ms on its worker, the rest p99 %.2f ms, the request p99 %.3f ms); "
              "scrub p99 %.2f ms; longest wait for a frame in the first second after a start %.1f ms, median %.1f ms "
              "(%zu starts, the device silent for %.0f ms)\n",
              percentile(renderTimes, 0.5), percentile(renderTimes, 0.99), percentile(editTimes, 0.5),
              percentile(editTimes, 0.99), edits, percentile(builds, 0.99), percentile(afterBuild, 0.99),
              percentile(requestMilliseconds, 0.99),
              percentile(scrubMilliseconds, 0.99), startStall, startStallMedian, startStalls.size(),
              1000 * reportDelaySeconds);
  std::printf("{\"fps\": %.2f, \"dropped\": %lld, \"p99_frame_ms\": %.2f, \"edit_p99_ms\": %.2f, \"scrub_p99_ms\": %.2f, "
              "\"start_stall_ms\": %.1f, \"processors\": %d, \"workers\": %d, \"cpu_seconds\": %.2f, "
              "\"sink_buffer_ms\": %.0f, \"load\": %s}\n",
              fps, static_cast<long long>(statistics.dropped), percentile(renderTimes, 0.99),
              percentile(editTimes, 0.99), percentile(scrubMilliseconds, 0.99), startStall, processors,
              options.workers, cpu, 1000 * sinkBufferSeconds, loadAverage().c_str());
  return 0;
}

}  // namespace
}  // namespace zividadaz::bench

int main(int argc, char** argv) { return zividadaz::bench::run(argc, argv); }
