// The geometry values' JSON forms: what is written, that it reads back, and where a wrong form fails.
#include "engine/support/storage/GeometryJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {
namespace geometry_json_test {

TEST(GeometryJsonTest, WritesEachFormAndReadsItBack) {
  const Vec2 point{0.25, -3};
  const Size2D size{1920, 1080};
  const Rect2D rect{10, 20, 300, 400};

  const Json written{{"point", point}, {"size", size}, {"rect", rect}, {"points", std::vector<Vec2>{point, point}}};
  EXPECT_EQ(writeJsonLine(written),
            R"({"point":{"x":0.25,"y":-3.0},"points":[{"x":0.25,"y":-3.0},{"x":0.25,"y":-3.0}],)"
            R"("rect":[[10.0,20.0],[300.0,400.0]],"size":{"height":1080.0,"width":1920.0}})");

  const Json read = parseJsonText(writeJsonText(written));
  const JsonNode root(read);
  EXPECT_EQ(root.required<Vec2>("point"), point);
  EXPECT_EQ(root.required<Size2D>("size"), size);
  EXPECT_EQ(root.required<Rect2D>("rect"), rect);
  EXPECT_EQ(root.required<std::vector<Vec2>>("points"), (std::vector<Vec2>{point, point}));
  EXPECT_EQ(root.optional<Rect2D>("missing"), std::nullopt);
}

TEST(GeometryJsonTest, AWrongFormFailsAtItsPath) {
  struct Case {
    const char* text;
    JsonDecodeErrorCase errorCase;
    std::string path;
  };
  const Case cases[] = {
      {R"({"point": {"x": 1}, "size": {"width": 1, "height": 1}, "rect": [[0, 0], [1, 1]]})",
       JsonDecodeErrorCase::keyNotFound, "point.y"},
      {R"({"point": {"x": 1, "y": 2}, "size": {"width": "1", "height": 1}, "rect": [[0, 0], [1, 1]]})",
       JsonDecodeErrorCase::typeMismatch, "size.width"},
      {R"({"point": {"x": 1, "y": 2}, "size": {"width": 1, "height": 1}, "rect": [[0, 0], [1, null]]})",
       JsonDecodeErrorCase::valueNotFound, "rect[1][1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Json json = parseJsonText(c.text);
    const JsonNode root(json);
    try {
      root.required<Vec2>("point");
      root.required<Size2D>("size");
      root.required<Rect2D>("rect");
      ADD_FAILURE() << "read without error";
    } catch (const JsonDecodeError& error) {
      EXPECT_EQ(error.errorCase(), c.errorCase);
      EXPECT_EQ(error.path(), c.path);
    }
  }
}

}  // namespace geometry_json_test
}  // namespace zividadaz
