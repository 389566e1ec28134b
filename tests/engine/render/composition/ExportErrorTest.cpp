#include <gtest/gtest.h>

#include <functional>

#include "engine/render/composition/ExportError.h"

namespace zividadaz {
namespace export_error_test {

TEST(ExportErrorTest, MessagesAndEquality) {
  struct Case {
    ExportErrorCase errorCase;
    const char* message;
  };
  const Case cases[] = {
      {ExportErrorCase::unableToCreateSession, "Unable to create FFmpeg export session."},
      {ExportErrorCase::exportFailed, "MP4 export failed."},
      {ExportErrorCase::cancelled, "MP4 export cancelled."},
      {ExportErrorCase::corruptedDuration, "Export produced invalid duration."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ExportError error(c.errorCase);
    EXPECT_STREQ(error.what(), c.message);
    EXPECT_EQ(error.errorCase(), c.errorCase);
    // Caught through the engine's base, as the error classifier sees it.
    try {
      throw error;
    } catch (const EngineError& caught) {
      EXPECT_STREQ(caught.what(), c.message);
    }
  }
  const ExportError cancelled(ExportErrorCase::cancelled);
  EXPECT_EQ(cancelled, ExportError(ExportErrorCase::cancelled));
  EXPECT_NE(cancelled, ExportError(ExportErrorCase::exportFailed));
  EXPECT_EQ(std::hash<ExportError>{}(cancelled), std::hash<ExportError>{}(ExportError(ExportErrorCase::cancelled)));
}

}  // namespace export_error_test
}  // namespace zividadaz
