#include "engine/export/ExportReliabilityGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/export/MockMP4Exporter.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/storage/Files.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace export_reliability_guard_test {

using testing::TemporaryFolder;
using Phase = ExportReliabilityPhase;

// A transcoder whose every attempt runs the script with its 1-based number.
class ScriptedExporter final : public MP4Exporting {
 public:
  using Script = std::function<ExportResult(int attempt, const TranscodeProgressHandler&, const std::stop_token&)>;
  explicit ScriptedExporter(Script script) : script_(std::move(script)) {}

  ExportResult export_(const ExportRequest&, const TranscodeProgressHandler& onProgress, std::stop_token cancel) override {
    return script_(++attempts, onProgress, cancel);
  }

  int attempts = 0;

 private:
  Script script_;
};

struct Recorder {
  std::vector<ExportReliabilityProgress> reports;
  ExportReliabilityProgressHandler handler() {
    return [this](const ExportReliabilityProgress& progress) { reports.push_back(progress); };
  }
  // The reports of the guard itself, without the transcoder's.
  std::vector<ExportReliabilityProgress> guardReports() const {
    std::vector<ExportReliabilityProgress> own;
    for (const auto& report : reports) {
      if (report.phase != Phase::exporting) own.push_back(report);
    }
    return own;
  }
};

ExportReliabilityProgress report(Phase phase, double fraction, int attempt, int total, std::string message) {
  return ExportReliabilityProgress::make(phase, fraction, attempt, total, std::move(message));
}

void acceptEightByteFile(const ExportResult& result) {
  if (std::filesystem::file_size(result.outputPath) != 8) throw ExportError(ExportErrorCase::corruptedDuration);
}

TEST(ExportReliabilityGuardTest, MockFailingTwiceSucceedsOnTheThirdAttemptWithItsReports) {
  TemporaryFolder folder;
  auto exporter = std::make_shared<MockMP4Exporter>(2);
  ExportReliabilityGuard guard(exporter, 2, acceptEightByteFile);
  ExportRequest request;
  request.destinationPath = folder / "out.mp4";
  Recorder recorder;

  const ExportResult result = guard.exportWithRetry(request, recorder.handler());

  EXPECT_EQ(result.outputPath, folder / "out.mp4");
  EXPECT_EQ(result.durationSeconds, 2.0);
  const std::string failed = "Attempt 1 failed: MP4 export failed.. Retrying.";
  const std::vector<ExportReliabilityProgress> expected{
      report(Phase::attemptStarted, 0, 1, 3, "Starting export attempt 1 of 3."),
      report(Phase::retrying, 0.99 / 3, 1, 3, failed),
      report(Phase::attemptStarted, 1.0 / 3, 2, 3, "Starting export attempt 2 of 3."),
      report(Phase::retrying, 1.99 / 3, 2, 3, "Attempt 2 failed: MP4 export failed.. Retrying."),
      report(Phase::attemptStarted, 2.0 / 3, 3, 3, "Starting export attempt 3 of 3."),
      report(Phase::validating, 0.99, 3, 3, "Validating exported media."),
      report(Phase::completed, 1.0, 3, 3, "Export validation passed."),
  };
  EXPECT_EQ(recorder.guardReports(), expected);
  EXPECT_NEAR(recorder.guardReports()[1].fractionCompleted, 0.33, 1e-12);
  // Each attempt's 0.15 lands in its own third.
  ASSERT_GE(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[1].phase, Phase::exporting);
  EXPECT_NEAR(recorder.reports[1].fractionCompleted, 0.05, 1e-12);
  EXPECT_EQ(recorder.reports[1].message, "Transcoding export attempt 1 of 3.");

  ExportReliabilityGuard shortGuard(std::make_shared<MockMP4Exporter>(2), 1, acceptEightByteFile);
  try {
    shortGuard.exportWithRetry(request);
    FAIL() << "succeeded";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.errorCase(), ExportErrorCase::exportFailed);
  }
}

TEST(ExportReliabilityGuardTest, CancellationIsNeverRetriedNorReportedAsRetrying) {
  for (const bool runtime : {false, true}) {
    SCOPED_TRACE(runtime ? "runtime cancellation" : "export cancelled");
    auto exporter = std::make_shared<ScriptedExporter>([&](int, const auto&, const auto&) -> ExportResult {
      if (runtime) throw CancellationError();
      throw ExportError(ExportErrorCase::cancelled);
    });
    ExportReliabilityGuard guard(exporter, 2, nullptr);
    Recorder recorder;
    if (runtime) {
      EXPECT_THROW(guard.exportWithRetry({}, recorder.handler()), CancellationError);
    } else {
      try {
        guard.exportWithRetry({}, recorder.handler());
        FAIL() << "succeeded";
      } catch (const ExportError& error) {
        EXPECT_EQ(error.errorCase(), ExportErrorCase::cancelled);
      }
    }
    EXPECT_EQ(exporter->attempts, 1);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].phase, Phase::attemptStarted);
  }
}

TEST(ExportReliabilityGuardTest, CancelDuringAFailingAttemptReportsItThenStops) {
  std::stop_source stop;
  auto exporter = std::make_shared<ScriptedExporter>([&](int, const auto&, const auto&) -> ExportResult {
    stop.request_stop();
    throw std::runtime_error("disk full");
  });
  ExportReliabilityGuard guard(exporter, 2, nullptr);
  Recorder recorder;
  EXPECT_THROW(guard.exportWithRetry({}, recorder.handler(), stop.get_token()), CancellationError);
  EXPECT_EQ(exporter->attempts, 1);
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[1].message, "Attempt 1 failed: disk full. Retrying.");
}

TEST(ExportReliabilityGuardTest, NegativeRetriesMeanOneAttemptWhoseFailureIsReportedThenThrown) {
  auto exporter = std::make_shared<ScriptedExporter>([](int, const auto&, const auto&) -> ExportResult {
    throw ExportError(ExportErrorCase::unableToCreateSession);
  });
  ExportReliabilityGuard guard(exporter, -1, nullptr);
  Recorder recorder;
  EXPECT_THROW(guard.exportWithRetry({}, recorder.handler()), ExportError);
  EXPECT_EQ(exporter->attempts, 1);
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[1], report(Phase::retrying, 0.99, 1, 1,
                                        "Attempt 1 failed: Unable to create FFmpeg export session.. Retrying."));
}

TEST(ExportReliabilityGuardTest, UnusableDurationsAreRetriedAndZeroIsLeftToTheValidator) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double duration : {nan, inf, -1.0}) {
    SCOPED_TRACE(duration);
    auto exporter = std::make_shared<ScriptedExporter>([&](int attempt, const auto&, const auto&) {
      return ExportResult{"out.mp4", attempt == 1 ? duration : 3.0};
    });
    Recorder recorder;
    const ExportResult result = ExportReliabilityGuard(exporter, 1, nullptr).exportWithRetry({}, recorder.handler());
    EXPECT_EQ(result.durationSeconds, 3.0);
    EXPECT_EQ(recorder.reports[1].message, "Attempt 1 failed: Export produced invalid duration.. Retrying.");
  }
  int validated = 0;
  auto zero = std::make_shared<ScriptedExporter>([](int, const auto&, const auto&) { return ExportResult{"out.mp4", 0}; });
  ExportReliabilityGuard(zero, 0, [&](const ExportResult&) { ++validated; }).exportWithRetry({});
  EXPECT_EQ(validated, 1);
}

TEST(ExportReliabilityGuardTest, TranscoderFractionsAreClampedIntoTheirSlice) {
  auto exporter = std::make_shared<ScriptedExporter>([](int, const TranscodeProgressHandler& progress, const auto&) {
    progress(-0.5);
    progress(1.5);
    return ExportResult{"out.mp4", 1};
  });
  Recorder recorder;
  ExportReliabilityGuard(exporter, 1, nullptr).exportWithRetry({}, recorder.handler());
  ASSERT_GE(recorder.reports.size(), 3u);
  EXPECT_EQ(recorder.reports[1].fractionCompleted, 0);
  EXPECT_EQ(recorder.reports[2].fractionCompleted, 0.5);
}

TEST(ExportReliabilityGuardTest, DefaultValidatorReadsTheFilesOwnDuration) {
  TemporaryFolder folder;
  testing::writeTestClip(folder / "clip.mp4", {.width = 160, .height = 90, .durationSeconds = 0.5, .withAudio = false});
  EXPECT_NO_THROW(ExportReliabilityGuard::ffmpegDurationValidator({folder / "clip.mp4", 0}));
  { std::ofstream(folder / "mock.mp4") << "mock-mp4"; }
  EXPECT_THROW(ExportReliabilityGuard::ffmpegDurationValidator({folder / "mock.mp4", 2}), media::FfmpegError);
}

TEST(ExportReliabilityGuardTest, DefaultValidatorRejectsAMovieOfAHundredthOfASecondOrLess) {
  TemporaryFolder folder;
  struct Case {
    int frames;  // at 100 frames per second
    bool accepted;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.frames);
    const std::filesystem::path file = folder / ("frames-" + std::to_string(c.frames) + ".mp4");
    testing::writeTestClip(file, {.width = 160, .height = 90, .framesPerSecond = 100,
                                  .durationSeconds = c.frames / 100.0, .withAudio = false});
    if (c.accepted) {
      EXPECT_NO_THROW(ExportReliabilityGuard::ffmpegDurationValidator({file, 0}));
    } else {
      EXPECT_THROW(ExportReliabilityGuard::ffmpegDurationValidator({file, 0}), ExportError);
    }
  }
}

TEST(ExportReliabilityGuardTest, ADestinationThatCannotBeWrittenOrADamagedSourceFailsAtOnceAndOtherFailuresAreRetried) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    int attempts;
  };
  const Case cases[] = {
      {"full disk", [] { throw media::MovieFileError("Writing a movie packet", AVERROR(ENOSPC)); }, 1},
      {"quota", [] { throw media::MovieFileError("Writing a movie packet", AVERROR(EDQUOT)); }, 1},
      {"read-only", [] { throw media::MovieFileError("Creating the movie file", AVERROR(EROFS)); }, 1},
      {"no permission", [] { throw media::MovieFileError("Creating the movie file", AVERROR(EACCES)); }, 1},
      {"read-only, file system", [] { throw FileError("Creating out.mp4", EROFS); }, 1},
      {"a disk error", [] { throw media::MovieFileError("Writing a movie packet", AVERROR(EIO)); }, 3},
      {"the encoder's own", [] { throw media::FfmpegError("Encoding a frame", AVERROR(ENOSPC)); }, 3},
      {"a damaged source", [] { throw media::DamagedMediaError("Decoding a packet", AVERROR_INVALIDDATA); }, 1},
      {"a source that cannot be read", [] { throw media::FfmpegError("Reading the video stream", AVERROR(EIO)); }, 3},
      {"a named source that is damaged",
       [] {
         throw ExportSourceError(ExportSource::microphone, "mic_audio.m4a",
                                 media::DamagedMediaError("Decoding a packet", AVERROR_INVALIDDATA));
       },
       1},
      {"a named source that cannot be read",
       [] {
         throw ExportSourceError(ExportSource::screenRecording, "screen.mov",
                                 media::FfmpegError("Reading the video stream", AVERROR(EIO)));
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto exporter = std::make_shared<ScriptedExporter>([&](int, const auto&, const auto&) -> ExportResult {
      c.fail();
      return {};
    });
    Recorder recorder;
    EXPECT_ANY_THROW(ExportReliabilityGuard(exporter, 2, nullptr).exportWithRetry({}, recorder.handler()));
    EXPECT_EQ(exporter->attempts, c.attempts);
    // Nothing is said about retrying what is not retried.
    const std::vector<ExportReliabilityProgress> own = recorder.guardReports();
    EXPECT_EQ(std::count_if(own.begin(), own.end(), [](const auto& r) { return r.phase == Phase::retrying; }),
              c.attempts == 1 ? 0 : 3);
  }
}

TEST(ExportReliabilityProgressTest, MakeClampsFractionAndCounts) {
  EXPECT_EQ(report(Phase::exporting, -0.0, 0, -3, "m"), (ExportReliabilityProgress{Phase::exporting, 0, 1, 1, "m"}));
  EXPECT_EQ(report(Phase::exporting, 1.5, 2, 3, "m").fractionCompleted, 1);
  EXPECT_TRUE(std::isnan(report(Phase::exporting, std::nan(""), 1, 1, "m").fractionCompleted));
  EXPECT_EQ(std::hash<ExportReliabilityProgress>{}(ExportReliabilityProgress{Phase::exporting, -0.0, 1, 1, "m"}),
            std::hash<ExportReliabilityProgress>{}(ExportReliabilityProgress{Phase::exporting, 0.0, 1, 1, "m"}));
  EXPECT_EQ(fromRaw<ExportReliabilityPhase>("validating"), Phase::validating);
  EXPECT_EQ(fromRaw<ExportReliabilityPhase>("done"), std::nullopt);
}

}  // namespace export_reliability_guard_test
}  // namespace zividadaz
