#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <optional>
#include <string>

#include "app/editor/workspace/EditorPreviewLayout.h"
#include "app/editor/preview/PreviewScopeFormatting.h"

namespace zividadaz::app {
namespace preview_scope_formatting_test {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PreviewScopeFormattingTest, TimecodesCountSixtyFramesToTheSecond) {
  struct Case {
    double seconds;
    const char* timecode;
    const char* time;
  };
  const Case cases[] = {
      {0, "00:00:00:00", "00:00:00"},
      {59.999, "00:00:59:59", "00:00:59"},
      {3600, "01:00:00:00", "01:00:00"},
      {3725.5, "01:02:05:30", "01:02:05"},
      {3725.9, "01:02:05:54", "01:02:05"},
      {90000, "25:00:00:00", "25:00:00"},  // hours do not wrap at 24
      {360000, "100:00:00:00", "100:00:00"},
      {-2, "00:00:00:00", "00:00:00"},
      {kNaN, "00:00:00:00", "00:00:00"},
      {kInf, "00:00:00:00", "00:00:00"},
      {-kInf, "00:00:00:00", "00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(PreviewScopeFormatting::timecodeLabel(c.seconds), c.timecode);
    EXPECT_EQ(PreviewScopeFormatting::timeLabel(c.seconds), c.time);
  }
  // Far beyond any recording, yet still a reading of whole numbers rather than an overflow.
  EXPECT_EQ(PreviewScopeFormatting::timeLabel(1e300).find_first_not_of("0123456789:"), std::string::npos);
}

TEST(PreviewScopeFormattingTest, DurationSummariesPrintAsGivenInEveryLocale) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale, where it exists
  struct Case {
    double trimmed;
    double total;
    bool trimActive;
    const char* full;
    const char* compact;
  };
  const Case cases[] = {
      {3.5, 10, true, "Keep 3.50s of 10.00s", "Keep 3.5s"},
      {12.34, 60, true, "Keep 12.34s of 60.00s", "Keep 12.3s"},
      {5, 42.25, false, "Duration 42.25s", "Full 42.3s"},
      {0.05, 10, true, "Keep 0.05s of 10.00s", "Keep 0.1s"},
      {0, -1, false, "Duration -1.00s", "Full 0.0s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    EXPECT_EQ(PreviewScopeFormatting::durationSummary(c.trimmed, c.total, c.trimActive), c.full);
    EXPECT_EQ(PreviewScopeFormatting::compactDurationSummary(c.trimmed, c.total, c.trimActive), c.compact);
  }
  EXPECT_EQ(PreviewScopeFormatting::compactDurationSummary(kNaN, 10, true), "Keep 0.0s");
  EXPECT_EQ(PreviewScopeFormatting::compactDurationSummary(0, kInf, false), "Full 0.0s");
  std::setlocale(LC_ALL, "C");
}

TEST(EditorPreviewLayoutTest, TheInspectorGrowsWithTheWindowBetweenItsBounds) {
  struct Case {
    std::optional<double> preferred;
    double content;
    double expected;
  };
  const Case cases[] = {
      {std::nullopt, 1000, 332},
      {500, 1400, 500},
      {500, 1000, 332},
      {200, 1000, 300},
      {200, 2000, 300},
      {300, 1000, 300},
      {900, 2000, 560},
      {std::nullopt, 2000, 332},
      {kNaN, 1400, 332},
      {500, kNaN, 332},
      {500, -kInf, 332},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.preferred.value_or(-1) << " in " << c.content);
    EXPECT_EQ(EditorPreviewLayout::resolvedInspectorWidth(c.preferred, c.content), c.expected);
  }
}

}  // namespace preview_scope_formatting_test
}  // namespace zividadaz::app
