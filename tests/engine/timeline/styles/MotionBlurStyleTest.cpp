#include "engine/timeline/styles/MotionBlurStyle.h"

#include <gtest/gtest.h>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace motion_blur_style_test {

using testing::decodeJson;
using testing::expectDecodeFailures;

TEST(MotionBlurStyleTest, MakeClampsIntoTheEngineRange) {
  EXPECT_EQ(MotionBlurStyle::make(0.9).intensity, 0.65);
  EXPECT_EQ(MotionBlurStyle::make(-0.1).intensity, 0);
  EXPECT_EQ(MotionBlurStyle::make(0.65).intensity, 0.65);
  EXPECT_EQ(MotionBlurStyle::defaultStyle().intensity, 0.18);
}

TEST(MotionBlurStyleTest, ReadRequiresIntensityAndDoesNotClamp) {
  EXPECT_EQ(decodeJson<MotionBlurStyle>(R"({"intensity": 0.9})").intensity, 0.9);
  EXPECT_EQ(Json(MotionBlurStyle::make(0.3)), parseJsonText(R"({"intensity": 0.3})"));
  expectDecodeFailures<MotionBlurStyle>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "intensity"},
      {R"({"intensity": "high"})", JsonDecodeErrorCase::typeMismatch, "intensity"},
  });
  EXPECT_EQ(std::hash<MotionBlurStyle>{}({0.0}), std::hash<MotionBlurStyle>{}({-0.0}));
}

}  // namespace motion_blur_style_test
}  // namespace zividadaz
