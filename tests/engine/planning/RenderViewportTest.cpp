#include "engine/planning/RenderViewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace render_viewport_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

TEST(RenderViewportTest, MakeRaisesTheFrameRateToOneAndKeepsTheSize) {
  const struct {
    double fps;
    double expected;
  } cases[] = {{30, 30}, {1, 1}, {0.5, 1}, {0, 1}, {-60, 1}, {std::nan(""), 1}, {240, 240}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fps);
    const RenderViewport viewport = RenderViewport::make({-4, 1e9}, c.fps);
    EXPECT_EQ(viewport.fps, c.expected);
    EXPECT_EQ(viewport.size, (Size2D{-4, 1e9}));
  }
}

TEST(RenderViewportTest, JsonRequiresBothKeysAndReadsWithoutClamping) {
  const RenderViewport viewport = RenderViewport::make({1920, 1080}, 30);
  EXPECT_EQ(Json(viewport), parseJsonText(R"({"size": {"width": 1920, "height": 1080}, "fps": 30})"));
  EXPECT_EQ(roundTrip(viewport), viewport);
  EXPECT_EQ(decodeJson<RenderViewport>(R"({"size": {"width": 960, "height": 540}, "fps": 0})"),
            (RenderViewport{{960, 540}, 0}));
  expectDecodeFailures<RenderViewport>({
      {R"({"size": {"width": 1, "height": 1}})", JsonDecodeErrorCase::keyNotFound, "fps"},
      {R"({"fps": 30})", JsonDecodeErrorCase::keyNotFound, "size"},
      {R"({"size": {"width": 1}, "fps": 30})", JsonDecodeErrorCase::keyNotFound, "size.height"},
      {R"({"size": {"width": 1, "height": 1}, "fps": "30"})", JsonDecodeErrorCase::typeMismatch, "fps"},
  });
}

TEST(RenderViewportTest, EqualityAndHashFollowSizeAndFrameRate) {
  const std::hash<RenderViewport> hash;
  const RenderViewport viewport{{1920, 1080}, 30};
  EXPECT_EQ(hash(viewport), hash(RenderViewport{{1920, 1080}, 30}));
  EXPECT_EQ(hash(RenderViewport{{-0.0, 1080}, 30}), hash(RenderViewport{{0.0, 1080}, 30}));
  for (const RenderViewport& other :
       {RenderViewport{{1080, 1920}, 30}, RenderViewport{{1920, 1080}, 60}, RenderViewport{{960, 1080}, 30}}) {
    EXPECT_NE(viewport, other);
    EXPECT_NE(hash(viewport), hash(other));
  }
}

}  // namespace render_viewport_test
}  // namespace zividadaz
