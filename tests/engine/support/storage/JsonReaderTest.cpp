#include "engine/support/storage/JsonReader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zividadaz {

enum class Fruit { apple, pear };
template <>
struct EnumTable<Fruit> {
  static constexpr std::array cases{EnumCase<Fruit>{Fruit::apple, "apple"}, EnumCase<Fruit>{Fruit::pear, "pear"}};
};

namespace json_reader_test {

struct Point {
  double x = 0;
  double y = 0;
  static Point fromJson(const JsonNode& node) { return {node.required<double>("x"), node.required<double>("y")}; }
};

struct Basket {
  std::vector<Point> points;
  Fruit fruit = Fruit::apple;
  static Basket fromJson(const JsonNode& node) {
    return {node.required<std::vector<Point>>("points"), node.valueOr("fruit", Fruit::apple)};
  }
};

JsonDecodeError decodeFailure(const char* text) {
  const Json json = parseJsonText(text);
  try {
    JsonNode(json).read<Basket>();
  } catch (const JsonDecodeError& error) {
    return error;
  }
  ADD_FAILURE() << "decoded without error: " << text;
  return JsonDecodeError(JsonDecodeErrorCase::dataCorrupted, "", "");
}

TEST(JsonReaderTest, FailuresNameTheirCaseAndKeyPath) {
  struct Case {
    const char* text;
    JsonDecodeErrorCase errorCase;
    const char* path;
  };
  const Case cases[] = {
      {R"({"points": [{"x": 1, "y": 2}, {"x": 1}]})", JsonDecodeErrorCase::keyNotFound, "points[1].y"},
      {R"({"points": [{"x": null, "y": 2}]})", JsonDecodeErrorCase::valueNotFound, "points[0].x"},
      {R"({"points": [{"x": "1", "y": 2}]})", JsonDecodeErrorCase::typeMismatch, "points[0].x"},
      {R"({"points": {"x": 1}})", JsonDecodeErrorCase::typeMismatch, "points"},
      {R"({"points": [], "fruit": "plum"})", JsonDecodeErrorCase::dataCorrupted, "fruit"},
      {R"({"points": [], "fruit": 3})", JsonDecodeErrorCase::typeMismatch, "fruit"},
      {R"({})", JsonDecodeErrorCase::keyNotFound, "points"},
      {R"([1])", JsonDecodeErrorCase::typeMismatch, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto error = decodeFailure(c.text);
    EXPECT_EQ(error.errorCase(), c.errorCase);
    EXPECT_EQ(error.path(), c.path);
    if (*c.path != 0) {
      EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos);
    }
  }
}

TEST(JsonReaderTest, TolerantReadsTakeFallbackForMissingAndNull) {
  for (const char* text : {R"({"points": []})", R"({"points": [], "fruit": null})"}) {
    const Json json = parseJsonText(text);
    EXPECT_EQ(JsonNode(json).read<Basket>().fruit, Fruit::apple);
  }
  const Json json = parseJsonText(R"({"points": [], "fruit": "pear"})");
  EXPECT_EQ(JsonNode(json).read<Basket>().fruit, Fruit::pear);
}

TEST(JsonReaderTest, IntegersAcceptIntegralNumbersOnly) {
  const Json json = parseJsonText(R"({"a": 2, "b": 2.0, "c": 2.5, "d": -7, "e": 1e300, "f": 18446744073709551615})");
  const JsonNode node(json);
  EXPECT_EQ(node.required<int>("a"), 2);
  EXPECT_EQ(node.required<int>("b"), 2);
  EXPECT_EQ(node.required<int>("d"), -7);
  for (const char* key : {"c", "e", "f"}) {
    SCOPED_TRACE(key);
    try {
      node.required<std::int64_t>(key);
      ADD_FAILURE() << "accepted";
    } catch (const JsonDecodeError& error) {
      EXPECT_EQ(error.errorCase(), JsonDecodeErrorCase::dataCorrupted);
    }
  }
}

TEST(JsonReaderTest, OptionalsAndUuids) {
  const Json json = parseJsonText(R"({"id": "a1b2c3d4-e5f6-4789-8abc-def012345678", "none": null, "bad": "x"})");
  const JsonNode node(json);
  EXPECT_EQ(node.required<Uuid>("id").toString(), "A1B2C3D4-E5F6-4789-8ABC-DEF012345678");
  EXPECT_FALSE(node.optional<double>("none").has_value());
  EXPECT_FALSE(node.optional<double>("missing").has_value());
  EXPECT_THROW(node.required<Uuid>("bad"), JsonDecodeError);
  EXPECT_FALSE(node.contains("none"));
  EXPECT_TRUE(node.contains("id"));
}

TEST(JsonReaderTest, TextThatIsNotJsonIsDataCorrupted) {
  using namespace std::string_literals;
  // A NUL byte anywhere is damage, although the parser alone would stop at one outside a string
  // and take what came before it as the whole text.
  for (const std::string& text : {""s, "{"s, "nul"s, "{\"a\": 1,}"s, "\xff"s, "{}\0garbage"s, "{}\0"s, "\0{}"s,
                                  "{\"a\": 1}\n\0\0\0\0"s, "[1,\0 2]"s}) {
    SCOPED_TRACE(::testing::PrintToString(text));
    try {
      parseJsonText(text);
      ADD_FAILURE() << "parsed";
    } catch (const JsonDecodeError& error) {
      EXPECT_EQ(error.errorCase(), JsonDecodeErrorCase::dataCorrupted);
    }
  }
}

TEST(JsonReaderTest, EnumTablesGiveRawValuesCasesAndIndices) {
  EXPECT_EQ(rawValue(Fruit::pear), "pear");
  EXPECT_EQ(fromRaw<Fruit>("apple"), Fruit::apple);
  EXPECT_FALSE(fromRaw<Fruit>("Apple").has_value());
  constexpr auto cases = allCases<Fruit>();
  static_assert(cases.size() == 2 && cases[1] == Fruit::pear);
  EXPECT_EQ(caseIndex(Fruit::pear), 1u);
}

}  // namespace json_reader_test
}  // namespace zividadaz
