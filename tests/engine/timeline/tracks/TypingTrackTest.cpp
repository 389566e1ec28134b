#include "engine/timeline/tracks/TypingTrack.h"

#include <gtest/gtest.h>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace typing_track_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

const TypingStyle kReadDefaults{.enabled = true,
                                .burstGapSeconds = 0.42,
                                .holdDurationSeconds = 0.9,
                                .fadeDurationSeconds = 0.4,
                                .keyPopDurationSeconds = 0.24,
                                .maxVisibleChips = 10};

TEST(TypingTrackTest, MakeClampsDurationsAndChipCount) {
  EXPECT_EQ(TypingStyle::make({.enabled = true,
                               .burstGapSeconds = 0.01,
                               .holdDurationSeconds = 5,
                               .fadeDurationSeconds = 0,
                               .keyPopDurationSeconds = 1,
                               .maxVisibleChips = 0}),
            (TypingStyle{true, 0.08, 3, 0.08, 0.7, 1}));
  EXPECT_EQ(TypingStyle::make({.enabled = false,
                               .burstGapSeconds = 0.08,
                               .holdDurationSeconds = 0.1,
                               .fadeDurationSeconds = 1.4,
                               .keyPopDurationSeconds = 0.08,
                               .maxVisibleChips = 16}),
            (TypingStyle{false, 0.08, 0.1, 1.4, 0.08, 16}));
  const TypingStyle manyChips = TypingStyle::make({.enabled = true,
                                                   .burstGapSeconds = 1.2,
                                                   .holdDurationSeconds = 3,
                                                   .fadeDurationSeconds = 2,
                                                   .keyPopDurationSeconds = 0.7,
                                                   .maxVisibleChips = 40});
  EXPECT_EQ(manyChips.maxVisibleChips, 16);
  EXPECT_EQ(manyChips.fadeDurationSeconds, 1.4);
  const TypingStyle negativeChips = TypingStyle::make({.enabled = true,
                                                       .burstGapSeconds = 1.2,
                                                       .holdDurationSeconds = 3,
                                                       .fadeDurationSeconds = 2,
                                                       .keyPopDurationSeconds = 0.7,
                                                       .maxVisibleChips = -3});
  EXPECT_EQ(negativeChips.maxVisibleChips, 1);
  EXPECT_EQ(negativeChips.burstGapSeconds, 1.2);
}

TEST(TypingTrackTest, ReadFillsMissingOrNullKeysAndClamps) {
  struct Case {
    const char* text;
    TypingStyle expected;
  };
  const auto with = [](auto change) {
    TypingStyle style = kReadDefaults;
    change(style);
    return style;
  };
  const Case cases[] = {
      {"{}", kReadDefaults},
      {R"({"enabled": false})", with([](TypingStyle& s) { s.enabled = false; })},
      {R"({"maxVisibleChips": 0})", with([](TypingStyle& s) { s.maxVisibleChips = 1; })},
      {R"({"maxVisibleChips": null})", kReadDefaults},
      {R"({"maxVisibleChips": 3.0})", with([](TypingStyle& s) { s.maxVisibleChips = 3; })},
      {R"({"maxVisibleChips": 1000000000000})", with([](TypingStyle& s) { s.maxVisibleChips = 16; })},
      {R"({"burstGapSeconds": 5, "holdDurationSeconds": 0})", with([](TypingStyle& s) {
         s.burstGapSeconds = 1.2;
         s.holdDurationSeconds = 0.1;
       })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decodeJson<TypingStyle>(c.text), c.expected);
  }
  EXPECT_EQ(TypingStyle::readDefaults(), kReadDefaults);
}

TEST(TypingTrackTest, WrongTypesAndAMissingTrackStyleFail) {
  EXPECT_EQ(decodeJson<TypingTrack>(R"({"style": {}})").style, kReadDefaults);
  expectDecodeFailures<TypingTrack>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "style"},
      {R"({"style": {"maxVisibleChips": 2.5}})", JsonDecodeErrorCase::dataCorrupted, "style.maxVisibleChips"},
      {R"({"style": {"maxVisibleChips": "4"}})", JsonDecodeErrorCase::typeMismatch, "style.maxVisibleChips"},
      {R"({"style": {"enabled": "no"}})", JsonDecodeErrorCase::typeMismatch, "style.enabled"},
  });
}

TEST(TypingTrackTest, WritesAllSixKeysAndReadsBackEqual) {
  const TypingStyle style = TypingStyle::make({.enabled = false,
                                               .burstGapSeconds = 0.3,
                                               .holdDurationSeconds = 1.5,
                                               .fadeDurationSeconds = 0.2,
                                               .keyPopDurationSeconds = 0.5,
                                               .maxVisibleChips = 4});
  EXPECT_EQ(Json(style), parseJsonText(R"({"enabled": false, "burstGapSeconds": 0.3, "holdDurationSeconds": 1.5,
                                           "fadeDurationSeconds": 0.2, "keyPopDurationSeconds": 0.5,
                                           "maxVisibleChips": 4})"));
  EXPECT_EQ(roundTrip(TypingTrack{style}).style, style);
  const std::hash<TypingTrack> hash;
  EXPECT_EQ(hash(TypingTrack{style}), hash(TypingTrack{style}));
  EXPECT_NE(hash(TypingTrack{style}), hash(TypingTrack{kReadDefaults}));
}

}  // namespace typing_track_test
}  // namespace zividadaz
