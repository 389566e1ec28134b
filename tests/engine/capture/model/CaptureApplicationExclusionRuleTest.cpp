#include "engine/capture/model/CaptureApplicationExclusionRule.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace capture_application_exclusion_rule_test {

using Rule = CaptureApplicationExclusionRule;

TEST(CaptureApplicationExclusionRuleTest, MatchesByIdentifierFirstThenByProcess) {
  const Rule rule{{"org.example.Editor", ""}, {501}};
  const struct {
    std::optional<std::string_view> bundle;
    std::optional<std::int32_t> process;
    bool excluded;
    const char* name;
  } cases[] = {
      {"org.example.Editor", 9, true, "identifier, any process"},
      {"org.example.editor", 9, false, "identifier differing in case"},
      {"org.example.editor", 501, true, "other identifier, listed process"},
      {std::nullopt, 501, true, "no identifier, listed process"},
      {std::nullopt, 502, false, "no identifier, other process"},
      {"", std::nullopt, true, "empty identifier listed"},
      {std::nullopt, std::nullopt, false, "nothing given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rule.excludes(c.bundle, c.process), c.excluded);
  }
  EXPECT_FALSE(Rule{}.excludes(std::nullopt, std::nullopt));
}

TEST(CaptureApplicationExclusionRuleTest, UnionExcludesWhatEitherRuleExcludes) {
  const Rule process{{}, {501}};
  const Rule bundle{{"org.example.Editor"}, {}};
  const Rule both = process.united(bundle);
  EXPECT_TRUE(both.excludes(std::nullopt, 501));
  EXPECT_TRUE(both.excludes("org.example.Editor", 7));
  EXPECT_TRUE(both.excludes("org.example.Editor", 8));
  EXPECT_FALSE(both.excludes("other", 7));
  EXPECT_EQ(both, bundle.united(process));
}

TEST(CaptureApplicationExclusionRuleTest, CurrentProcessIsThisApplication) {
  const Rule rule = Rule::currentProcess();
  EXPECT_TRUE(rule.excludes(std::nullopt, static_cast<std::int32_t>(::getpid())));
  EXPECT_TRUE(rule.excludes("Zividadaz", std::nullopt));
  EXPECT_EQ(rule.processIdentifiers.size(), 1u);
}

TEST(CaptureApplicationExclusionRuleTest, JsonNeedsBothKeys) {
  const auto error = testing::decodeFailure<Rule>(R"({"bundleIdentifiers": []})");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCase(), JsonDecodeErrorCase::keyNotFound);
  EXPECT_EQ(error->path(), "processIdentifiers");
  testing::expectDecodeFailures<Rule>({
      {R"({"bundleIdentifiers": [1], "processIdentifiers": []})", JsonDecodeErrorCase::typeMismatch,
       "bundleIdentifiers[0]"},
      {R"({"bundleIdentifiers": [], "processIdentifiers": [4294967296]})", JsonDecodeErrorCase::dataCorrupted,
       "processIdentifiers[0]"},
  });

  const Rule empty = testing::decodeJson<Rule>(R"({"bundleIdentifiers": [], "processIdentifiers": []})");
  EXPECT_EQ(empty, Rule{});
  EXPECT_FALSE(empty.excludes("", 0));

  const Rule rule{{"b", "a"}, {3, -1, 3}};
  EXPECT_EQ(testing::roundTrip(rule), rule);
  EXPECT_EQ(Json(rule), Json::parse(R"({"bundleIdentifiers": ["a", "b"], "processIdentifiers": [-1, 3]})"));
  const Rule reordered =
      testing::decodeJson<Rule>(R"({"bundleIdentifiers": ["b", "a", "b"], "processIdentifiers": [3, -1]})");
  EXPECT_EQ(reordered, rule);
  EXPECT_EQ(std::hash<Rule>{}(reordered), std::hash<Rule>{}(rule));
}

}  // namespace capture_application_exclusion_rule_test
}  // namespace zividadaz
