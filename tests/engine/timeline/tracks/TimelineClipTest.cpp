#include "engine/timeline/tracks/TimelineClip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/tracks/TakeGroup.h"
#include "engine/timeline/tracks/VideoTrack.h"
#include "tests/engine/timeline/tracks/VideoTrackFixtures.h"

namespace zividadaz {
namespace timeline_clip_test {

using testing::fixedId;
using testing::makeClip;

constexpr const char* kClipId = "00000000-0000-0000-0000-000000000001";
constexpr const char* kGroupId = "00000000-0000-0000-0000-00000000005A";

TEST(TimelineClipTest, MakeRaisesANegativeLaneOnly) {
  const auto clip = TimelineClip::make(
      {.id = fixedId(1), .sourceID = "screen", .sourceRange = {-3, -4}, .timelineRange = {7, 2}, .lane = -2});
  EXPECT_EQ(clip, (TimelineClip{fixedId(1), "screen", {-3, -4}, {7, 2}, 0, std::nullopt}));
  EXPECT_EQ(clip.duration(), -5);
  EXPECT_EQ(TimelineClip::make({.id = fixedId(1),
                                .sourceID = "screen",
                                .sourceRange = {},
                                .timelineRange = {},
                                .lane = 3,
                                .takeGroupID = fixedId(9)})
                .lane,
            3);
}

TEST(TimelineClipTest, JsonUsesFieldNamesAndLeavesOutAnAbsentTakeGroup) {
  TimelineClip clip = makeClip(1, 2, {2, 5}, {10, 13});
  EXPECT_EQ(writeJsonText(clip), R"({
  "id": "00000000-0000-0000-0000-000000000001",
  "lane": 2,
  "sourceID": "screen",
  "sourceRange": {
    "endTime": 13.0,
    "startTime": 10.0
  },
  "timelineRange": {
    "endTime": 5.0,
    "startTime": 2.0
  }
})");
  clip.takeGroupID = fixedId(0x5A);
  const Json json = clip;
  EXPECT_EQ(json.at("takeGroupID"), kGroupId);
  EXPECT_EQ(JsonNode(json).read<TimelineClip>(), clip);
}

TEST(TimelineClipTest, DecodingStoresValuesUnclampedAndTakesAnyCaseOfIdentifier) {
  const Json json = parseJsonText(R"({"id": "00000000-0000-0000-0000-00000000005a", "sourceID": "",
      "sourceRange": {"startTime": 5, "endTime": 1}, "timelineRange": {"startTime": -2, "endTime": 1},
      "lane": -4, "takeGroupID": null, "extra": true})");
  EXPECT_EQ(JsonNode(json).read<TimelineClip>(), (TimelineClip{fixedId(0x5A), "", {5, 1}, {-2, 1}, -4, std::nullopt}));
}

TEST(TimelineClipTest, TakeGroupJsonRoundTripsAndLeavesOutAnAbsentPreview) {
  const ClipTake take{fixedId(80), "retake", {20, 30}, "Take 2"};
  TakeGroup group{fixedId(90), fixedId(1), {take, take}, take.id, std::nullopt};
  Json json = group;
  EXPECT_FALSE(json.contains("previewTakeID"));
  EXPECT_EQ(json.at("takes").at(1).at("label"), "Take 2");
  EXPECT_EQ(JsonNode(json).read<TakeGroup>(), group);

  group.previewTakeID = fixedId(81);
  json = group;
  EXPECT_EQ(json.at("previewTakeID"), "00000000-0000-0000-0000-000000000051");
  EXPECT_EQ(JsonNode(json).read<TakeGroup>(), group);
}

TEST(TimelineClipTest, MalformedTrackFailsNamingTheKeyPath) {
  const std::string clip = std::string(R"({"id": ")") + kClipId +
                           R"(", "sourceID": "s", "sourceRange": {"startTime": 0, "endTime": 1},
      "timelineRange": {"startTime": 0, "endTime": 1})";
  const std::string group = std::string(R"({"id": ")") + kGroupId + R"(", "clipID": ")" + kClipId +
                            R"(", "committedTakeID": ")" + kClipId + R"(")";
  const std::string take = std::string(R"({"id": ")") + kClipId +
                           R"(", "sourceID": "s", "sourceRange": {"startTime": 0, "endTime": 1})";
  struct Case {
    std::string text;
    JsonDecodeErrorCase errorCase;
    const char* path;
  };
  const Case cases[] = {
      {R"({"clips": []})", JsonDecodeErrorCase::keyNotFound, "takeGroups"},
      {R"({"clips": null, "takeGroups": []})", JsonDecodeErrorCase::valueNotFound, "clips"},
      {R"({"clips": [)" + clip + R"(}], "takeGroups": []})", JsonDecodeErrorCase::keyNotFound, "clips[0].lane"},
      {R"({"clips": [)" + clip + R"(, "lane": 0, "takeGroupID": "group"}], "takeGroups": []})",
       JsonDecodeErrorCase::dataCorrupted, "clips[0].takeGroupID"},
      {R"({"clips": [)" + clip + R"(, "lane": 1.5}], "takeGroups": []})", JsonDecodeErrorCase::dataCorrupted,
       "clips[0].lane"},
      {R"({"clips": [], "takeGroups": [)" + group + R"(, "takes": [)" + take + R"(, "label": "a"}, )" + take +
           "}]}]}",
       JsonDecodeErrorCase::keyNotFound, "takeGroups[0].takes[1].label"},
      {R"({"clips": [], "takeGroups": [)" + group + "}]}", JsonDecodeErrorCase::keyNotFound, "takeGroups[0].takes"},
      {R"({"clips": [], "takeGroups": [)" + group + R"(, "takes": [], "previewTakeID": 7}]})",
       JsonDecodeErrorCase::typeMismatch, "takeGroups[0].previewTakeID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Json json = parseJsonText(c.text);
    try {
      JsonNode(json).read<VideoTrack>();
      ADD_FAILURE() << "decoded without error";
    } catch (const JsonDecodeError& error) {
      EXPECT_EQ(error.errorCase(), c.errorCase);
      EXPECT_EQ(error.path(), c.path);
    }
  }
}

TEST(TimelineClipTest, EqualValuesHashAlikeAndEveryFieldCounts) {
  const TakeGroup group{fixedId(90), fixedId(1), {ClipTake{fixedId(80), "s", {0, 1}, "Take"}}, fixedId(80),
                        std::nullopt};
  const VideoTrack track{{makeClip(1, 0, {0, 1}), makeClip(2, 0, {1, 2})}, {group}};
  const std::hash<VideoTrack> hash;
  EXPECT_EQ(hash(track), hash(VideoTrack(track)));

  const std::function<void(VideoTrack&)> changes[] = {
      [](VideoTrack& t) { t.clips[0].takeGroupID = fixedId(90); },
      [](VideoTrack& t) { t.clips[1].lane = 1; },
      [](VideoTrack& t) { t.clips[1].sourceID = "other"; },
      [](VideoTrack& t) { t.clips[1].sourceRange.endTime = 3; },
      [](VideoTrack& t) { t.takeGroups[0].previewTakeID = fixedId(80); },
      [](VideoTrack& t) { t.takeGroups[0].takes[0].label = "Retake"; },
      [](VideoTrack& t) { std::swap(t.clips[0], t.clips[1]); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    VideoTrack changed = track;
    changes[i](changed);
    EXPECT_NE(changed, track);
    EXPECT_NE(hash(changed), hash(track));
  }
}

}  // namespace timeline_clip_test
}  // namespace zividadaz
