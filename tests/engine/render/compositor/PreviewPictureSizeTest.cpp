#include "engine/render/compositor/PreviewPictureSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace zividadaz::render {
namespace preview_picture_size_test {

TEST(PreviewPictureSizeTest, ThePresetsAspectFitsTheCanvasWithinTheViewport) {
  struct Case {
    const char* name;
    double aspect;
    int canvasWidth, canvasHeight, viewportWidth, viewportHeight;
    PreviewPictureSize expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"the canvas exactly", 16.0 / 9, 1280, 720, 1920, 1080, {1280, 720}},
      {"a wide canvas: pillarboxed", 16.0 / 9, 1600, 600, 1920, 1080, {1066, 600}},
      {"a tall canvas: letterboxed", 16.0 / 9, 800, 900, 1920, 1080, {800, 450}},
      {"a large canvas: the viewport", 16.0 / 9, 3840, 2160, 1920, 1080, {1920, 1080}},
      {"half resolution", 16.0 / 9, 3840, 2160, 960, 540, {960, 540}},
      {"portrait preset", 9.0 / 16, 1280, 720, 1920, 1080, {405, 720}},
      {"square preset", 1, 1280, 720, 960, 540, {540, 540}},
      {"an empty canvas", 16.0 / 9, 0, -5, 1920, 1080, {1, 1}},
      {"no aspect counts as 16:9", nan, 1280, 720, 1920, 1080, {1280, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PreviewPictureSize::fitted(c.aspect, c.canvasWidth, c.canvasHeight, c.viewportWidth, c.viewportHeight),
              c.expected);
  }
}

}  // namespace preview_picture_size_test
}  // namespace zividadaz::render
