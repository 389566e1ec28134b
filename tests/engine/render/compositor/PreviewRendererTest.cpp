// The preview's frames: the export's compositor at the playhead, exact on scrubs, paced by the
// playback clock while playing, redrawn in place by an edit.
// ctest: real-time
#include "engine/render/compositor/PreviewRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/planning/CameraAnimator.h"
#include "engine/render/compositor/EffectRenderPlan.h"
#include "engine/render/composition/FFmpegCompositionFrameReader.h"
#include "engine/render/compositor/PreviewCompositionPlanner.h"
#include "tests/fakes/FakeCompositionFrameReader.h"
#include "tests/support/ExportSessions.h"
#include "tests/support/PreviewFrameCatcher.h"
#include "tests/support/PreviewProjects.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz::render {
namespace preview_renderer_test {

using namespace std::chrono_literals;

CameraAnimator editorAnimator() {
  return CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
}

PreviewRenderer::Options optionsFor(const PreviewCompositionPlanner& planner, std::shared_ptr<PreviewFrameMailbox> mailbox) {
  PreviewRenderer::Options options;
  options.mailbox = std::move(mailbox);
  options.framesPerSecond = 30;
  options.workers = 2;
  options.clearSourceWidth = static_cast<int>(planner.sourceSize().width);
  options.clearSourceHeight = static_cast<int>(planner.sourceSize().height);
  // As the editor reads: the decoder with frame threads of its own.
  options.makeReader = planner.readerFactory(4);
  return options;
}

std::shared_ptr<const EffectFrameCompositor> compositorOf(PreviewCompositionPlanner& planner, const EditorSession& session,
                                                          const PreviewRenderSettings& settings) {
  return planner.compositor(session.prepareReframedTimeline(planner.sourceSize(), settings.aspect),
                            session.sharedEvents(), settings);
}

TEST(PreviewRendererTest, TheFrameAtATimeIsTheExportsFrameAtThatSourceTime) {
  testing::TemporaryFolder folder;
  testing::PreviewProjectOptions project;
  project.screen = {.width = 320, .height = 180, .durationSeconds = 3, .withAudio = false, .maxBFrames = 2};
  project.camera = testing::TestClipOptions{.width = 160, .height = 120, .durationSeconds = 3, .withAudio = false};
  const EditorSession session = testing::everyEffectSession(folder / "project", project);
  const CameraAnimator animator = editorAnimator();

  struct Case {
    const char* name;
    MotionBlurQualityMode blur;
    ExportAspectPreset aspect;
    int width;
    int height;
    double seconds;
  };
  const Case cases[] = {
      {"preview blur, early", MotionBlurQualityMode::preview, ExportAspectPreset::horizontal16x9, 320, 180, 0.5},
      {"preview blur, in the zooms", MotionBlurQualityMode::preview, ExportAspectPreset::horizontal16x9, 320, 180, 1.6},
      {"export blur", MotionBlurQualityMode::export_, ExportAspectPreset::horizontal16x9, 320, 180, 2.0},
      {"square, reframed", MotionBlurQualityMode::preview, ExportAspectPreset::square1x1, 180, 180, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreviewRenderSettings settings{c.width, c.height, 30, c.aspect, c.blur};
    PreviewCompositionPlanner planner(session.package(), animator);
    auto mailbox = std::make_shared<PreviewFrameMailbox>();
    testing::PreviewFrameCatcher catcher(mailbox);
    PreviewRenderer renderer(optionsFor(planner, mailbox));
    // The second compositor shares the first one's framing plate, as after an edit elsewhere.
    const auto first = compositorOf(planner, session, settings);
    const auto second = compositorOf(planner, session, settings);
    ASSERT_EQ(first->framingPlate(), second->framingPlate());
    renderer.setCompositor(second);
    renderer.show(c.seconds);
    const std::optional<media::VideoFrame> shown = catcher.waitForTime(c.seconds);
    ASSERT_TRUE(shown.has_value());

    // The export of the same session at the same size and rate, frame k = t × 30.
    const EffectRenderPlan plan =
        makeEffectRenderPlan(session, {c.width, c.height, 30, c.aspect, c.blur}, animator, 1);
    const EffectFrameCompositor& exported = plan.videoComposition->compositor();
    ASSERT_TRUE(exported.blurs());
    ASSERT_TRUE(exported.inputs().cameraComposite.has_value());
    FFmpegCompositionFrameReader reader(plan.asset->composition, framePoolFor(plan.asset->composition));
    const std::int64_t k = std::llround(c.seconds * 30);
    const media::VideoFrame source = reader.frameAt(exported.frameTime(k)).image;
    graphics::BgraImage expected(c.width, c.height);
    EffectFrameCompositor::Scratch scratch;
    exported.render(k, source, expected.view(), scratch);

    ASSERT_EQ(shown->width(), c.width);
    ASSERT_EQ(shown->height(), c.height);
    for (int y = 0; y < c.height; ++y) {
      ASSERT_EQ(std::memcmp(shown->row(y), expected.view().row(y), static_cast<std::size_t>(c.width) * 4), 0)
          << "row " << y;
    }
  }
}

TEST(PreviewRendererTest, ScrubsShowTheDecodersFrameForwardBackAndAtTheEnd) {
  testing::TemporaryFolder folder;
  testing::PreviewProjectOptions project;
  project.screen = {.width = 320, .height = 180, .durationSeconds = 2, .withAudio = false, .maxBFrames = 3};
  const EditorSession session = testing::previewSession(folder / "project", project, testing::plainTimeline());
  PreviewCompositionPlanner planner(session.package(), editorAnimator());
  ASSERT_TRUE(planner.source().has_value());
  auto mailbox = std::make_shared<PreviewFrameMailbox>();
  testing::PreviewFrameCatcher catcher(mailbox);
  PreviewRenderer renderer(optionsFor(planner, mailbox));
  renderer.setCompositor(compositorOf(planner, session, {320, 180, 30, ExportAspectPreset::horizontal16x9}));

  FFmpegCompositionFrameReader decoder(*planner.source(), framePoolFor(*planner.source()));
  const double lastFrame = 59.0 / 30;
  for (const double t : {0.5, 1.0, 1.2, 0.2, lastFrame, 1.0 / 30, 0.0, 1.5}) {
    SCOPED_TRACE(t);
    const std::size_t before = catcher.count();
    renderer.show(t);
    const std::optional<media::VideoFrame> shown = catcher.waitForTime(t, before);
    ASSERT_TRUE(shown.has_value());
    const media::VideoFrame decoded = decoder.frameAt(t).image;
    const int expected = testing::readBgraFrameIndex(decoded.data(), decoded.stride(), decoded.width());
    EXPECT_EQ(expected, std::lround(t * 30));
    EXPECT_EQ(testing::readBgraFrameIndex(shown->data(), shown->stride(), shown->width()), expected);
  }
}

TEST(PreviewRendererTest, ABurstOfScrubsEndsOnTheLastAndNeverStepsBack) {
  testing::TemporaryFolder folder;
  testing::PreviewProjectOptions project;
  project.screen = {.width = 320, .height = 180, .durationSeconds = 2, .withAudio = false, .maxBFrames = 2};
  const EditorSession session = testing::previewSession(folder / "project", project, testing::plainTimeline());
  PreviewCompositionPlanner planner(session.package(), editorAnimator());
  auto mailbox = std::make_shared<PreviewFrameMailbox>();
  testing::PreviewFrameCatcher catcher(mailbox);
  PreviewRenderer renderer(optionsFor(planner, mailbox));
  renderer.setCompositor(compositorOf(planner, session, {320, 180, 30, ExportAspectPreset::horizontal16x9}));

  // A drag across the movie, faster than frames are drawn: later requests are later times.
  for (int k = 1; k <= 40; ++k) renderer.show(k / 30.0);
  const std::optional<media::VideoFrame> last = catcher.waitForTime(40 / 30.0);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(testing::readBgraFrameIndex(last->data(), last->stride(), last->width()), 40);
  std::this_thread::sleep_for(100ms);
  const std::vector<double> times = catcher.times();
  EXPECT_NEAR(times.back(), 40 / 30.0, 1e-6);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i], times[i - 1]) << "post " << i;
}

// A project without a movie: the overlays are drawn over a clear picture.
struct ClearProject {
  testing::TemporaryFolder folder;
  ProjectPackage package{folder / "project", ProjectManifest{}};
  PreviewCompositionPlanner planner{package, editorAnimator()};
  std::shared_ptr<PreviewFrameMailbox> mailbox = std::make_shared<PreviewFrameMailbox>();
  PreviewRenderSettings settings{192, 108, 30};

  std::shared_ptr<const EffectFrameCompositor> compositor(bool watermark) {
    TimelineModel timeline = testing::plainTimeline();
    timeline.watermarkTrack.style = WatermarkStyle::make(
        {.enabled = watermark, .text = "Edited", .imagePath = std::nullopt, .opacity = 1, .widthFraction = 0.5, .marginFraction = 0.05});
    return planner.compositor(timeline, {}, settings);
  }
};

// The frames drawn once drawing has stopped for a while (the read-ahead is full).
std::size_t settledDrawings(const PreviewRenderer& renderer) {
  std::size_t drawn = renderer.statistics().renderMilliseconds.size();
  for (int quiet = 0; quiet < 10;) {
    std::this_thread::sleep_for(30ms);
    const std::size_t now = renderer.statistics().renderMilliseconds.size();
    quiet = now == drawn ? quiet + 1 : 0;
    drawn = now;
  }
  return drawn;
}

TEST(PreviewRendererTest, AnEditRedrawsTheShownFrameWhetherPausedOrPlaying) {
  ClearProject project;
  ASSERT_FALSE(project.planner.source().has_value());
  testing::PreviewFrameCatcher catcher(project.mailbox);
  PreviewRenderer renderer(optionsFor(project.planner, project.mailbox));
  const auto plain = project.compositor(false);
  const auto marked = project.compositor(true);
  renderer.setCompositor(plain);
  renderer.show(1);
  const std::optional<media::VideoFrame> before = catcher.waitForTime(1);
  ASSERT_TRUE(before.has_value());

  // Paused: the same instant again, with the watermark.
  std::size_t posted = catcher.count();
  renderer.setCompositor(marked);
  const auto edited = catcher.waitFor([&](const media::VideoFrame& f) { return !testing::samePixels(f, *before); }, posted);
  ASSERT_TRUE(edited.has_value());
  EXPECT_DOUBLE_EQ(testing::PreviewFrameCatcher::secondsOf(*edited), 1);

  // Playing on the real clock: the look changes back and the frames go on.
  const auto start = std::chrono::steady_clock::now();
  renderer.play(0, 30, [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
  posted = catcher.count();
  ASSERT_TRUE(catcher.waitFor([&](const media::VideoFrame& f) { return testing::samePixels(f, *edited); }, posted));
  renderer.setCompositor(plain);
  posted = catcher.count();
  const auto replayed = catcher.waitFor([&](const media::VideoFrame& f) { return testing::samePixels(f, *before); }, posted);
  ASSERT_TRUE(replayed.has_value());
  const double editedAt = testing::PreviewFrameCatcher::secondsOf(*replayed);
  EXPECT_TRUE(catcher.waitFor([&](const media::VideoFrame& f) { return testing::PreviewFrameCatcher::secondsOf(f) > editedAt; },
                              catcher.count()));
  EXPECT_FALSE(renderer.statistics().editMilliseconds.empty());
}

// Edits faster than frames are drawn, alternating a slow large picture with a quick small one:
// a large drawing that finishes after the last edit's small one must not be posted over it.
TEST(PreviewRendererTest, ABurstOfEditsEndsOnTheLastEditsPicture) {
  ClearProject project;
  testing::PreviewFrameCatcher catcher(project.mailbox);
  PreviewRenderer renderer(optionsFor(project.planner, project.mailbox));
  TimelineModel timeline = testing::plainTimeline();
  timeline.watermarkTrack.style = WatermarkStyle::make(
      {.enabled = true, .text = "Edited", .imagePath = std::nullopt, .opacity = 1, .widthFraction = 0.5, .marginFraction = 0.05});
  const auto large = project.planner.compositor(timeline, {}, {1920, 1080, 30});
  const auto small = project.planner.compositor(timeline, {}, {192, 108, 30});
  renderer.setCompositor(small);
  renderer.show(1);
  ASSERT_TRUE(catcher.waitForTime(1).has_value());

  const std::size_t posted = catcher.count();
  for (int edit = 0; edit < 40; ++edit) {
    renderer.setCompositor(large);
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (edit % 5)));
    renderer.setCompositor(small);
  }
  ASSERT_TRUE(catcher.waitFor([](const media::VideoFrame& f) { return f.width() == 192; }, posted));
  // Every drawing the burst started has finished by now.
  std::this_thread::sleep_for(500ms);
  const auto newest = project.mailbox->newerThan(0);
  ASSERT_TRUE(newest.has_value());
  EXPECT_EQ(newest->frame.width(), 192);
}

// Frames read ahead with the old look are drawn again (by the workers, from the pictures already
// decoded): once playback moves on after an edit, every frame it posts has the new look.
TEST(PreviewRendererTest, AnEditWhilePlayingLeavesNoFrameOfTheOldLookToCome) {
  ClearProject project;
  testing::PreviewFrameCatcher catcher(project.mailbox);
  auto clockValue = std::make_shared<std::atomic<double>>(0);
  PreviewRenderer renderer(optionsFor(project.planner, project.mailbox));
  const auto plain = project.compositor(false);
  const auto marked = project.compositor(true);
  renderer.setCompositor(plain);
  renderer.play(0, 2, [clockValue] { return clockValue->load(); });
  ASSERT_TRUE(catcher.waitForTime(0));
  // The clock stands still: the frames ahead of it are all drawn with the plain look.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (renderer.statistics().renderMilliseconds.size() < 12 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_GE(renderer.statistics().renderMilliseconds.size(), 12u);
  const std::size_t readAhead = settledDrawings(renderer) - 1;
  const std::size_t posted = catcher.count();
  renderer.setCompositor(marked);
  media::VideoFrame clear = media::VideoFrame::allocate(static_cast<int>(project.planner.sourceSize().width),
                                                        static_cast<int>(project.planner.sourceSize().height));
  for (int y = 0; y < clear.height(); ++y) std::memset(clear.row(y), 0, static_cast<std::size_t>(clear.width()) * 4);
  EffectFrameCompositor::Scratch scratch;

  // Before the clock moves, the frame on screen shows the edit, and every frame read ahead is
  // drawn again, the one waiting for its time too, so it is ready when its time comes.
  const std::optional<media::VideoFrame> again = catcher.waitForTime(0, posted);
  ASSERT_TRUE(again.has_value());
  media::VideoFrame expectedAgain = media::VideoFrame::allocate(marked->outputWidth(), marked->outputHeight());
  marked->renderAt(0, clear, {expectedAgain.data(), expectedAgain.width(), expectedAgain.height(), expectedAgain.stride()},
                   scratch);
  EXPECT_TRUE(testing::samePixels(*again, expectedAgain));
  const auto redrawn = std::chrono::steady_clock::now() + 20s;
  while (renderer.statistics().renderMilliseconds.size() < 2 * readAhead + 2 &&
         std::chrono::steady_clock::now() < redrawn) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(renderer.statistics().renderMilliseconds.size(), 2 * readAhead + 2);

  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(k);
    *clockValue = k / 30.0;
    const std::optional<media::VideoFrame> shown = catcher.waitForTime(k / 30.0, posted);
    ASSERT_TRUE(shown.has_value());
    media::VideoFrame expected = media::VideoFrame::allocate(marked->outputWidth(), marked->outputHeight());
    marked->renderAt(k / 30.0, clear, {expected.data(), expected.width(), expected.height(), expected.stride()},
                     scratch);
    EXPECT_TRUE(testing::samePixels(*shown, expected));
  }
  EXPECT_EQ(renderer.statistics().dropped, 0);
}

// A resized canvas is an edit with a new picture size. Paused after the frames after the still
// were read ahead, and playing with the read-ahead drawn at the old size: the first picture after
// the resize has the new size, and no picture of the old size follows it.
TEST(PreviewRendererTest, AResizeDrawsTheNewSizeFirstAndNoOldSizedPictureAfterIt) {
  ClearProject project;
  testing::PreviewFrameCatcher catcher(project.mailbox);
  auto clockValue = std::make_shared<std::atomic<double>>(0);
  PreviewRenderer renderer(optionsFor(project.planner, project.mailbox));
  const auto small = project.compositor(true);
  project.settings = {384, 216, 30};
  const auto large = project.compositor(true);
  const auto widthsUntil = [&](double seconds, std::size_t after) {
    std::vector<int> widths;
    const auto last = catcher.waitFor(
        [&](const media::VideoFrame& frame) {
          widths.push_back(frame.width());
          return frame.width() == 384 && std::fabs(testing::PreviewFrameCatcher::secondsOf(frame) - seconds) < 1e-6;
        },
        after);
    EXPECT_TRUE(last.has_value());
    return widths;
  };

  renderer.setCompositor(small);
  renderer.show(1);
  ASSERT_TRUE(catcher.waitForTime(1).has_value());
  // The still has stood long enough for the frames after it to be read.
  std::this_thread::sleep_for(std::chrono::duration<double>(PreviewRenderer::kPrefetchAfterSeconds) + 300ms);
  std::size_t posted = catcher.count();
  renderer.setCompositor(large);
  EXPECT_EQ(widthsUntil(1, posted), std::vector<int>{384});

  renderer.setCompositor(small);
  renderer.play(0, 2, [clockValue] { return clockValue->load(); });
  ASSERT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return frame.width() == 192; }, catcher.count()));
  settledDrawings(renderer);
  posted = catcher.count();
  renderer.setCompositor(large);
  for (int k = 1; k <= 10; ++k) {
    *clockValue = k / 30.0;
    ASSERT_TRUE(catcher.waitForTime(k / 30.0, posted).has_value()) << k;
  }
  const std::vector<int> widths = widthsUntil(10 / 30.0, posted);
  ASSERT_FALSE(widths.empty());
  EXPECT_EQ(widths.front(), 384);
  EXPECT_EQ(std::count(widths.begin(), widths.end(), 192), 0);
}

TEST(PreviewRendererTest, PlaybackPostsEachFrameWhenTheClockReachesItAndStopsAtTheEnd) {
  ClearProject project;
  testing::PreviewFrameCatcher catcher(project.mailbox);
  auto clockValue = std::make_shared<std::atomic<double>>(0.5);
  const auto clock = [clockValue] { return clockValue->load(); };
  catcher.watchClock(clock);
  PreviewRenderer renderer(optionsFor(project.planner, project.mailbox));
  renderer.setCompositor(project.compositor(true));
  renderer.play(0.5, 1.0, clock);
  ASSERT_TRUE(catcher.waitForTime(0.5));
  for (int k = 16; k <= 36; ++k) {
    *clockValue = k / 30.0;
    if (k <= 30) {
      ASSERT_TRUE(catcher.waitForTime(k / 30.0)) << k;
    }
  }
  std::this_thread::sleep_for(100ms);
  const std::vector<double> times = catcher.times();
  const std::vector<double> clocks = catcher.clockAtPost();
  ASSERT_EQ(times.size(), 16u);  // 15/30 … 30/30, each once, none after the end
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_NEAR(times[i], (15 + static_cast<double>(i)) / 30, 1e-6);
    EXPECT_GE(clocks[i] + 1e-6, times[i]) << "posted before its time";  // times are whole microseconds
  }
  EXPECT_EQ(renderer.statistics().dropped, 0);
}

TEST(PreviewRendererTest, FramesAWholeFrameLateAreDroppedAndCounted) {
  ClearProject project;
  testing::PreviewFrameCatcher catcher(project.mailbox);
  auto clockValue = std::make_shared<std::atomic<double>>(0.9);
  PreviewRenderer renderer(optionsFor(project.planner, project.mailbox));
  renderer.setCompositor(project.compositor(false));
  // The clock is already near the end: the frames before it are late.
  renderer.play(0, 1, [clockValue] { return clockValue->load(); });
  ASSERT_TRUE(catcher.waitForTime(0.9));
  EXPECT_GT(renderer.statistics().dropped, 0);
  for (const double t : catcher.times()) EXPECT_GE(t, 0.9 - 1.0 / 30);
}

// A clock that jumps two seconds ahead of what is read: the frames whose time has passed are
// neither read nor drawn; the one at the clock shows while the clock stands, and playback goes on
// a little further ahead. Every frame is either posted or counted as dropped.
TEST(PreviewRendererTest, PlaybackThatFallsBehindSkipsToTheClockAndPlaysOn) {
  ClearProject project;
  testing::PreviewFrameCatcher catcher(project.mailbox);
  auto clockValue = std::make_shared<std::atomic<double>>(0);
  PreviewRenderer renderer(optionsFor(project.planner, project.mailbox));
  renderer.setCompositor(project.compositor(true));
  renderer.play(0, 3, [clockValue] { return clockValue->load(); });
  ASSERT_TRUE(catcher.waitForTime(0));
  const std::size_t drawnBefore = settledDrawings(renderer);

  *clockValue = 2.0;
  ASSERT_TRUE(catcher.waitForTime(2.0));
  EXPECT_LT(renderer.statistics().renderMilliseconds.size(), drawnBefore + 10) << "the passed frames were drawn";

  const auto resume = 61 + static_cast<int>(std::ceil(PreviewRenderer::kCatchUpSeconds * 30));
  for (int k = resume; k <= 75; ++k) {
    *clockValue = k / 30.0;
    ASSERT_TRUE(catcher.waitForTime(k / 30.0)) << k;
  }
  std::vector<double> expected{0, 2.0};
  for (int k = resume; k <= 75; ++k) expected.push_back(k / 30.0);
  const std::vector<double> times = catcher.times();
  ASSERT_EQ(times.size(), expected.size());
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-6) << i;
  // The count of a post may follow the picture by a moment.
  const auto counted = [&] { return renderer.statistics().posted + renderer.statistics().dropped; };
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (counted() < 76 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(counted(), 76);
}

TEST(PreviewRendererTest, AReaderThatFailsLeavesTheOverlaysOverAClearPicture) {
  ClearProject project;
  testing::PreviewFrameCatcher catcher(project.mailbox);
  PreviewRenderer::Options options = optionsFor(project.planner, project.mailbox);
  options.makeReader = []() -> std::unique_ptr<CompositionFrameReading> { throw std::runtime_error("unreadable"); };
  PreviewRenderer renderer(std::move(options));
  renderer.setCompositor(project.compositor(true));
  renderer.show(0.25);
  EXPECT_TRUE(catcher.waitForTime(0.25));
}

TEST(PreviewRendererTest, DestroyedWhilePlayingItPostsNothingMore) {
  ClearProject project;
  auto posts = std::make_shared<std::atomic<int>>(0);
  project.mailbox->setOnPosted([posts] { ++*posts; });
  {
    PreviewRenderer renderer(optionsFor(project.planner, project.mailbox));
    renderer.setCompositor(project.compositor(true));
    const auto start = std::chrono::steady_clock::now();
    renderer.play(0, 60, [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (*posts < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    ASSERT_GE(*posts, 3);
  }
  const int afterwards = *posts;
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(*posts, afterwards);
}

TEST(PreviewRendererTest, WorkersAreOneFewerThanTheProcessorsAndNoMoreThanTheFrameRateNeeds) {
  struct Case {
    std::int64_t processors;
    int workers;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{8, 2}, Case{64, 2}}) {
    EXPECT_EQ(PreviewRenderer::workersFor(c.processors), c.workers) << c.processors;
  }
}

// A recording read through a fake reader that hands out frame k (time k / 30) only once the test
// has let it through, and logs what was read; every picture is the same clear one.
struct GatedRecording {
  std::shared_ptr<testing::FakeFrameScript> script = std::make_shared<testing::FakeFrameScript>();
  media::VideoFrame clear;
  std::mutex mutex;
  std::condition_variable opened;
  std::int64_t allowed = std::numeric_limits<std::int64_t>::max();
  std::vector<std::int64_t> reads;

  GatedRecording(int width, int height) : clear(media::VideoFrame::allocate(width, height)) {
    for (int y = 0; y < height; ++y) std::memset(clear.row(y), 0, static_cast<std::size_t>(width) * 4);
    script->image = [this](double seconds) {
      const std::int64_t index = std::llround(seconds * 30);
      std::unique_lock lock(mutex);
      opened.wait_for(lock, 20s, [&] { return index <= allowed; });
      reads.push_back(index);
      return clear;
    };
  }
  ~GatedRecording() { allow(std::numeric_limits<std::int64_t>::max()); }

  void allow(std::int64_t index) {
    {
      const std::lock_guard lock(mutex);
      allowed = index;
    }
    opened.notify_all();
  }
  std::vector<std::int64_t> readSoFar() {
    const std::lock_guard lock(mutex);
    return reads;
  }
  PreviewRenderer::ReaderFactory factory() const {
    return [script = script]() -> std::unique_ptr<CompositionFrameReading> {
      return std::make_unique<testing::FakeCompositionFrameReader>(script);
    };
  }
  // What `compositor` draws at `seconds` over the recording's picture.
  media::VideoFrame expected(const EffectFrameCompositor& compositor, double seconds) const {
    media::VideoFrame frame = media::VideoFrame::allocate(compositor.outputWidth(), compositor.outputHeight());
    EffectFrameCompositor::Scratch scratch;
    compositor.renderAt(seconds, clear, {frame.data(), frame.width(), frame.height(), frame.stride()}, scratch);
    return frame;
  }
};

// Opens the gate when it goes, before the renderer made before it is destroyed: a decode thread
// held at the gate would keep the renderer's destructor waiting.
// A renderer over `project` that reads through a gated recording. The gate opens before the
// renderer stops, so none of its threads waits on for a frame that is never let through.
struct GatedPreview {
  explicit GatedPreview(ClearProject& project)
      : recording(static_cast<int>(project.planner.sourceSize().width),
                  static_cast<int>(project.planner.sourceSize().height)),
        catcher(project.mailbox),
        renderer(optionsReadingFrom(project, recording)) {}
  ~GatedPreview() { recording.allow(std::numeric_limits<std::int64_t>::max()); }

  static PreviewRenderer::Options optionsReadingFrom(ClearProject& project, GatedRecording& recording) {
    PreviewRenderer::Options options = optionsFor(project.planner, project.mailbox);
    options.makeReader = recording.factory();
    return options;
  }

  GatedRecording recording;
  testing::PreviewFrameCatcher catcher;
  PreviewRenderer renderer;
};

template <class Done>
bool waitUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The next frame is still being read (a busy machine, a slow decoder) when an edit comes: the
// frame on screen shows the edit at once instead of after the next frame.
TEST(PreviewRendererTest, AnEditWhileTheNextFrameIsStillComingRedrawsTheFrameOnScreenAtOnce) {
  ClearProject project;
  GatedPreview preview(project);
  GatedRecording& recording = preview.recording;
  testing::PreviewFrameCatcher& catcher = preview.catcher;
  PreviewRenderer& renderer = preview.renderer;
  recording.allow(0);
  const auto plain = project.compositor(false);
  const auto marked = project.compositor(true);
  renderer.setCompositor(plain);
  auto clockValue = std::make_shared<std::atomic<double>>(0);
  renderer.play(0, 2, [clockValue] { return clockValue->load(); });
  ASSERT_TRUE(catcher.waitForTime(0));
  ASSERT_TRUE(waitUntil([&] { return recording.readSoFar().size() >= 1; }));

  const std::size_t posted = catcher.count();
  renderer.setCompositor(marked);
  const media::VideoFrame expected = recording.expected(*marked, 0);
  const auto again = catcher.waitFor([&](const media::VideoFrame& f) { return testing::samePixels(f, expected); }, posted);
  ASSERT_TRUE(again.has_value());
  EXPECT_DOUBLE_EQ(testing::PreviewFrameCatcher::secondsOf(*again), 0);
  EXPECT_EQ(recording.readSoFar(), std::vector<std::int64_t>{0}) << "the edit waited for the next frame";

  // Playback goes on with the new look.
  recording.allow(std::numeric_limits<std::int64_t>::max());
  *clockValue = 1.0 / 30;
  const auto next = catcher.waitForTime(1.0 / 30, posted);
  ASSERT_TRUE(next.has_value());
  EXPECT_TRUE(testing::samePixels(*next, recording.expected(*marked, 1.0 / 30)));
}

// A frame that reaches a worker already a whole frame late is not drawn (`present` would only
// drop it), and playback a little behind skips as many frames as it was late, not a fifth of a
// second of them.
TEST(PreviewRendererTest, LateFramesAreNotDrawnAndALittleLatenessSkipsOnlyAFewFrames) {
  ClearProject project;
  GatedPreview preview(project);
  GatedRecording& recording = preview.recording;
  testing::PreviewFrameCatcher& catcher = preview.catcher;
  PreviewRenderer& renderer = preview.renderer;
  recording.allow(0);
  renderer.setCompositor(project.compositor(true));
  auto clockValue = std::make_shared<std::atomic<double>>(0);
  renderer.play(0, 3, [clockValue] { return clockValue->load(); });
  ASSERT_TRUE(catcher.waitForTime(0));

  // Frame 1 is read two and a half frames late: it is dropped, and so is frame 2, read while the
  // clock stands there; frame 3, at the clock, is read and shown; 4 to 6 are skipped.
  *clockValue = 3.5 / 30;
  recording.allow(1);
  ASSERT_TRUE(waitUntil([&] { return renderer.statistics().dropped >= 1; }));
  recording.allow(std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(catcher.waitForTime(3.0 / 30));
  for (int k = 7; k <= 10; ++k) {
    *clockValue = k / 30.0;
    ASSERT_TRUE(catcher.waitForTime(k / 30.0)) << k;
  }
  const std::vector<double> times = catcher.times();
  const std::vector<double> expected{0, 3.0 / 30, 7.0 / 30, 8.0 / 30, 9.0 / 30, 10.0 / 30};
  ASSERT_EQ(times.size(), expected.size());
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-6) << i;

  const std::vector<std::int64_t> reads = recording.readSoFar();
  for (const std::int64_t skipped : {4, 5, 6}) EXPECT_EQ(std::count(reads.begin(), reads.end(), skipped), 0) << skipped;
  const PreviewRenderer::Statistics statistics = renderer.statistics();
  ASSERT_GE(statistics.frames.size(), 11u);
  using Outcome = PreviewRenderer::FrameTrace::Outcome;
  for (const PreviewRenderer::FrameTrace& frame : statistics.frames) {
    SCOPED_TRACE(frame.index);
    if (frame.index > 10) break;
    const bool shown = frame.index == 0 || frame.index == 3 || frame.index >= 7;
    EXPECT_EQ(frame.outcome, shown ? Outcome::posted : Outcome::skipped);
    EXPECT_EQ(frame.drawnMilliseconds >= 0, shown) << "drawn";
  }
}

// Paused on a still, the frames playback from it starts with are read ahead once it has stood a
// moment: playback draws them at once instead of waiting for the decoder, and reads on after them.
TEST(PreviewRendererTest, PlaybackFromAStillStartsWithTheFramesReadWhileItStood) {
  ClearProject project;
  GatedPreview preview(project);
  GatedRecording& recording = preview.recording;
  testing::PreviewFrameCatcher& catcher = preview.catcher;
  PreviewRenderer& renderer = preview.renderer;
  renderer.setCompositor(project.compositor(true));
  renderer.show(1.0);
  ASSERT_TRUE(catcher.waitForTime(1.0));
  // 30 for the still, then the frames from 30 on, as many as playback reads ahead.
  ASSERT_TRUE(waitUntil([&] { return recording.readSoFar().size() >= 13; }));
  std::this_thread::sleep_for(100ms);
  const std::vector<std::int64_t> ahead = recording.readSoFar();
  ASSERT_GE(ahead.size(), 13u);
  for (std::size_t i = 1; i < ahead.size(); ++i) EXPECT_EQ(ahead[i], 30 + static_cast<std::int64_t>(i) - 1) << i;

  // Playback reads on after them, not again.
  recording.allow(ahead.back() + 1);
  auto clockValue = std::make_shared<std::atomic<double>>(1.0);
  const std::size_t posted = catcher.count();
  renderer.play(1.0, 3, [clockValue] { return clockValue->load(); });
  const std::int64_t last = ahead.back();
  for (std::int64_t k = 30; k <= last; ++k) {
    *clockValue = static_cast<double>(k) / 30;
    ASSERT_TRUE(catcher.waitForTime(static_cast<double>(k) / 30, posted)) << k;
  }
  const std::vector<std::int64_t> reads = recording.readSoFar();
  ASSERT_GT(reads.size(), ahead.size());
  EXPECT_EQ(reads[ahead.size()], last + 1) << "read again after the still";
  EXPECT_EQ(renderer.statistics().dropped, 0);
}

}  // namespace preview_renderer_test
}  // namespace zividadaz::render
