#include "engine/project/ProjectManifest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/support/text/TextFormat.h"

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace project_manifest_test {

using namespace std::chrono_literals;

ProjectManifest readManifest(const char* text) { return ProjectManifest::fromJson(JsonNode(parseJsonText(text))); }

TEST(ProjectManifestTest, AnEmptyObjectReadsAsTheDefaults) {
  const auto before = std::chrono::system_clock::now();
  const ProjectManifest manifest = readManifest("{}");
  const auto after = std::chrono::system_clock::now();
  EXPECT_EQ(manifest.schemaVersion, 1);
  EXPECT_GE(manifest.createdAt, before);
  EXPECT_LE(manifest.createdAt, after);
  EXPECT_EQ(manifest.screenFileName, "screen.mov");
  EXPECT_TRUE(manifest.cursorExcluded);
  EXPECT_TRUE(manifest.audioTracks.empty());
  EXPECT_TRUE(manifest.cameraTracks.empty());
  EXPECT_EQ(manifest.eventsFileName, "events.json");
  EXPECT_EQ(manifest.editsFileName, "edits.json");
  // Null reads as missing everywhere.
  const ProjectManifest nulls = readManifest(R"({"schemaVersion": null, "createdAt": null, "screenFileName": null,
      "cursorExcluded": null, "audioTracks": null, "cameraTracks": null, "eventsFileName": null, "editsFileName": null,
      "unknown": [1]})");
  EXPECT_EQ(nulls.schemaVersion, 1);
  EXPECT_TRUE(nulls.cursorExcluded);
  EXPECT_TRUE(nulls.audioTracks.empty());
  EXPECT_EQ(nulls.editsFileName, "edits.json");
}

TEST(ProjectManifestTest, CursorExcludedReadsFalseOnlyWhenStoredFalse) {
  EXPECT_FALSE(readManifest(R"({"cursorExcluded": false})").cursorExcluded);
  EXPECT_TRUE(readManifest(R"({"cursorExcluded": true})").cursorExcluded);
  EXPECT_TRUE(readManifest(R"({"cursorExcluded": null})").cursorExcluded);
}

TEST(ProjectManifestTest, WritesEveryKeyWithTheDateInWholeSeconds) {
  // 2026-03-01T10:15:30.750Z
  const auto createdAt = std::chrono::sys_days(std::chrono::year(2026) / 3 / 1) + 10h + 15min + 30s + 750ms;
  const ProjectManifest manifest{2,
                                 createdAt,
                                 "screen.mov",
                                 false,
                                 {{AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"},
                                  {AudioTrackDescriptor::Kind::system, "system_audio.m4a"}},
                                 {{"camera.mov", 0.25, -12.5}},
                                 "events.json",
                                 "edits.json"};
  const std::string text = writeJsonText(Json(manifest));
  EXPECT_EQ(text, R"({
  "audioTracks": [
    {
      "fileName": "mic_audio.m4a",
      "kind": "microphone"
    },
    {
      "fileName": "system_audio.m4a",
      "kind": "system"
    }
  ],
  "cameraTracks": [
    {
      "driftMillisecondsPerHour": -12.5,
      "fileName": "camera.mov",
      "timebaseOffsetSeconds": 0.25
    }
  ],
  "createdAt": "2026-03-01T10:15:30Z",
  "cursorExcluded": false,
  "editsFileName": "edits.json",
  "eventsFileName": "events.json",
  "schemaVersion": 2,
  "screenFileName": "screen.mov"
})");
  const ProjectManifest readBack = readManifest(text.c_str());
  EXPECT_EQ(readBack.createdAt, createdAt - 750ms);
  EXPECT_NE(readBack, manifest);
  ProjectManifest whole = manifest;
  whole.createdAt -= 750ms;
  EXPECT_EQ(readBack, whole);
  EXPECT_EQ(std::hash<ProjectManifest>{}(readBack), std::hash<ProjectManifest>{}(whole));
  EXPECT_EQ(writeJsonText(Json(ProjectManifest{})).find("\"audioTracks\": []") != std::string::npos, true);
}

TEST(ProjectManifestTest, WrongTypesBrokenDescriptorsAndBadDatesFailTheRead) {
  const testing::DecodeFailureCase cases[] = {
      {R"({"audioTracks": [{"kind": "camera", "fileName": "camera.m4a"}]})", JsonDecodeErrorCase::dataCorrupted,
       "audioTracks[0].kind"},
      {R"({"audioTracks": [{"kind": "system"}]})", JsonDecodeErrorCase::keyNotFound, "audioTracks[0].fileName"},
      {R"({"cameraTracks": [{"fileName": "camera.mov", "timebaseOffsetSeconds": 0}]})",
       JsonDecodeErrorCase::keyNotFound, "cameraTracks[0].driftMillisecondsPerHour"},
      {R"({"cursorExcluded": "yes"})", JsonDecodeErrorCase::typeMismatch, "cursorExcluded"},
      {R"({"schemaVersion": "2"})", JsonDecodeErrorCase::typeMismatch, "schemaVersion"},
      {R"({"createdAt": "2026-03-01T10:15:30.750Z"})", JsonDecodeErrorCase::dataCorrupted, "createdAt"},
      {R"({"createdAt": "yesterday"})", JsonDecodeErrorCase::dataCorrupted, "createdAt"},
      {R"({"createdAt": 1760000000})", JsonDecodeErrorCase::typeMismatch, "createdAt"},
      {R"({"audioTracks": {}})", JsonDecodeErrorCase::typeMismatch, "audioTracks"},
      {R"([])", JsonDecodeErrorCase::typeMismatch, ""},
  };
  testing::expectReadFailures(cases, [](const char* text) { readManifest(text); });
}

TEST(ProjectManifestTest, CameraDescriptorReplacesNonFiniteNumbersByZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(CameraTrackDescriptor::make(
                {.fileName = "camera.mov", .timebaseOffsetSeconds = nan, .driftMillisecondsPerHour = infinity}),
            (CameraTrackDescriptor{"camera.mov", 0, 0}));
  EXPECT_EQ(CameraTrackDescriptor::make(
                {.fileName = "camera.mov", .timebaseOffsetSeconds = -infinity, .driftMillisecondsPerHour = 3.5}),
            (CameraTrackDescriptor{"camera.mov", 0, 3.5}));
  EXPECT_EQ(CameraTrackDescriptor::make(
                {.fileName = "camera.mov", .timebaseOffsetSeconds = 1.25, .driftMillisecondsPerHour = -80}),
            (CameraTrackDescriptor{"camera.mov", 1.25, -80}));
  // Numbers in a file are taken as read.
  EXPECT_EQ(CameraTrackDescriptor::fromJson(JsonNode(parseJsonText(
                R"({"fileName": "c.mov", "timebaseOffsetSeconds": -1e9, "driftMillisecondsPerHour": 7})"))),
            (CameraTrackDescriptor{"c.mov", -1e9, 7}));
}

TEST(ProjectManifestTest, NonFiniteCameraNumbersCannotBeWritten) {
  ProjectManifest manifest;
  manifest.cameraTracks.push_back({"camera.mov", std::numeric_limits<double>::quiet_NaN(), 0});
  try {
    writeJsonText(Json(manifest));
    ADD_FAILURE() << "written";
  } catch (const JsonEncodeError& error) {
    EXPECT_EQ(error.path(), "cameraTracks[0].timebaseOffsetSeconds");
  }
}

}  // namespace project_manifest_test
}  // namespace zividadaz
