#include "app/editor/export/ExportFailurePresentation.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <optional>

#include "engine/export/FFmpegMP4Exporter.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/support/storage/Files.h"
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

TEST(ExportFailurePresentationTest, EachCauseIsNamedWithWhatTheUserCanDo) {
  using media::DamagedMediaError;
  using media::FfmpegError;
  const auto source = [](ExportSource which, const char* file, const FfmpegError& cause) {
    return std::make_exception_ptr(ExportSourceError(which, file, cause));
  };
  struct Case {
    const char* name;
    std::exception_ptr error;
    ExportFailurePresentation shown;
    ExportFailureKind kind;
    // The recorded file an action may leave out.
    std::optional<ExportSource> damaged;
  };
  const Case cases[] = {
      {"damaged screen recording",
       source(ExportSource::screenRecording, "/p/screen.mov", DamagedMediaError("Decoding a packet", AVERROR_INVALIDDATA)),
       {"Export failed: the screen recording (screen.mov) is damaged: Decoding a packet: Invalid data found when "
        "processing input.",
        "Trim the recording to end before the damaged part, or record the take again."},
       ExportFailureKind::damagedSource, ExportSource::screenRecording},
      {"cut movie",
       source(ExportSource::screenRecording, "/p/screen.mov",
              DamagedMediaError("Reading the video stream (its data stops before its index ends)", AVERROR_EOF)),
       {"Export failed: the screen recording (screen.mov) is damaged: Reading the video stream (its data stops before "
        "its index ends): End of file.",
        "Trim the recording to end before the damaged part, or record the take again."},
       ExportFailureKind::damagedSource, ExportSource::screenRecording},
      {"garbled system audio",
       source(ExportSource::systemAudio, "/p/screen.mov", DamagedMediaError("Decoding a packet", AVERROR_INVALIDDATA)),
       {"Export failed: the system audio (screen.mov) is damaged: Decoding a packet: Invalid data found when processing "
        "input.",
        "Mute the system audio track to export without it, or record the take again."},
       ExportFailureKind::damagedSource, ExportSource::systemAudio},
      {"cut microphone",
       source(ExportSource::microphone, "/p/mic_audio.m4a",
              DamagedMediaError("Reading the audio stream (its data stops before its index ends)", AVERROR_EOF)),
       {"Export failed: the microphone recording (mic_audio.m4a) is damaged: Reading the audio stream (its data stops "
        "before its index ends): End of file.",
        "Mute the microphone track to export without it, or record the take again."},
       ExportFailureKind::damagedSource, ExportSource::microphone},
      {"cut camera movie",
       source(ExportSource::camera, "/p/camera.mov",
              DamagedMediaError("Reading the video stream (the file stops inside a fragment)", AVERROR_EOF)),
       {"Export failed: the camera recording (camera.mov) is damaged: Reading the video stream (the file stops inside "
        "a fragment): End of file.",
        "Choose Off in the Camera PiP module to export without the camera picture, or record the take again."},
       ExportFailureKind::damagedSource, ExportSource::camera},
      {"garbled added sound",
       source(ExportSource::extraAudio, "/p/music.m4a", DamagedMediaError("Decoding a packet", AVERROR_INVALIDDATA)),
       {"Export failed: an added sound file (music.m4a) is damaged: Decoding a packet: Invalid data found when "
        "processing input.",
        "Replace the added sound file or remove its region, then export again."},
       ExportFailureKind::damagedSource, ExportSource::extraAudio},
      {"unreadable microphone",
       source(ExportSource::microphone, "/p/mic_audio.m4a", FfmpegError("Reading the audio stream", AVERROR(EIO))),
       {"Export failed: the microphone recording (mic_audio.m4a) could not be read: Reading the audio stream: "
        "Input/output error.",
        "Check that the project's files are in place and readable, then export again."},
       ExportFailureKind::failed, std::nullopt},
      {"read-only destination",
       std::make_exception_ptr(media::MovieFileError("Creating the movie file", AVERROR(EROFS))),
       {"Export failed: /p/Exports cannot be written: Read-only file system.",
        "Make the folder writable (or move the project to a folder you may write to), then export again."},
       ExportFailureKind::writeFailed, std::nullopt},
      {"exports folder not the user's",
       std::make_exception_ptr(FileError("Unable to create folder /p/Exports: Permission denied", EACCES)),
       {"Export failed: /p/Exports cannot be written: Permission denied.",
        "Make the folder writable (or move the project to a folder you may write to), then export again."},
       ExportFailureKind::writeFailed, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExportFailurePresentation shown = ExportFailurePresentation::of(c.error, "/p/Exports");
    EXPECT_EQ(shown.message, c.shown.message);
    EXPECT_EQ(shown.recovery, c.shown.recovery);
    EXPECT_EQ(ExportFailurePresentation::kindOf(c.error), c.kind);
    EXPECT_EQ(ExportFailurePresentation::damagedSourceOf(c.error), c.damaged);
    // Data that fails every reading is never met with a retry.
    if (std::string(c.name).find("damaged") != std::string::npos || std::string(c.name).find("cut") == 0 ||
        std::string(c.name).find("garbled") == 0) {
      EXPECT_EQ(shown.recovery.value_or("").find("etry"), std::string::npos);
    }
  }
}

}  // namespace export_failure_presentation_test
}  // namespace zividadaz::app
