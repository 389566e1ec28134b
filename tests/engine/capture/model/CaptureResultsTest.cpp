#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/capture/model/CameraCaptureTrackResult.h"
#include "engine/capture/model/CaptureGeometrySample.h"
#include "engine/capture/model/ScreenCaptureResult.h"

namespace zividadaz {
namespace capture_results_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CaptureResultsTest, GeometrySampleReplacesWhatIsNotUsable) {
  const CaptureGeometrySample sample = CaptureGeometrySample::make({.timestamp = kNaN,
                                                                    .screenRect = {100, 100, -50, -20},
                                                                    .contentRect = {0, 0, 800, 600},
                                                                    .scaleFactor = kInf,
                                                                    .surfaceSizePixels = {-10, kNaN}});
  EXPECT_EQ(sample.timestamp, 0);
  EXPECT_EQ(sample.screenRect, (Rect2D{50, 80, 50, 20}));
  EXPECT_EQ(sample.contentRect, (Rect2D{0, 0, 800, 600}));
  EXPECT_EQ(sample.scaleFactor, 1);
  EXPECT_EQ(sample.surfaceSizePixels, (Size2D{0, 0}));

  const CaptureGeometrySample kept = CaptureGeometrySample::make(
      {.timestamp = 5, .scaleFactor = 0, .surfaceSizePixels = {kInf, 1080}});
  EXPECT_EQ(kept.timestamp, 5);
  EXPECT_EQ(kept.scaleFactor, 0);  // finite: the normaliser decides what a zero scale means
  EXPECT_EQ(kept.surfaceSizePixels, (Size2D{0, 1080}));

  // Standardising leaves a non-finite side alone.
  const CaptureGeometrySample open = CaptureGeometrySample::make({.screenRect = {1, 2, kNaN, -kInf}});
  EXPECT_EQ(open.screenRect.x, 1);
  EXPECT_TRUE(std::isnan(open.screenRect.width));
  EXPECT_EQ(open.screenRect.height, -kInf);
}

TEST(CaptureResultsTest, StartAndEndTimesAreMadeUsable) {
  const struct {
    double start;
    double end;
    double expectedStart;
    double expectedEnd;
    const char* name;
  } cases[] = {
      {kNaN, 12, 0, 12, "no start"},
      {10, 4, 10, 10, "end before start"},
      {10, kInf, 10, 10, "endless"},
      {10, kNaN, 10, 10, "no end"},
      {-kInf, -5, 0, 0, "both before 1970"},
      {3, 7.5, 3, 7.5, "usable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto camera =
        CameraCaptureTrackResult::make({.mediaURL = "camera.mov", .startedAt = c.start, .endedAt = c.end});
    EXPECT_EQ(camera.startedAt, c.expectedStart);
    EXPECT_EQ(camera.endedAt, c.expectedEnd);
    EXPECT_EQ(camera.duration(), c.expectedEnd - c.expectedStart);
    const auto screen =
        ScreenCaptureResult::make({.screenSourceURL = "screen.mov", .startedAt = c.start, .endedAt = c.end});
    EXPECT_EQ(screen.startedAt, c.expectedStart);
    EXPECT_EQ(screen.endedAt, c.expectedEnd);
    EXPECT_EQ(screen.duration(), c.expectedEnd - c.expectedStart);
  }
}

TEST(CaptureResultsTest, DurationOfTimesWrittenLaterIsNeverNegative) {
  ScreenCaptureResult screen = ScreenCaptureResult::make({.startedAt = 0, .endedAt = 1});
  screen.startedAt = 5;
  screen.endedAt = 3;
  EXPECT_EQ(screen.duration(), 0);
  screen.endedAt = kInf;
  EXPECT_EQ(screen.duration(), 0);

  CameraCaptureTrackResult camera;
  camera.startedAt = 5;
  camera.endedAt = kNaN;
  EXPECT_EQ(camera.duration(), 0);
  camera.endedAt = 3;
  EXPECT_EQ(camera.duration(), 0);
}

}  // namespace capture_results_test
}  // namespace zividadaz
