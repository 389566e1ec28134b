#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/capture/model/CaptureSelection.h"
#include "engine/capture/model/XcbStreamCaptureError.h"
#include "engine/capture/stream/XcbStreamConfiguration.h"

namespace zividadaz {
namespace capture_selection_test {

using desktop::XcbDisplay;
using desktop::XcbShareableContent;
using desktop::XcbWindow;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

XcbDisplay display(std::uint32_t id, Rect2D frame) {
  return XcbDisplay{id, frame, static_cast<int>(frame.width), static_cast<int>(frame.height), false};
}

XcbWindow window(std::uint32_t id, Rect2D frame) { return XcbWindow{id, frame, "App", 42}; }

// A 1920 × 1080 main display with a 1280 × 1024 one to its right, and three windows.
XcbShareableContent twoDisplays() {
  return XcbShareableContent{{display(401, {0, 0, 1920, 1080}), display(402, {1920, 0, 1280, 1024})},
                             {window(7, {10, 20, 300, 200}), window(70, {0, 0, 640, 480}),
                              window(12, {0, 0, 100.2, 50.5})}};
}

CaptureOptions optionsFor(RecordingTarget target, std::optional<double> mainDisplayHeight = std::nullopt) {
  CaptureOptions options;
  options.target = std::move(target);
  if (mainDisplayHeight) options.mappingContext = CaptureCoordinateMappingContext{std::nullopt, mainDisplayHeight};
  return options;
}

std::string targetNotFoundMessage(const CaptureOptions& options, const XcbShareableContent& content) {
  try {
    selectCaptureTarget(options, content);
  } catch (const XcbStreamCaptureError& error) {
    EXPECT_EQ(error.errorCase(), XcbStreamCaptureErrorCase::targetNotFound);
    return error.what();
  }
  ADD_FAILURE() << "no error";
  return {};
}

TEST(CaptureSelectionTest, DisplaysAreFoundByMainOrTheirExactDecimalID) {
  const XcbShareableContent content = twoDisplays();
  struct Case {
    std::string id;
    std::optional<std::uint32_t> expected;
  };
  for (const Case& c : std::vector<Case>{{"main", 401}, {"402", 402}, {"0402", std::nullopt}, {"", std::nullopt},
                                         {"Main", std::nullopt}, {"999", std::nullopt}}) {
    SCOPED_TRACE(c.id);
    const auto found = findDisplay(c.id, content.displays);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
      EXPECT_EQ(found->displayID, *c.expected);
    }
  }
  EXPECT_FALSE(findDisplay("main", {}).has_value());
}

TEST(CaptureSelectionTest, WindowsAreFoundByExactTextThenByTheUnsignedNumber) {
  const XcbShareableContent content = twoDisplays();
  struct Case {
    std::string id;
    std::optional<std::uint32_t> expected;
  };
  for (const Case& c : std::vector<Case>{{"7", 7},
                                         {"007", 7},
                                         {"+7", 7},
                                         {"070", 70},
                                         {"-5", std::nullopt},
                                         {"7a", std::nullopt},
                                         {" 7", std::nullopt},
                                         {"", std::nullopt},
                                         {"4294967303", std::nullopt},
                                         {"8", std::nullopt}}) {
    SCOPED_TRACE(c.id);
    const auto found = findWindow(c.id, content.windows);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
      EXPECT_EQ(found->windowID, *c.expected);
    }
  }
}

TEST(CaptureSelectionTest, WindowPixelSizeFallsBackRoundsUpAndKeepsAtLeastTwo) {
  struct Case {
    const char* name;
    Rect2D content;
    double scale;
    Size2D expected;
  };
  const Rect2D fallback{5, 5, 30, 40};
  for (const Case& c : std::vector<Case>{
           {"content", {0, 0, 100, 50}, 1, {100, 50}},
           {"rounded up", {0, 0, 100.2, 50.01}, 1, {101, 51}},
           {"scale 2 doubles", {0, 0, 100, 50}, 2, {200, 100}},
           {"scale 0.5 counts as 1", {0, 0, 100, 50}, 0.5, {100, 50}},
           {"infinite scale counts as 1", {0, 0, 100, 50}, kInfinity, {100, 50}},
           {"NaN scale counts as 1", {0, 0, 100, 50}, kNaN, {100, 50}},
           {"1 point wide uses the frame", {0, 0, 1, 50}, 1, {30, 40}},
           {"1 point high uses the frame", {0, 0, 100, 1}, 2, {60, 80}},
           {"tiny frame keeps 2", {0, 0, 0, 0}, 1, {30, 40}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(resolvedWindowCapturePixelSize(c.content, c.scale, fallback), c.expected);
  }
  EXPECT_EQ(resolvedWindowCapturePixelSize({0, 0, 0, 0}, 1, {0, 0, 1, kNaN}), (Size2D{2, 2}));
}

TEST(CaptureSelectionTest, AreaBecomesADisplayLocalTopLeftSourceRectangle) {
  struct Case {
    const char* name;
    Rect2D frame;
    Rect2D area;
    std::optional<double> mainHeight;
    Rect2D expected;
  };
  for (const Case& c : std::vector<Case>{
           {"1440 x 900 main", {0, 0, 1440, 900}, {100, 100, 200, 100}, 900, {100, 700, 200, 100}},
           {"1080 high main", {0, 0, 1920, 1080}, {100, 100, 200, 100}, 1080, {100, 880, 200, 100}},
           {"negative size is standardised", {0, 0, 1920, 1080}, {300, 200, -200, -100}, 1080, {100, 880, 200, 100}},
           {"clipped to the display", {0, 0, 1920, 1080}, {-50, -50, 150, 100}, 1080, {0, 1030, 100, 50}},
           // The second display: right of the main one, tops aligned, so its bottom is 56 points
           // above the main display's bottom in the y-up space.
           {"second display", {1920, 0, 1280, 1024}, {2000, 100, 200, 100}, 1080, {80, 880, 200, 100}},
           {"without a main height the frame is kept", {0, 0, 1440, 900}, {100, 100, 200, 100}, std::nullopt,
            {100, 700, 200, 100}},
           {"non-finite main height is ignored", {0, 100, 1440, 900}, {100, 100, 200, 100}, kInfinity,
            {100, 800, 200, 100}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(areaSourceRect(c.area, display(9, c.frame), c.mainHeight), c.expected);
  }
}

TEST(CaptureSelectionTest, AreaOverlappingOnePointOrLessNamesTheDisplayNumber) {
  const XcbShareableContent content = twoDisplays();
  struct Case {
    const char* name;
    Rect2D area;
  };
  for (const Case& c : std::vector<Case>{{"wholly outside", {5000, 5000, 200, 100}},
                                         {"one point wide overlap", {1919, 100, 200, 100}},
                                         {"empty", {100, 100, 0, 0}},
                                         {"NaN", {kNaN, 100, 200, 100}}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(targetNotFoundMessage(optionsFor(RecordingTarget::area("main", c.area), 1080), content),
              "Unable to find capture target: 401.");
  }
}

TEST(CaptureSelectionTest, SelectionSizesEachTargetKind) {
  XcbShareableContent content = twoDisplays();
  content.displays.push_back(XcbDisplay{403, {0, 0, 1, 0}, 1, 0, false});

  const CaptureSelection main = selectCaptureTarget(optionsFor(RecordingTarget::display("main")), content);
  EXPECT_EQ(std::get<XcbDisplay>(main.filter).displayID, 401u);
  EXPECT_EQ(main.width, 1920);
  EXPECT_EQ(main.height, 1080);
  EXPECT_FALSE(main.sourceRect.has_value());
  EXPECT_FALSE(main.isWindowCapture);

  const CaptureSelection tiny = selectCaptureTarget(optionsFor(RecordingTarget::display("403")), content);
  EXPECT_EQ(tiny.width, 2);
  EXPECT_EQ(tiny.height, 2);

  const CaptureSelection window = selectCaptureTarget(optionsFor(RecordingTarget::window("12")), content);
  EXPECT_EQ(std::get<XcbWindow>(window.filter).windowID, 12u);
  EXPECT_EQ(window.width, 101);
  EXPECT_EQ(window.height, 51);
  EXPECT_TRUE(window.isWindowCapture);

  const CaptureSelection area = selectCaptureTarget(
      optionsFor(RecordingTarget::area("main", {100, 100, 200.5, 100.25}), 1080), content);
  EXPECT_EQ(area.sourceRect, (Rect2D{100, 879.75, 200.5, 100.25}));
  EXPECT_EQ(area.width, 201);
  EXPECT_EQ(area.height, 101);
  EXPECT_FALSE(area.isWindowCapture);
}

TEST(CaptureSelectionTest, MissingTargetsNameTheRequestedID) {
  XcbShareableContent content = twoDisplays();
  EXPECT_EQ(targetNotFoundMessage(optionsFor(RecordingTarget::display("999")), content),
            "Unable to find capture target: 999.");
  EXPECT_EQ(targetNotFoundMessage(optionsFor(RecordingTarget::window("999")), content),
            "Unable to find capture target: 999.");
  EXPECT_EQ(targetNotFoundMessage(optionsFor(RecordingTarget::area("998", {0, 0, 10, 10})), content),
            "Unable to find capture target: 998.");
  content.displays.clear();
  EXPECT_EQ(targetNotFoundMessage(optionsFor(RecordingTarget::display("main")), content),
            "Unable to find capture target: main.");
}

TEST(CaptureSelectionTest, ConfigurationFollowsTheSelectionAndOptions) {
  const XcbShareableContent content = twoDisplays();
  CaptureOptions options = optionsFor(RecordingTarget::display("main"));
  options.excludeCursorFromSource = true;
  const XcbStreamConfiguration display =
      streamConfiguration(selectCaptureTarget(options, content), options);
  EXPECT_EQ(display.width, 1920);
  EXPECT_EQ(display.height, 1080);
  EXPECT_EQ(display.queueDepth, 4);
  EXPECT_EQ(av_cmp_q(display.minimumFrameInterval, AVRational{1, 60}), 0);
  EXPECT_FALSE(display.showsCursor);
  EXPECT_FALSE(display.capturesAudio);
  EXPECT_EQ(display.sampleRate, 48000);
  EXPECT_EQ(display.channelCount, 2);
  EXPECT_FALSE(display.scalesToFit);
  EXPECT_FALSE(display.sourceRect.has_value());
  EXPECT_EQ(display.silencedApplications, CaptureApplicationExclusionRule{});

  CaptureOptions areaOptions = optionsFor(RecordingTarget::area("main", {100, 100, 200, 100}), 1080);
  areaOptions.audio.includeSystemAudio = true;
  areaOptions.applicationExclusionRule = {{"Firefox"}, {4242}};
  const XcbStreamConfiguration area = streamConfiguration(selectCaptureTarget(areaOptions, content), areaOptions);
  EXPECT_TRUE(area.showsCursor);
  EXPECT_TRUE(area.capturesAudio);
  EXPECT_EQ(area.silencedApplications, areaOptions.applicationExclusionRule);
  EXPECT_TRUE(area.scalesToFit);
  EXPECT_EQ(area.sourceRect, (Rect2D{100, 880, 200, 100}));

  const CaptureOptions windowOptions = optionsFor(RecordingTarget::window("7"));
  EXPECT_TRUE(streamConfiguration(selectCaptureTarget(windowOptions, content), windowOptions).scalesToFit);
}

}  // namespace capture_selection_test
}  // namespace zividadaz
