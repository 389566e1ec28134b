#include "engine/capture/writer/GeometryTimelineRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zividadaz {
namespace geometry_timeline_recorder_test {

CaptureFrameInfo frameAt(Rect2D screenRect, std::optional<double> scale = 2.0,
                         std::optional<CaptureFrameStatus> status = CaptureFrameStatus::complete) {
  CaptureFrameInfo info;
  info.status = status;
  info.screenRect = screenRect;
  info.contentRect = Rect2D{0, 0, 800, 600};
  info.scaleFactor = scale;
  return info;
}

std::vector<Rect2D> keptScreenRects(const GeometryTimelineRecorder& recorder) {
  std::vector<Rect2D> rects;
  for (const CaptureGeometrySample& sample : recorder.snapshot()) rects.push_back(sample.screenRect);
  return rects;
}

TEST(GeometryTimelineRecorderTest, KeepsASampleOnlyWhenTheGeometryMovedFromTheLastKeptOne) {
  struct Case {
    const char* name;
    std::vector<CaptureFrameInfo> frames;
    std::vector<Rect2D> kept;
  };
  const Rect2D origin{100, 100, 800, 600};
  const Case cases[] = {
      {"a still window", {frameAt(origin), frameAt(origin), frameAt(origin)}, {origin}},
      {"two moves of 0.4: the second is 0.8 from the kept one",
       {frameAt(origin), frameAt({100.4, 100, 800, 600}), frameAt({100.8, 100, 800, 600})},
       {origin, {100.8, 100, 800, 600}}},
      {"exactly 0.5 is dropped, 0.51 kept",
       {frameAt(origin), frameAt({100, 100.5, 800, 600}), frameAt({100, 100, 800.51, 600})},
       {origin, {100, 100, 800.51, 600}}},
      {"a scale change of 0.005 is dropped, 0.02 kept",
       {frameAt(origin, 2.0), frameAt(origin, 2.005), frameAt(origin, 2.02)},
       {origin, origin}},
      {"idle, blank, suspended and stopped frames add nothing; no status is used",
       {frameAt(origin, 2.0, CaptureFrameStatus::idle), frameAt(origin, 2.0, CaptureFrameStatus::blank),
        frameAt(origin, 2.0, CaptureFrameStatus::suspended), frameAt(origin, 2.0, CaptureFrameStatus::stopped),
        frameAt({5, 5, 10, 10}, 2.0, std::nullopt), frameAt({50, 5, 10, 10}, 2.0, CaptureFrameStatus::started)},
       {{5, 5, 10, 10}, {50, 5, 10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeometryTimelineRecorder recorder(Size2D{1600, 1200});
    for (const CaptureFrameInfo& frame : c.frames) recorder.append(frame);
    EXPECT_EQ(keptScreenRects(recorder), c.kept);
  }
}

TEST(GeometryTimelineRecorderTest, AFrameWithoutAScreenRectangleAddsNothing) {
  GeometryTimelineRecorder recorder(Size2D{1600, 1200});
  CaptureFrameInfo info = frameAt({0, 0, 10, 10});
  info.screenRect.reset();
  recorder.append(info);
  recorder.append(CaptureFrameInfo{});
  EXPECT_TRUE(recorder.snapshot().empty());
}

TEST(GeometryTimelineRecorderTest, BuildsTheSampleFromTheFrameAndTheSurface) {
  struct Case {
    const char* name;
    Size2D surface;
    std::optional<double> scale;
    Rect2D expectedContent;
    double expectedScale;
    Size2D expectedSurface;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"scale 2 halves the surface into points", {1920, 1080}, 2.0, {0, 0, 960, 540}, 2.0, {1920, 1080}},
      {"scale 0.5 keeps the pixels", {1920, 1080}, 0.5, {0, 0, 1920, 1080}, 0.5, {1920, 1080}},
      {"no scale counts as 1", {1920, 1080}, std::nullopt, {0, 0, 1920, 1080}, 1.0, {1920, 1080}},
      {"a NaN scale divides by 1 and is stored as 1", {1920, 1080}, nan, {0, 0, 1920, 1080}, 1.0, {1920, 1080}},
      {"an empty surface stays 0", {0, 0}, 1.0, {0, 0, 0, 0}, 1.0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeometryTimelineRecorder recorder(c.surface);
    CaptureFrameInfo info;
    info.screenRect = Rect2D{10, 20, -300, 200};  // negative width, stored standardised
    info.scaleFactor = c.scale;
    const std::optional<CaptureGeometrySample> sample = recorder.makeSample(info);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->screenRect, (Rect2D{-290, 20, 300, 200}));
    EXPECT_EQ(sample->contentRect, c.expectedContent);
    EXPECT_EQ(sample->scaleFactor, c.expectedScale);
    EXPECT_EQ(sample->surfaceSizePixels, c.expectedSurface);
    EXPECT_GT(sample->timestamp, 1.6e9);  // wall-clock seconds since 1970
  }
}

TEST(GeometryTimelineRecorderTest, ANaNDifferenceNeverCountsAsEqual) {
  CaptureGeometrySample a;
  CaptureGeometrySample b;
  EXPECT_TRUE(GeometryTimelineRecorder::approximatelyEquals(a, b, 0.5));
  b.contentRect.height = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(GeometryTimelineRecorder::approximatelyEquals(a, b, 0.5));
  // Times and surfaces are not compared.
  b = a;
  b.timestamp = 99;
  b.surfaceSizePixels = {4, 4};
  EXPECT_TRUE(GeometryTimelineRecorder::approximatelyEquals(a, b, 0.5));
}

}  // namespace geometry_timeline_recorder_test
}  // namespace zividadaz
