#include "engine/export/ExportProgressUpdate.h"

#include <gtest/gtest.h>

#include <limits>

namespace zividadaz {
namespace export_progress_update_test {

TEST(ExportProgressUpdateTest, MakeClampsTheFraction) {
  struct Case {
    double given;
    double stored;
  };
  const Case cases[] = {
      {-0.2, 0},
      {1.7, 1},
      {0.5, 0.5},
      {0, 0},
      {1, 1},
      {std::numeric_limits<double>::infinity(), 1},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const auto update = ExportProgressUpdate::make(ExportProgressStage::transcoding, c.given, "Transcoding.");
    EXPECT_EQ(update, (ExportProgressUpdate{ExportProgressStage::transcoding, c.stored, "Transcoding."}));
  }
}

TEST(ExportProgressUpdateTest, StageIsWrittenAsItsName) {
  EXPECT_EQ(Json(ExportProgressStage::validating), "validating");
  EXPECT_EQ(fromRaw<ExportProgressStage>("completed"), ExportProgressStage::completed);
}

}  // namespace export_progress_update_test
}  // namespace zividadaz
