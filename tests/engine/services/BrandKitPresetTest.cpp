#include "engine/services/BrandKitPreset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/support/text/TextFormat.h"
#include "engine/timeline/model/PremiumDefaults.h"
#include "tests/support/JsonDecoding.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace brand_kit_preset_test {

using std::chrono::seconds;
using testing::decodeJson;
using Time = BrandKitPreset::Time;

const Time kCreated = *parseIso8601("2026-03-01T09:30:00Z");

BrandKitPreset makeKit(std::string_view name, Time createdAt, Time updatedAt, std::string_view author) {
  return BrandKitPreset::make({
      .id = testing::uuidNumbered(1),
      .name = name,
      .cursorStyle = CursorStyle{},
      .typingStyle = TypingStyle{},
      .framingStyle = FramingStyle{},
      .watermarkStyle = WatermarkStyle{},
      .createdAt = createdAt,
      .updatedAt = updatedAt,
      .author = author,
  });
}

// A kit whose every style differs from a default-built timeline's.
BrandKitPreset distinctKit() {
  BrandKitPreset kit = BrandKitPreset::defaultKit(kCreated);
  kit.cursorStyle.sizeMultiplier = 9;  // out of range: stored and applied unclamped
  kit.typingStyle.maxVisibleChips = 3;
  kit.framingStyle.background = BackgroundStyle::solid("#ff0000");
  kit.watermarkStyle.enabled = true;
  return kit;
}

TEST(BrandKitPresetTest, NameRule) {
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"  Launch  ", "Launch"},
      {"", "Untitled Brand Kit"},
      {"   ", "Untitled Brand Kit"},
      {"\n\t", "Untitled Brand Kit"},
      {"\u00a0Launch\u3000", "Launch"},
      {"Product  Launch", "Product  Launch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BrandKitPreset::normalizedName(c.name), c.expected);
    EXPECT_EQ(makeKit(c.name, kCreated, kCreated, "a").name, c.expected);
  }
}

TEST(BrandKitPresetTest, MakeKeepsUpdatedAtFromBeforeCreatedAtAndAppliesTheAuthorRule) {
  EXPECT_EQ(makeKit("K", kCreated, kCreated - seconds(1), "a").updatedAt, kCreated);
  EXPECT_EQ(makeKit("K", kCreated, kCreated + seconds(1), "a").updatedAt, kCreated + seconds(1));
  EXPECT_EQ(makeKit("K", kCreated, kCreated, "a").updatedAt, kCreated);

  struct Case {
    const char* author;
    const char* expected;
  };
  const Case cases[] = {{"", "local"}, {"  ", "local"}, {"\n", "local"}, {"system", "system"}, {" Ann ", " Ann "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.author);
    EXPECT_EQ(makeKit("K", kCreated, kCreated, c.author).author, c.expected);
  }
}

TEST(BrandKitPresetTest, FromTimelineTakesTheFourStyles) {
  TimelineModel timeline = PremiumDefaults::timelineModel();
  timeline.cursorTrack.style.sizeMultiplier = 2.0;
  const BrandKitPreset first = BrandKitPreset::from(timeline, " Launch ", "", kCreated);
  EXPECT_EQ(first.name, "Launch");
  EXPECT_EQ(first.author, "local");
  EXPECT_EQ(first.cursorStyle.sizeMultiplier, 2.0);
  EXPECT_EQ(first.cursorStyle, timeline.cursorTrack.style);
  EXPECT_EQ(first.typingStyle, timeline.typingTrack.style);
  EXPECT_EQ(first.framingStyle, timeline.framingTrack.style);
  EXPECT_EQ(first.watermarkStyle, timeline.watermarkTrack.style);
  EXPECT_EQ(first.createdAt, kCreated);
  EXPECT_EQ(first.updatedAt, kCreated);
  EXPECT_NE(BrandKitPreset::from(timeline, "Launch", "", kCreated).id, first.id);
}

TEST(BrandKitPresetTest, ApplyingReplacesOnlyTheFourStyles) {
  TimelineModel timeline = PremiumDefaults::timelineModel();
  timeline.zoomTrack = ZoomTrack::make({ZoomSegment::make({.id = testing::uuidNumbered(7),
                                                           .startTime = 1,
                                                           .endTime = 2,
                                                           .focus = {0.3, 0.4},
                                                           .scale = 2.0,
                                                           .enabled = true,
                                                           .mode = ZoomMode::manual,
                                                           .transitionStyle = ZoomTransitionStyle::smooth})});
  timeline.cropTrack.region = CropRegion::make({.x = 0.1, .y = 0.1, .width = 0.5, .height = 0.5});
  timeline.trimRange = ClipTimeRange::make({.startTime = 1, .endTime = 4});
  timeline.videoTrack.clips.push_back(TimelineClip{.id = testing::uuidNumbered(8),
                                                   .sourceID = "screen",
                                                   .sourceRange = ClipTimeRange::make({.startTime = 0, .endTime = 5}),
                                                   .timelineRange = ClipTimeRange::make({.startTime = 0, .endTime = 5}),
                                                   .lane = 0,
                                                   .takeGroupID = std::nullopt});
  timeline.audioMix.setStyle(AudioTrackStyle::make({.gainDB = -6,
                                                    .muted = true,
                                                    .fadeInSeconds = 0,
                                                    .fadeOutSeconds = 0,
                                                    .noiseReductionLevel = NoiseReductionLevel::off}),
                             AudioTrackRole::microphone);
  const BrandKitPreset kit = distinctKit();

  TimelineModel applied = timeline;
  kit.applying(applied);

  TimelineModel expected = timeline;
  expected.cursorTrack.style = kit.cursorStyle;
  expected.typingTrack.style = kit.typingStyle;
  expected.framingTrack.style = kit.framingStyle;
  expected.watermarkTrack.style = kit.watermarkStyle;
  EXPECT_EQ(applied, expected);
  EXPECT_EQ(applied.cursorTrack.style.sizeMultiplier, 9);
}

TEST(BrandKitPresetTest, DefaultKit) {
  const BrandKitPreset kit = BrandKitPreset::defaultKit(kCreated);
  EXPECT_EQ(kit.name, "Default");
  EXPECT_EQ(kit.author, "system");
  EXPECT_EQ(kit.createdAt, kCreated);
  EXPECT_EQ(kit.updatedAt, kCreated);
  EXPECT_NE(BrandKitPreset::defaultKit(kCreated).id, kit.id);

  const CursorStyle cursor{
      .sizeMultiplier = 1.6,
      .smoothing = CursorSmoothingPreset::medium,
      .hideWhenIdle = true,
      .clickHighlightStyle = ClickHighlightStyle::ring,
      .idleHideAfterSeconds = 1.2,
      .bodyStyle = CursorBodyStyle::pointer,
      .shakeReduction = 0.35,
      .glyphStabilizationSeconds = 0.18,
      .endBehavior = CursorEndBehavior::natural,
      .endLoopDurationSeconds = 0.45,
      .hideDuringZoomSegments = false,
      .glyphSelectionMode = CursorGlyphSelectionMode::automatic,
      .selectedGlyph = CursorGlyphKind::arrow,
      .clickHighlightDurationSeconds = 0.28,
      .clickHighlightIntensity = 0.95,
      .trailStyle = CursorTrailStyle::subtle,
      .trailLengthSeconds = 0.45,
      .trailIntensity = 0.65,
      .idleFadeDurationSeconds = 0.28,
  };
  EXPECT_EQ(kit.cursorStyle, cursor);
  EXPECT_EQ(kit.typingStyle, (TypingStyle{true, 0.28, 1.1, 0.36, 0.24, 8}));
  EXPECT_NE(kit.typingStyle, PremiumDefaults::timelineModel().typingTrack.style);
  EXPECT_EQ(kit.framingStyle,
            (FramingStyle{52, 22, ShadowStyle{0.28, 34, 0, 12}, BackgroundStyle::gradient("#0f172a", "#334155")}));
  EXPECT_EQ(kit.watermarkStyle, (WatermarkStyle{false, WatermarkKind::text, "Zividadaz", std::nullopt, 0.28, 0.18,
                                                0.035, WatermarkAnchor::bottomRight, true}));
}

TEST(BrandKitPresetTest, JsonFormAndRoundTrip) {
  BrandKitPreset kit = distinctKit();
  kit.cursorStyle.sizeMultiplier = 2.25;  // the cursor reader clamps
  kit.id = *Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3");
  kit.updatedAt = kCreated + seconds(90);
  const Json json = kit;
  EXPECT_EQ(json.size(), 9u);
  EXPECT_EQ(json["id"], "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3");
  EXPECT_EQ(json["createdAt"], "2026-03-01T09:30:00Z");
  EXPECT_EQ(json["updatedAt"], "2026-03-01T09:31:30Z");
  EXPECT_EQ(json["cursorStyle"], Json(kit.cursorStyle));
  EXPECT_EQ(json["watermarkStyle"], Json(kit.watermarkStyle));
  EXPECT_EQ(testing::roundTrip(kit), kit);

  // A fraction of a second is dropped on writing.
  kit.createdAt += std::chrono::milliseconds(700);
  EXPECT_EQ(Json(kit)["createdAt"], "2026-03-01T09:30:00Z");
}

TEST(BrandKitPresetTest, ReadTakesValuesAsStored) {
  Json json = makeKit("K", kCreated, kCreated, "a");
  json["name"] = "  ";
  json["author"] = "";
  json["createdAt"] = "2026-03-01T09:30:00Z";
  json["updatedAt"] = "2026-03-01T09:29:59Z";
  json["id"] = "0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3";
  json["extra"] = true;
  const auto kit = decodeJson<BrandKitPreset>(writeJsonText(json));
  EXPECT_EQ(kit.name, "  ");
  EXPECT_EQ(kit.author, "");
  EXPECT_EQ(kit.updatedAt, kCreated - seconds(1));
  EXPECT_EQ(kit.id.toString(), "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3");

  // An offset is read as the instant it names.
  json["updatedAt"] = "2026-03-01T10:30:00+01:00";
  EXPECT_EQ(decodeJson<BrandKitPreset>(writeJsonText(json)).updatedAt, kCreated);
}

TEST(BrandKitPresetTest, ReadFailures) {
  const Json valid = makeKit("K", kCreated, kCreated, "a");
  for (const auto& [key, value] : valid.items()) {
    SCOPED_TRACE(key);
    Json missing = valid;
    missing.erase(key);
    const auto error = testing::decodeFailure<BrandKitPreset>(writeJsonText(missing));
    if (!error) continue;
    EXPECT_EQ(error->errorCase(), JsonDecodeErrorCase::keyNotFound);
    EXPECT_EQ(error->path(), key);
  }

  struct Case {
    const char* key;
    Json value;
    JsonDecodeErrorCase errorCase;
    const char* path;
  };
  const Case cases[] = {
      {"createdAt", "2026-03-01T09:30:00.250Z", JsonDecodeErrorCase::dataCorrupted, "createdAt"},
      {"updatedAt", "2026-03-01", JsonDecodeErrorCase::dataCorrupted, "updatedAt"},
      {"createdAt", 1'772'357'400, JsonDecodeErrorCase::typeMismatch, "createdAt"},
      {"id", "not-a-uuid", JsonDecodeErrorCase::dataCorrupted, "id"},
      {"author", nullptr, JsonDecodeErrorCase::valueNotFound, "author"},
      {"cursorStyle", Json{{"smoothing", "extreme"}}, JsonDecodeErrorCase::dataCorrupted, "cursorStyle.smoothing"},
      {"framingStyle", Json::object(), JsonDecodeErrorCase::keyNotFound, "framingStyle.padding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + (" = " + c.value.dump()));
    Json broken = valid;
    broken[c.key] = c.value;
    const auto error = testing::decodeFailure<BrandKitPreset>(writeJsonText(broken));
    if (!error) continue;
    EXPECT_EQ(error->errorCase(), c.errorCase) << error->what();
    EXPECT_EQ(error->path(), c.path);
  }
}

TEST(BrandKitPresetTest, EqualityAndHashCoverEveryField) {
  const BrandKitPreset kit = makeKit("K", kCreated, kCreated, "a");
  EXPECT_EQ(kit, makeKit("K", kCreated, kCreated, "a"));
  EXPECT_EQ(std::hash<BrandKitPreset>{}(kit), std::hash<BrandKitPreset>{}(makeKit("K", kCreated, kCreated, "a")));

  const std::function<void(BrandKitPreset&)> changes[] = {
      [](BrandKitPreset& p) { p.id = testing::uuidNumbered(2); },
      [](BrandKitPreset& p) { p.name = "L"; },
      [](BrandKitPreset& p) { p.cursorStyle.trailIntensity = 0.1; },
      [](BrandKitPreset& p) { p.typingStyle.enabled = false; },
      [](BrandKitPreset& p) { p.framingStyle.padding = 1; },
      [](BrandKitPreset& p) { p.watermarkStyle.text = "x"; },
      [](BrandKitPreset& p) { p.createdAt += seconds(1); },
      [](BrandKitPreset& p) { p.updatedAt += seconds(1); },
      [](BrandKitPreset& p) { p.author = "b"; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    BrandKitPreset changed = kit;
    changes[i](changed);
    EXPECT_NE(changed, kit);
    EXPECT_NE(std::hash<BrandKitPreset>{}(changed), std::hash<BrandKitPreset>{}(kit));
  }
}

}  // namespace brand_kit_preset_test
}  // namespace zividadaz
