#include "app/editor/export/ExportFailurePresentation.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>

#include "engine/export/FFmpegMP4Exporter.h"
#include "engine/media/FfmpegHandles.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz::app {
namespace export_failure_presentation_test {

// What a real export into `folder` throws.
std::exception_ptr exportInto(const std::filesystem::path& source, const std::filesystem::path& folder) {
  ExportPreset preset = ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::fastPreview);
  preset.resolution = {320, 180};
  preset.fps = 30;
  ExportRequest request{source, nullptr, folder / "export.mp4", preset, nullptr, nullptr};
  try {
    FFmpegMP4Exporter().export_(request, {}, {});
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

TEST(ExportFailurePresentationTest, AnExportIntoAFullFileSystemIsShownAsInsufficientDiskSpace) {
  zividadaz::testing::TemporaryFolder folder;
  zividadaz::testing::writeTestClip(folder / "source.mp4", {.durationSeconds = 3});
  std::filesystem::create_directories(folder / "full");
  const zividadaz::testing::MountedTmpfs disk(folder / "full", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();

  const std::exception_ptr error = exportInto(folder / "source.mp4", folder / "full");
  ASSERT_NE(error, nullptr) << "the export fitted into 64 KiB";
  EXPECT_TRUE(ExportFailurePresentation::isDiskFull(error));
  EXPECT_EQ(ExportFailurePresentation::of(error),
            (ExportFailurePresentation{"Export failed: insufficient disk space.", "Free disk space and retry export."}));
  EXPECT_EQ(ExportFailurePresentation::kindOf(error), ExportFailureKind::diskFull);
}

TEST(ExportFailurePresentationTest, AnFfmpegFailureOfAnotherKindIsAPlainExportFailure) {
  // A source that cannot be read: FFmpeg's error carries no errno of a full disk.
  zividadaz::testing::TemporaryFolder folder;
  const std::exception_ptr error = exportInto(folder / "absent.mp4", folder.path());
  ASSERT_NE(error, nullptr);
  EXPECT_FALSE(ExportFailurePresentation::isDiskFull(error));
  EXPECT_EQ(ExportFailurePresentation::of(error).message, "Export failed.");
  EXPECT_EQ(ExportFailurePresentation::kindOf(error), ExportFailureKind::failed);
  const std::exception_ptr quota =
      std::make_exception_ptr(media::MovieFileError("Writing a movie packet", AVERROR(EDQUOT)));
  EXPECT_EQ(ExportFailurePresentation::kindOf(quota), ExportFailureKind::diskFull);
}

}  // namespace export_failure_presentation_test
}  // namespace zividadaz::app
