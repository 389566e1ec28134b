#include "engine/export/ExportResult.h"

#include <gtest/gtest.h>

#include <limits>

namespace zividadaz {
namespace export_result_test {

TEST(ExportResultTest, MakeKeepsDurationsAtZeroOrMore) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double given;
    double stored;
  };
  const Case cases[] = {{-3, 0},        {12.5, 12.5},
                        {0, 0},         {infinity, infinity},
                        {-infinity, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const ExportResult result = ExportResult::make("/tmp/out.mp4", c.given);
    EXPECT_EQ(result.durationSeconds, c.stored);
    EXPECT_EQ(result.outputPath, "/tmp/out.mp4");
  }
}

}  // namespace export_result_test
}  // namespace zividadaz
