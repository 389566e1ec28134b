#include "engine/capture/model/CaptureOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace capture_options_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::roundTrip;

CaptureOptions fullOptions() {
  return {.target = RecordingTarget::area("main", {10, 20, 640, 360}),
          .excludeCursorFromSource = true,
          .audio = {.includeSystemAudio = true, .includeMicrophone = true},
          .camera = {.includeCamera = true,
                     .preferredDeviceID = "/dev/video2",
                     .allowFailureFallbackToScreenOnly = false},
          .mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1920, 1080}, 1080.0},
          .applicationExclusionRule = {{"Firefox"}, {501}}};
}

TEST(CaptureOptionsTest, OnlyTheTargetIsRequired) {
  const auto error = decodeFailure<CaptureOptions>("{}");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCase(), JsonDecodeErrorCase::keyNotFound);
  EXPECT_EQ(error->path(), "target");

  for (const char* text : {R"({"target": {"display": {"displayID": "main"}}})",
                           R"({"target": {"display": {"displayID": "main"}}, "audio": null, "camera": null,
                               "mappingContext": null, "applicationExclusionRule": null})"}) {
    SCOPED_TRACE(text);
    const auto options = decodeJson<CaptureOptions>(text);
    EXPECT_EQ(options.target, RecordingTarget::display("main"));
    EXPECT_FALSE(options.excludeCursorFromSource);
    EXPECT_EQ(options.audio, (AudioCaptureOptions{false, false}));
    EXPECT_EQ(options.camera, (CameraCaptureOptions{false, std::nullopt, true}));
    EXPECT_FALSE(options.mappingContext.has_value());
    EXPECT_EQ(options.applicationExclusionRule, CaptureApplicationExclusionRule::currentProcess());
  }
}

TEST(CaptureOptionsTest, EncodesEveryFieldAndReadsItBack) {
  const CaptureOptions options = fullOptions();
  EXPECT_EQ(roundTrip(options), options);
  const Json json(options);
  EXPECT_EQ(json["target"], Json::parse(R"({"area": {"displayID": "main", "rect": [[10, 20], [640, 360]]}})"));
  EXPECT_EQ(json["mappingContext"],
            Json::parse(R"({"sourceBounds": [[0, 0], [1920, 1080]], "mainDisplayHeight": 1080})"));
  EXPECT_EQ(json["applicationExclusionRule"],
            Json::parse(R"({"bundleIdentifiers": ["Firefox"], "processIdentifiers": [501]})"));
}

TEST(CaptureOptionsTest, AbsentOptionalsLeaveTheirKeysOut) {
  CaptureOptions options = fullOptions();
  options.camera.preferredDeviceID.reset();
  options.mappingContext.reset();
  const Json json(options);
  EXPECT_FALSE(json["camera"].contains("preferredDeviceID"));
  EXPECT_FALSE(json.contains("mappingContext"));
  EXPECT_EQ(roundTrip(options), options);

  const CaptureCoordinateMappingContext empty;
  EXPECT_EQ(Json(empty), Json::object());
  EXPECT_EQ(roundTrip(empty), empty);
}

TEST(CaptureOptionsTest, TargetNeedsExactlyOneCase) {
  for (const char* text : {R"({"display": {"displayID": "1"}, "window": {"windowID": "1"}})", R"({"screen": {}})",
                           R"({})"}) {
    const auto error = decodeFailure<RecordingTarget>(text);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCase(), JsonDecodeErrorCase::typeMismatch);
    EXPECT_EQ(error->description(), "Invalid number of keys found, expected one.");
  }
  // Other members are ignored.
  EXPECT_EQ(decodeJson<RecordingTarget>(R"({"window": {"windowID": "77"}, "note": 1})"), RecordingTarget::window("77"));
}

TEST(CaptureOptionsTest, BrokenDocumentsNameTheFailingKey) {
  const testing::DecodeFailureCase cases[] = {
      {R"({"target": {"area": {"displayID": "main"}}})", JsonDecodeErrorCase::keyNotFound, "target.area.rect"},
      {R"({"target": {"area": {"displayID": "main", "rect": [[0, 0]]}}})", JsonDecodeErrorCase::valueNotFound,
       "target.area.rect[1]"},
      {R"({"target": {"area": {"displayID": "main", "rect": [[0, "a"], [1, 1]]}}})", JsonDecodeErrorCase::typeMismatch,
       "target.area.rect[0][1]"},
      {R"({"target": {"window": {}}})", JsonDecodeErrorCase::keyNotFound, "target.window.windowID"},
      {R"({"target": {"display": {"displayID": "1"}}, "audio": {"includeMicrophone": true}})",
       JsonDecodeErrorCase::keyNotFound, "audio.includeSystemAudio"},
      {R"({"target": {"display": {"displayID": "1"}}, "camera": {"includeCamera": false}})",
       JsonDecodeErrorCase::keyNotFound, "camera.allowFailureFallbackToScreenOnly"},
      {R"({"target": {"display": {"displayID": "1"}}, "excludeCursorFromSource": "yes"})",
       JsonDecodeErrorCase::typeMismatch, "excludeCursorFromSource"},
      {R"({"target": {"display": {"displayID": "1"}}, "mappingContext": {"mainDisplayHeight": "tall"}})",
       JsonDecodeErrorCase::typeMismatch, "mappingContext.mainDisplayHeight"},
      {R"({"target": {"display": {"displayID": "1"}}, "applicationExclusionRule": {"bundleIdentifiers": []}})",
       JsonDecodeErrorCase::keyNotFound, "applicationExclusionRule.processIdentifiers"},
  };
  testing::expectDecodeFailures<CaptureOptions>(cases);
}

TEST(CaptureOptionsTest, TargetsOfDifferentCasesDiffer) {
  const RecordingTarget display = RecordingTarget::display("42");
  const RecordingTarget window = RecordingTarget::window("42");
  EXPECT_NE(display, window);
  EXPECT_NE(std::hash<RecordingTarget>{}(display), std::hash<RecordingTarget>{}(window));
  EXPECT_NE(RecordingTarget::area("42", {0, 0, 1, 1}), RecordingTarget::area("42", {0, 0, 1, 2}));

  const CaptureOptions a = fullOptions();
  CaptureOptions b = fullOptions();
  EXPECT_EQ(std::hash<CaptureOptions>{}(a), std::hash<CaptureOptions>{}(b));
  b.camera.preferredDeviceID.reset();
  EXPECT_NE(a, b);
}

}  // namespace capture_options_test
}  // namespace zividadaz
