#include "engine/export/MockMP4Exporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/composition/ExportError.h"
#include "engine/support/storage/Files.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace mock_mp4_exporter_test {

using testing::TemporaryFolder;

TEST(MockMP4ExporterTest, FailsByCallNumberThenWritesThePlaceholderOverWhatWasThere) {
  TemporaryFolder folder;
  { std::ofstream(folder / "out.mp4") << "an older and longer file"; }
  ExportRequest request;
  request.destinationPath = folder / "out.mp4";
  MockMP4Exporter exporter(2);

  for (int call = 1; call <= 2; ++call) {
    std::vector<double> progress;
    EXPECT_THROW(exporter.export_(request, [&](double f) { progress.push_back(f); }, {}), ExportError);
    EXPECT_EQ(progress, std::vector<double>{0.15});
  }
  EXPECT_EQ(readFile(folder / "out.mp4"), "an older and longer file") << "a failing call writes nothing";

  std::vector<double> progress;
  const ExportResult result = exporter.export_(request, [&](double f) { progress.push_back(f); }, {});
  EXPECT_EQ(progress, (std::vector<double>{0.15, 1.0}));
  EXPECT_EQ(result.outputPath, folder / "out.mp4");
  EXPECT_EQ(result.durationSeconds, 2.0);
  EXPECT_EQ(readFile(folder / "out.mp4"), "mock-mp4");

  // The threshold moves for the calls that follow; the count goes on (this is call 4).
  exporter.setFailUntilAttempt(4);
  EXPECT_THROW(exporter.export_(request), ExportError);
  EXPECT_NO_THROW(exporter.export_(request));
}

TEST(MockMP4ExporterTest, NoThresholdSucceedsAtOnceAndFileErrorsComeThrough) {
  TemporaryFolder folder;
  for (const int threshold : {0, -3}) {
    ExportRequest request;
    request.destinationPath = folder / "ok.mp4";
    EXPECT_NO_THROW(MockMP4Exporter(threshold).export_(request));
  }
  // A plain file where the destination's folder should be.
  { std::ofstream(folder / "file") << "x"; }
  ExportRequest request;
  request.destinationPath = folder / "file" / "out.mp4";
  std::vector<double> progress;
  EXPECT_THROW(MockMP4Exporter(0).export_(request, [&](double f) { progress.push_back(f); }, {}), std::exception);
  EXPECT_EQ(progress, std::vector<double>{0.15});
}

}  // namespace mock_mp4_exporter_test
}  // namespace zividadaz
