#include "engine/project/CursorStateEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/EventFixtures.h"

namespace zividadaz {
namespace cursor_state_event_test {

using testing::cursorAppearance;
using testing::imageBytes;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(CursorStateEventTest, AppearanceValidityNeedsIdentifierImageFiniteHotSpotAndPositiveSize) {
  struct Case {
    CursorAppearance appearance;
    bool valid;
    const char* name;
  };
  const SharedBytes png = imageBytes("png");
  const Case cases[] = {
      {{"arrow", png, {4, 28}, {32, 32}}, true, "ordinary"},
      {{"arrow", png, {-3, 500}, {32, 32}}, true, "hot spot outside the image"},
      {{"", png, {4, 28}, {32, 32}}, false, "empty identifier"},
      {{"arrow", SharedBytes(), {4, 28}, {32, 32}}, false, "empty image"},
      {{"arrow", png, {kNaN, 28}, {32, 32}}, false, "hot spot x NaN"},
      {{"arrow", png, {4, kInfinity}, {32, 32}}, false, "hot spot y infinite"},
      {{"arrow", png, {4, 28}, {0, 32}}, false, "zero width"},
      {{"arrow", png, {4, 28}, {32, 0}}, false, "zero height"},
      {{"arrow", png, {4, 28}, {-1, 32}}, false, "negative width"},
      {{"arrow", png, {4, 28}, {32, kInfinity}}, false, "infinite height"},
      {{"arrow", png, {4, 28}, {kNaN, 32}}, false, "NaN width"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.appearance.isFinite(), c.valid) << c.name;
  }
}

TEST(CursorStateEventTest, ImageIsBase64InJsonAndComesBackAsTheSameBytes) {
  const std::string bytes("\x89PNG\r\n\x1a\n\0\x01\xfe\xff", 12);
  const CursorStateEvent state{3.25, {0.5, 0.75}, false, {"arrow", imageBytes(bytes), {4, 28}, {32, 32}}};
  const Json json = state;
  EXPECT_EQ(json, Json::parse(R"({"timestamp": 3.25, "location": {"x": 0.5, "y": 0.75}, "visible": false,
      "appearance": {"identifier": "arrow", "pngData": "iVBORw0KGgoAAf7/",
                     "hotSpot": {"x": 4, "y": 28}, "pixelSize": {"x": 32, "y": 32}}})"));
  const CursorStateEvent decoded = CursorStateEvent::fromJson(JsonNode(json));
  EXPECT_EQ(decoded, state);
  EXPECT_EQ(decoded.appearance.pngData.view(), bytes);
}

TEST(CursorStateEventTest, AppearancesCompareAndHashByTheirBytes) {
  const CursorAppearance a = cursorAppearance("arrow", "same bytes");
  const CursorAppearance b = cursorAppearance("arrow", "same bytes");  // a buffer of its own
  const CursorAppearance c = cursorAppearance("arrow", "other bytes");
  EXPECT_FALSE(a.pngData.sharesBufferWith(b.pngData));
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<CursorAppearance>{}(a), std::hash<CursorAppearance>{}(b));
  EXPECT_NE(a, c);
  CursorAppearance copy = a;
  EXPECT_TRUE(copy.pngData.sharesBufferWith(a.pngData));
  copy.hotSpot.x = -0.0;
  CursorAppearance zero = a;
  zero.hotSpot.x = 0.0;
  EXPECT_EQ(std::hash<CursorAppearance>{}(copy), std::hash<CursorAppearance>{}(zero));
}

TEST(CursorStateEventTest, ImageTextThatIsNotBase64FailsAtItsKey) {
  const Json json = Json::parse(R"({"timestamp": 1, "location": {"x": 0, "y": 0}, "visible": true,
      "appearance": {"identifier": "arrow", "pngData": "not base64!", "hotSpot": {"x": 0, "y": 0},
                     "pixelSize": {"x": 1, "y": 1}}})");
  try {
    CursorStateEvent::fromJson(JsonNode(json));
    ADD_FAILURE() << "decoded";
  } catch (const JsonDecodeError& error) {
    EXPECT_EQ(error.errorCase(), JsonDecodeErrorCase::dataCorrupted);
    EXPECT_EQ(error.path(), "appearance.pngData");
    EXPECT_EQ(error.description(), kInvalidBase64Message);
  }
}

}  // namespace cursor_state_event_test
}  // namespace zividadaz
