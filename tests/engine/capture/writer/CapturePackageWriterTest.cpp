#include "engine/capture/writer/CapturePackageWriter.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/support/storage/Files.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace capture_package_writer_test {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::writeText;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(CapturePackageWriterTest, CameraOffsetAndDriftFollowTheScreenRecording) {
  struct Case {
    const char* name;
    double s0, s1, c0, c1, offset, drift;
  };
  const Case cases[] = {
      {"0.1 s longer over an hour", 1000, 4600, 1000, 4600.1, 0, 100},
      {"starts 0.25 s late", 1000, 1010, 1000.25, 1010.25, 0.25, 0},
      {"0.5 s of screen counts as 1 s", 1000, 1000.5, 1000, 1002, 0, 3'600'000},
      {"a negative screen length counts as 1 s", 1000, 990, 1000, 1001, 0, 0},
      {"a negative camera length counts as 0", 1000, 1002, 1000, 999, 0, -3'600'000},
      {"a NaN camera time gives no offset and no length", 1000, 1002, kNaN, 1001, 0, -3'600'000},
      {"an infinite screen start gives no offset", -kInfinity, 1002, 1000, 1001, 0, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const CameraTrackDescriptor track = CapturePackageWriter::cameraTrack(row.s0, row.s1, row.c0, row.c1);
    EXPECT_EQ(track.fileName, "camera.mov");
    EXPECT_NEAR(track.timebaseOffsetSeconds, row.offset, 1e-6);
    EXPECT_NEAR(track.driftMillisecondsPerHour, row.drift, 1e-3);
  }
}

TEST(CapturePackageWriterTest, PlacingReplacesAnOldFileAndLeavesAFileOnItself) {
  TemporaryFolder folder;
  const CapturePackageWriter writer(folder / "capture");
  writeText(folder / "source.mov", "new");
  writeText(folder / "package" / "screen.mov", "old");
  EXPECT_FALSE(writer.placeFile(folder / "package" / "screen.mov", folder / "source.mov"));
  EXPECT_EQ(readFile(folder / "package" / "screen.mov"), "new");
  // Not a temporary: copied, and kept.
  EXPECT_EQ(readFile(folder / "source.mov"), "new");

  // The same file, directly and through a link.
  EXPECT_FALSE(writer.placeFile(folder / "source.mov", folder / "source.mov"));
  fs::create_symlink(folder / "source.mov", folder / "link.mov");
  EXPECT_FALSE(writer.placeFile(folder / "link.mov", folder / "source.mov"));
  EXPECT_FALSE(writer.placeFile(folder / "source.mov", folder / "link.mov"));
  EXPECT_EQ(readFile(folder / "source.mov"), "new");
  EXPECT_TRUE(fs::is_symlink(folder / "link.mov"));
}

TEST(CapturePackageWriterTest, ATemporaryIsMovedOnOneFileSystem) {
  TemporaryFolder folder;
  const CapturePackageWriter writer(folder / "capture");
  writeText(folder / "capture" / "screen-capture-1.mov", "movie");
  fs::create_directories(folder / "package");
  EXPECT_TRUE(writer.isTemporary(folder / "capture" / "screen-capture-1.mov"));
  EXPECT_FALSE(writer.isTemporary(folder / "screen-capture-1.mov"));
  EXPECT_FALSE(writer.placeFile(folder / "package" / "screen.mov", folder / "capture" / "screen-capture-1.mov"));
  EXPECT_EQ(readFile(folder / "package" / "screen.mov"), "movie");
  EXPECT_FALSE(fs::exists(folder / "capture" / "screen-capture-1.mov"));
}

TEST(CapturePackageWriterTest, TheRecoveredFolderTakesTheFirstFreeName) {
  TemporaryFolder folder;
  const fs::path project = folder / "session-20261214-101500";
  EXPECT_EQ(CapturePackageWriter::recoveredFolder(project), folder / "session-20261214-101500 (recovered)");
  fs::create_directories(folder / "session-20261214-101500 (recovered)");
  writeText(folder / "session-20261214-101500 (recovered)-2", "a file takes the name too");
  EXPECT_EQ(CapturePackageWriter::recoveredFolder(project), folder / "session-20261214-101500 (recovered)-3");
}

TEST(CapturePackageWriterTest, AMissingMovieFailsBeforeAnyDocumentIsWritten) {
  TemporaryFolder folder;
  const CapturePackageWriter writer(folder / "capture");
  ScreenCaptureResult capture;
  capture.screenSourceURL = folder / "capture" / "screen-capture-gone.mov";
  EXPECT_THROW(writer.write(folder / "package", capture, EventTimeline(), CaptureOptions(), EditsDocument(),
                            std::chrono::system_clock::now()),
               FileError);
  EXPECT_TRUE(fs::is_empty(folder / "package"));
}

}  // namespace capture_package_writer_test
}  // namespace zividadaz
