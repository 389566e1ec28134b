#include "engine/support/storage/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonErrors.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {

enum class Shade { light, dark };
template <>
struct EnumTable<Shade> {
  static constexpr std::array cases{EnumCase<Shade>{Shade::light, "light"}, EnumCase<Shade>{Shade::dark, "dark"}};
};

namespace json_writer_test {

TEST(JsonWriterTest, WritesSortedPrettyText) {
  Json json;
  json["zeta"] = 1;
  json["alpha"] = Json::array({0.5, 2});
  json["mid"] = Shade::dark;
  EXPECT_EQ(writeJsonText(json), "{\n  \"alpha\": [\n    0.5,\n    2\n  ],\n  \"mid\": \"dark\",\n  \"zeta\": 1\n}");
  EXPECT_EQ(writeJsonLine(json), R"({"alpha":[0.5,2],"mid":"dark","zeta":1})");
}

TEST(JsonWriterTest, RefusesNonFiniteNumbersNamingTheirPath) {
  const double values[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (const double value : values) {
    Json json;
    json["timeline"]["segments"] = Json::array({Json{{"scale", 1.0}}, Json{{"scale", value}}});
    try {
      writeJsonText(json);
      ADD_FAILURE() << "wrote " << value;
    } catch (const JsonEncodeError& error) {
      EXPECT_EQ(error.path(), "timeline.segments[1].scale");
    }
    EXPECT_THROW(writeJsonLine(json), JsonEncodeError);
  }
}

TEST(JsonWriterTest, FailedEncodeLeavesExistingFileUntouched) {
  testing::TemporaryFolder folder;
  const auto file = folder / "doc.json";
  writeFileAtomically(file, "old");
  Json json{{"x", std::nan("")}};
  EXPECT_THROW(writeFileAtomically(file, writeJsonText(json)), JsonEncodeError);
  EXPECT_EQ(readFile(file), "old");
}

TEST(JsonWriterTest, IdsAreWrittenAsUpperCaseText) {
  const auto id = Uuid::parse("a1b2c3d4-e5f6-4789-8abc-def012345678");
  Json json = *id;
  EXPECT_EQ(json, "A1B2C3D4-E5F6-4789-8ABC-DEF012345678");
}

}  // namespace json_writer_test
}  // namespace zividadaz
