#include "engine/services/DisplayTopologyValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace display_topology_validator_test {

using Severity = ValidationIssueSeverity;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

DisplayDescriptor display(std::string id, double scale = 1.0, bool primary = true, std::int64_t width = 1920,
                          std::int64_t height = 1080) {
  return DisplayDescriptor::make(
      {.id = std::move(id), .pixelWidth = width, .pixelHeight = height, .scaleFactor = scale, .isPrimary = primary});
}

DisplayValidationReport validate(const std::vector<DisplayDescriptor>& displays) {
  return DisplayTopologyValidator().validate(displays);
}

TEST(DisplayTopologyValidatorTest, NoDisplaysIsTheOnlyFinding) {
  const auto report = validate({});
  EXPECT_EQ(report.issues, (std::vector<ValidationIssue>{{Severity::error, "No active displays detected."}}));
  EXPECT_FALSE(report.passed());
  EXPECT_EQ(report.summary(), "FAIL | displays=0 | retina=0 | nonRetina=0 | mixedScale=no | issues=1");
}

TEST(DisplayTopologyValidatorTest, OneValidPrimaryDisplayPassesWithoutFindings) {
  const auto plain = validate({display("main", 1.0)});
  EXPECT_TRUE(plain.issues.empty());
  EXPECT_TRUE(plain.passed());
  const auto retina = validate({display("main", 2.0)});
  EXPECT_EQ(retina.summary(), "PASS | displays=1 | retina=1 | nonRetina=0 | mixedScale=no | issues=none");
}

TEST(DisplayTopologyValidatorTest, FindingsComeInRuleOrderPerDisplayThenForTheSet) {
  struct Case {
    std::string name;
    std::vector<DisplayDescriptor> displays;
    std::vector<ValidationIssue> expected;
  };
  const std::vector<Case> cases{
      {"trimmed duplicate",
       {display("A", 1.0, true), display(" A\n", 1.0, false)},
       {{Severity::error, "Duplicate display identifier detected: A."},
        {Severity::info, "Multi-display topology detected (2 displays)."}}},
      {"duplicate behind Unicode white space",
       {display("A", 1.0, true), display("\u00A0A\u3000", 1.0, false), display("\u2028\u2003", 1.0, false)},
       {{Severity::error, "Duplicate display identifier detected: A."},
        {Severity::error, "Display identifier cannot be empty."},
        {Severity::info, "Multi-display topology detected (3 displays)."}}},
      {"two blank ids",
       {display("  ", 1.0, true), display("", 1.0, false)},
       {{Severity::error, "Display identifier cannot be empty."},
        {Severity::error, "Display identifier cannot be empty."},
        {Severity::error, "Duplicate display identifier detected: ."},
        {Severity::info, "Multi-display topology detected (2 displays)."}}},
      {"resolution at the limit", {display("d", 1.0, true, 320, 240)}, {}},
      {"one pixel too narrow",
       {display("d", 1.0, true, 319, 240)},
       {{Severity::warning, "Display d has unusually small resolution (319x240)."}}},
      {"one pixel too low",
       {display("d", 1.0, true, 320, 239)},
       {{Severity::warning, "Display d has unusually small resolution (320x239)."}}},
      {"negative width given to make",
       {display("d", 1.0, true, -5, 1080)},
       {{Severity::warning, "Display d has unusually small resolution (0x1080)."}}},
      {"scales at both bounds", {display("a", 0.75, true), display("b", 4.0, false)},
       {{Severity::info, "Mixed retina/non-retina topology detected and validated."},
        {Severity::info, "Multi-display topology detected (2 displays)."}}},
      {"scale too small", {display("d", 0.74)}, {{Severity::error, "Display d has invalid scale factor 0.74."}}},
      {"scale too large", {display("d", 4.01)}, {{Severity::error, "Display d has invalid scale factor 4.01."}}},
      {"whole scale too large", {display("d", 5.0)}, {{Severity::error, "Display d has invalid scale factor 5.0."}}},
      {"infinite scale", {display("d", kInf)}, {{Severity::error, "Display d has invalid scale factor inf."}}},
      {"negative infinite scale", {display("d", -kInf)}, {{Severity::error, "Display d has invalid scale factor -inf."}}},
      {"NaN scale", {display("d", kNaN)}, {{Severity::error, "Display d has invalid scale factor nan."}}},
      {"tiny scale", {display("d", 1e-300)}, {{Severity::error, "Display d has invalid scale factor 1e-300."}}},
      {"several findings of one display",
       {display(" d ", 9.5, true, 100, 100)},
       {{Severity::warning, "Display d has unusually small resolution (100x100)."},
        {Severity::error, "Display d has invalid scale factor 9.5."}}},
      {"two primaries",
       {display("a", 1.0, true), display("b", 1.0, true)},
       {{Severity::warning, "Multiple displays are marked primary (2)."},
        {Severity::info, "Multi-display topology detected (2 displays)."}}},
      {"no primary", {display("a", 1.0, false)}, {{Severity::warning, "No primary display flagged in topology snapshot."}}},
      {"mixed scales",
       {display("a", 2.0, true), display("b", 1.0, false)},
       {{Severity::info, "Mixed retina/non-retina topology detected and validated."},
        {Severity::info, "Multi-display topology detected (2 displays)."}}},
      {"three displays",
       {display("a", 1.0, true), display("b", 1.0, false), display("c", 1.0, false)},
       {{Severity::info, "Multi-display topology detected (3 displays)."}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto report = validate(c.displays);
    EXPECT_EQ(report.issues, c.expected);
    // Unchanged, also a NaN scale (which compares unequal to itself).
    ASSERT_EQ(report.displays.size(), c.displays.size());
    for (std::size_t i = 0; i < c.displays.size(); ++i) {
      EXPECT_EQ(std::hash<DisplayDescriptor>{}(report.displays[i]), std::hash<DisplayDescriptor>{}(c.displays[i]));
    }
  }
}

TEST(DisplayTopologyValidatorTest, OnlyErrorsFailAndTheSummaryCountsRetinaDisplays) {
  const auto warningsOnly = validate({display("a", 1.0, true), display("b", 2.0, true, 100, 100)});
  EXPECT_TRUE(warningsOnly.passed());
  EXPECT_TRUE(warningsOnly.hasMixedScale());
  EXPECT_EQ(warningsOnly.summary(), "PASS | displays=2 | retina=1 | nonRetina=1 | mixedScale=yes | issues=4");

  const auto nanScale = validate({display("a", kNaN)});
  EXPECT_FALSE(nanScale.passed());
  EXPECT_EQ(nanScale.retinaCount(), 0);
  EXPECT_EQ(nanScale.nonRetinaCount(), 1);
  EXPECT_EQ(nanScale.summary(), "FAIL | displays=1 | retina=0 | nonRetina=1 | mixedScale=no | issues=1");

  // Stored counts never go negative, even for a report assembled by hand.
  const DisplayValidationReport allRetina{{display("a", 2.0), display("b", 3.0)}, {}};
  EXPECT_EQ(allRetina.nonRetinaCount(), 0);
  EXPECT_FALSE(allRetina.hasMixedScale());
}

TEST(DisplayTopologyValidatorTest, DescriptorsClampOnlyInMake) {
  EXPECT_EQ(
      DisplayDescriptor::make({.id = "d", .pixelWidth = -1, .pixelHeight = -2, .scaleFactor = 0.1, .isPrimary = false}),
      (DisplayDescriptor{"d", 0, 0, 0.1, false}));
  DisplayDescriptor written = display("d");
  written.pixelWidth = -7;
  EXPECT_EQ(written.pixelWidth, -7);
  const auto decoded = testing::decodeJson<DisplayDescriptor>(
      R"({"id": "d", "pixelWidth": -7, "pixelHeight": 10, "scaleFactor": 1.5, "isPrimary": true})");
  EXPECT_EQ(decoded.pixelWidth, -7);
  EXPECT_TRUE(decoded.isRetina());
}

TEST(DisplayTopologyValidatorTest, ReportJsonHoldsOnlyTheStoredLists) {
  const auto report = validate({display("a", 2.0, true), display("b", 1.0, false)});
  const Json json = report;
  EXPECT_EQ(json.size(), 2u);
  EXPECT_EQ(json.at("issues").at(0).at("severity"), "info");
  EXPECT_EQ(json.at("displays").at(1).at("scaleFactor"), 1.0);
  EXPECT_EQ(testing::roundTrip(report), report);
  EXPECT_EQ(std::hash<DisplayValidationReport>{}(testing::roundTrip(report)), std::hash<DisplayValidationReport>{}(report));
  testing::expectDecodeFailures<DisplayValidationReport>({
      {R"({"displays": []})", JsonDecodeErrorCase::keyNotFound, "issues"},
      {R"({"displays": [], "issues": [{"severity": "fatal", "message": "m"}]})", JsonDecodeErrorCase::dataCorrupted,
       "issues[0].severity"},
      {R"({"displays": [{"id": "d", "pixelWidth": 1, "pixelHeight": 1, "scaleFactor": 1}], "issues": []})",
       JsonDecodeErrorCase::keyNotFound, "displays[0].isPrimary"},
  });
}

}  // namespace display_topology_validator_test
}  // namespace zividadaz
