#include "engine/timeline/styles/BackgroundStyle.h"

#include <gtest/gtest.h>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace background_style_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

TEST(BackgroundStyleTest, EachCaseIsOneMemberNamedAfterIt) {
  struct Case {
    BackgroundStyle background;
    const char* json;
  };
  const Case cases[] = {
      {BackgroundStyle::solid("#111827"), R"({"solid": {"colorHex": "#111827"}})"},
      {BackgroundStyle::gradient("#111827", "#334155"),
       R"({"gradient": {"startHex": "#111827", "endHex": "#334155"}})"},
      {BackgroundStyle::wallpaper(BuiltInWallpaperStyle::graphite), R"({"wallpaper": {"id": "graphite"}})"},
      {BackgroundStyle::image("Backgrounds/desk.png"), R"({"image": {"path": "Backgrounds/desk.png"}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(Json(c.background), parseJsonText(c.json));
    EXPECT_EQ(decodeJson<BackgroundStyle>(c.json), c.background);
    EXPECT_EQ(roundTrip(c.background), c.background);
  }
}

TEST(BackgroundStyleTest, ExactlyOneCaseMemberMustBePresent) {
  for (const char* text : {R"({"solid": {"colorHex": "#000000"}, "gradient": {"startHex": "#0", "endHex": "#1"}})",
                           R"({})", R"({"colour": {"colorHex": "#000000"}})"}) {
    SCOPED_TRACE(text);
    const auto error = decodeFailure<BackgroundStyle>(text);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCase(), JsonDecodeErrorCase::typeMismatch);
    EXPECT_EQ(error->description(), "Invalid number of keys found, expected one.");
  }
  // Members of other names do not count, here or inside the payload.
  EXPECT_EQ(decodeJson<BackgroundStyle>(R"({"solid": {"colorHex": "#FFFFFF", "alpha": 1}, "note": "x"})"),
            BackgroundStyle::solid("#FFFFFF"));
}

TEST(BackgroundStyleTest, PayloadsAreReadStrictly) {
  EXPECT_EQ(decodeJson<BackgroundStyle>(R"({"wallpaper": {"id": "tide"}})"),
            BackgroundStyle::wallpaper(BuiltInWallpaperStyle::tide));
  expectDecodeFailures<BackgroundStyle>({
      {R"({"wallpaper": {"id": "Aurora"}})", JsonDecodeErrorCase::dataCorrupted, "wallpaper.id"},
      {R"({"gradient": {"startHex": "#000000"}})", JsonDecodeErrorCase::keyNotFound, "gradient.endHex"},
      {R"({"solid": null})", JsonDecodeErrorCase::valueNotFound, "solid"},
      {R"({"image": {"path": 4}})", JsonDecodeErrorCase::typeMismatch, "image.path"},
      {R"("solid")", JsonDecodeErrorCase::typeMismatch, ""},
  });
}

TEST(BackgroundStyleTest, EqualityAndHashFollowCaseAndPayload) {
  const std::hash<BackgroundStyle> hash;
  EXPECT_EQ(BackgroundStyle::gradient("#1", "#2"), BackgroundStyle::gradient("#1", "#2"));
  EXPECT_EQ(hash(BackgroundStyle::gradient("#1", "#2")), hash(BackgroundStyle::gradient("#1", "#2")));
  EXPECT_NE(BackgroundStyle::gradient("#1", "#2"), BackgroundStyle::gradient("#2", "#1"));
  // The same text under another case is another background.
  EXPECT_NE(BackgroundStyle::solid("a.png"), BackgroundStyle::image("a.png"));
  EXPECT_NE(hash(BackgroundStyle::solid("a.png")), hash(BackgroundStyle::image("a.png")));
}

}  // namespace background_style_test
}  // namespace zividadaz
