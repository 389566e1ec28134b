#include "engine/support/text/TextFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/ScopedLocale.h"

namespace zividadaz {
namespace text_format_test {

using namespace std::chrono;

using testing::ScopedLocale;

TEST(TextFormatTest, FixedAndShortestNumbers) {
  EXPECT_EQ(formatFixed(60, 2), "60.00");
  EXPECT_EQ(formatFixed(29.97, 2), "29.97");
  EXPECT_EQ(formatFixed(0.125, 2), "0.12");  // exact binary half: to even, as printf does
  EXPECT_EQ(formatFixed(-1.5, 0), "-2");
  EXPECT_EQ(formatShortest(0.1), "0.1");
  EXPECT_EQ(formatShortest(1920), "1920");
}

TEST(TextFormatTest, ShortestDecimalKeepsThePointOnWholeNumbers) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{12, "12.0"},     {0, "0.0"},           {-0.0, "-0.0"},
               {0.05, "0.05"},   {1e16, "1e+16"},      {1e-7, "1e-07"},
               {-3, "-3.0"},     {std::nan(""), "nan"}, {-HUGE_VAL, "-inf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatShortestDecimal(c.value), c.text);
  }
}

TEST(TextFormatTest, NumbersIgnoreTheCLocale) {
  ScopedLocale german("de_DE.UTF-8");
  if (!german.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.2f", 60.0);
  ASSERT_STREQ(printed, "60,00") << "the locale should change printf";
  EXPECT_EQ(formatFixed(60, 2), "60.00");
  EXPECT_EQ(formatShortest(0.25), "0.25");
}

TEST(TextFormatTest, Iso8601WritesWholeSecondsInUtc) {
  const sys_days day = 2026y / December / 14;
  const auto time = system_clock::time_point(day + 5h + 6min + 30s + 750ms);
  EXPECT_EQ(formatIso8601(time), "2026-12-14T05:06:30Z");
  EXPECT_EQ(parseIso8601("2026-12-14T05:06:30Z"), system_clock::time_point(day + 5h + 6min + 30s));
  EXPECT_EQ(parseIso8601("2026-12-14T07:06:30+02:00"), system_clock::time_point(day + 5h + 6min + 30s));
  for (const char* bad : {"", "2026-12-14", "2026-13-14T05:06:30Z", "2026-12-14T05:06:30", "2026-12-14 05:06:30Z",
                          "2026-02-30T00:00:00Z"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseIso8601(bad).has_value());
  }
}

TEST(TextFormatTest, FileTimestampUsesLocalTime) {
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const auto time = system_clock::time_point(sys_days(2026y / January / 2) + 3h + 4min + 5s + 999ms);
  EXPECT_EQ(formatFileTimestamp(time), "20260102-030405");
  if (previous) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace text_format_test
}  // namespace zividadaz
