// A recording whose process dies at any point of writing its package is saved by the next
// coordinator into the project folder it was meant for, complete and decoding cleanly: the
// victim process ends itself between two steps of the writing (each step ends with a rename).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/capture/stream/MockScreenStreamCapture.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace package_writing_crash_test {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

TEST(PackageWritingCrashTest, ATakeStoppedBetweenAnyTwoStepsOfItsPackageIsFinishedInItsOwnFolder) {
  TemporaryFolder media;
  const fs::path screen = media / "screen.mov";
  const fs::path microphone = media / "microphone.m4a";
  ASSERT_EQ(testing::runProcess({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=30",
                                 "-t", "3", "-c:v", "libx264", "-g", "30", "-movflags",
                                 "frag_keyframe+empty_moov+default_base_moof", screen.string()})
                .exitCode,
            0);
  ASSERT_EQ(testing::runProcess({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=f=440:r=48000", "-t",
                                 "3", "-c:a", "aac", microphone.string()})
                .exitCode,
            0);

  // The writing renames five times: the movie, the microphone file, the events, the edits and
  // last the manifest; five renames done is a process that died before it could tidy up.
  for (int renames = 0; renames <= 5; ++renames) {
    SCOPED_TRACE("stopped after " + std::to_string(renames) + " renames");
    TemporaryFolder folder;
    const fs::path captureFolder = folder / "capture";
    const fs::path projectURL = folder / "session-1";
    fs::create_directories(captureFolder);
    const testing::ProcessOutput victim =
        testing::runProcess({ZIVIDADAZ_PACKAGE_WRITING_VICTIM, captureFolder.string(), projectURL.string(),
                             screen.string(), microphone.string(), std::to_string(renames)});
    ASSERT_EQ(victim.exitCode, 9) << victim.standardError;
    EXPECT_TRUE(!fs::exists(projectURL / "manifest.json") || renames == 5);

    const CaptureCoordinator next(std::make_unique<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{}),
                                  std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
    ASSERT_EQ(next.salvagedPackages().size(), 1u);
    EXPECT_EQ(next.salvagedPackages()[0].rootURL(), projectURL);
    EXPECT_FALSE(fs::exists(folder / "session-1 (recovered)"));
    const ProjectPackage package = ProjectPackage::load(projectURL);
    ASSERT_EQ(package.manifest().audioTracks.size(), 1u);
    EXPECT_EQ(testing::decodingErrors(package.screenURL()), "");
    EXPECT_EQ(testing::decodingErrors(package.audioURL(package.manifest().audioTracks[0])), "");
    EXPECT_FALSE(package.loadEvents().mouseEvents.empty());
    EXPECT_TRUE(fs::is_empty(captureFolder));
  }
}

}  // namespace package_writing_crash_test
}  // namespace zividadaz
