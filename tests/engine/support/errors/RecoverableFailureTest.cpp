#include "engine/support/errors/RecoverableFailure.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zividadaz {
namespace recoverable_failure_test {

TEST(RecoverableFailureTest, LineHasPrefixContextAndSortedMetadata) {
  const auto log = kitFailureLog("ExportPresetStore");
  const std::string line = log.format("load.decode", "bad data", {{"path", "/x"}, {"attempt", "2"}});
  EXPECT_TRUE(line.starts_with("[ZividadazKit.ExportPresetStore] load.decode attempt=2 error=bad data path=/x stack="))
      << line;
  const std::string stack = line.substr(line.find("stack=") + 6);
  EXPECT_FALSE(stack.empty());
  // At most eight frames, joined by " | ".
  std::size_t separators = 0;
  for (std::size_t at = stack.find(" | "); at != std::string::npos; at = stack.find(" | ", at + 3)) ++separators;
  EXPECT_LE(separators, 7u);
}

TEST(RecoverableFailureTest, LogWritesOneLineToStandardError) {
  ::testing::internal::CaptureStderr();
  RecoverableFailureLog("ZividadazApp", "RecorderAppModel").log("start.countdown", std::runtime_error("boom"));
  const std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(written.starts_with("[ZividadazApp.RecorderAppModel] start.countdown error=boom stack=")) << written;
  EXPECT_EQ(written.back(), '\n');
  EXPECT_EQ(written.find('\n'), written.size() - 1);
}

// What went well is not a failure: no "error" key, no stack.
TEST(RecoverableFailureTest, InformationIsWrittenWithoutAnErrorOrAStack) {
  const auto log = kitFailureLog("XcbStreamCapture");
  EXPECT_EQ(log.formatInformation("stop.restoreUnlinkedFile", "A file was written back.",
                                  {{"outputPath", "/x"}, {"attempt", "2"}}),
            "[ZividadazKit.XcbStreamCapture] stop.restoreUnlinkedFile A file was written back. "
            "attempt=2 outputPath=/x");
  ::testing::internal::CaptureStderr();
  log.logInformation("stop.delivery", "frames=10");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[ZividadazKit.XcbStreamCapture] stop.delivery frames=10\n");
}

}  // namespace recoverable_failure_test
}  // namespace zividadaz
