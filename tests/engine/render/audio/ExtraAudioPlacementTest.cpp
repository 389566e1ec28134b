#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/FfmpegHandles.h"
#include "engine/render/audio/ExtraAudioPlacement.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace extra_audio_placement_test {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::uuidNumbered;
using testing::writeTestClip;

ExtraAudioRegion regionOf(std::uint8_t id, double start, double end, std::string path, double volume = 1) {
  return {.id = uuidNumbered(id), .startTime = start, .endTime = end, .filePath = std::move(path), .volume = volume};
}

TimelineTimeMapper mapperOf(double duration, std::vector<SpeedRegion> regions = {}) {
  return TimelineTimeMapper(SourceSeconds(duration), regions);
}

class ExtraAudioPlacementTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder;
    fs::create_directories(package() / "Audio");
    writeTestClip(package() / "Audio" / "music-bed.m4a", {.durationSeconds = 10, .withVideo = false});
    writeTestClip(package() / "short.m4a", {.durationSeconds = 2, .withVideo = false});
    writeTestClip(package() / "picture-only.mp4", {.withAudio = false});
    testing::writeText(package() / "notes.m4a", "not a movie");
  }
  static void TearDownTestSuite() { delete folder_; }
  static fs::path package() { return *folder_ / "Demo.zividadaz"; }

  static std::vector<ExtraAudioPlacement> place(const std::vector<ExtraAudioRegion>& regions,
                                                const TimelineTimeMapper& mapper) {
    return placeExtraAudio(ExtraAudioTrack{regions}, mapper, package());
  }

  static inline TemporaryFolder* folder_ = nullptr;
};

void expectSegment(const CompositionSegment& segment, double inserted, double editedStart, double editedLength) {
  EXPECT_NEAR(segment.sourceRange.startTime, 0, 1e-9);
  EXPECT_NEAR(segment.sourceRange.endTime, inserted, 1e-3);
  EXPECT_NEAR(segment.editedStartTime, editedStart, 1e-9);
  EXPECT_NEAR(segment.editedDuration, editedLength, 1e-9);
  EXPECT_NEAR(segment.speed, segment.sourceRange.duration() / editedLength, 1e-9);
}

TEST_F(ExtraAudioPlacementTest, FitsTheFileToTheRegionsEditedSpan) {
  // The first 3 s of a 10 s file at 1 s; a 2 s file stretched to 3 s; a speed region inside a
  // region retimes the whole clip evenly; past the source's end the inserted length is kept and
  // squeezed into what is left of the edited time line.
  const auto plain = place({regionOf(1, 1, 4, " Audio/music-bed.m4a \n", 0.6), regionOf(2, 1, 4, "short.m4a")},
                           mapperOf(10));
  ASSERT_EQ(plain.size(), 2u);
  expectSegment(plain[0].segment, 3, 1, 3);
  EXPECT_EQ(plain[0].source.file, package() / "Audio" / "music-bed.m4a");
  EXPECT_EQ(plain[0].volume, 0.6);
  expectSegment(plain[1].segment, 2, 1, 3);

  const std::vector<SpeedRegion> faster{{.id = uuidNumbered(9), .startTime = 2, .endTime = 3, .speed = PlaybackSpeed::x2}};
  const auto retimed = place({regionOf(1, 1, 4, "Audio/music-bed.m4a")}, mapperOf(10, faster));
  ASSERT_EQ(retimed.size(), 1u);
  expectSegment(retimed[0].segment, 3, 1, 2.5);

  const auto pastTheEnd = place({regionOf(1, 8, 12, "Audio/music-bed.m4a")}, mapperOf(10));
  ASSERT_EQ(pastTheEnd.size(), 1u);
  expectSegment(pastTheEnd[0].segment, 4, 8, 2);

  const fs::path absolute = package() / "short.m4a";
  const auto byAbsolutePath = place({regionOf(1, 0, 1, absolute.string())}, mapperOf(10));
  ASSERT_EQ(byAbsolutePath.size(), 1u);
  EXPECT_EQ(byAbsolutePath[0].source.file, absolute);
}

TEST_F(ExtraAudioPlacementTest, SkipsSilentlyWhatHasNothingToPlay) {
  ::testing::internal::CaptureStderr();
  const auto placed = place({regionOf(1, 1, 4, "picture-only.mp4"), regionOf(2, 1, 1.001, "Audio/music-bed.m4a"),
                             regionOf(3, 2, 2, "short.m4a"), regionOf(4, 12, 14, "short.m4a"),
                             regionOf(5, 1, 2, "  "), regionOf(6, 3, 5, "short.m4a")},
                            mapperOf(10));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(placed.size(), 1u);
  expectSegment(placed[0].segment, 2, 3, 2);
}

TEST_F(ExtraAudioPlacementTest, AMissingFileIsLoggedOnceAndLeftOut) {
  ::testing::internal::CaptureStderr();
  const auto placed = place({regionOf(1, 0, 2, "Audio/voice-over.m4a"), regionOf(2, 1, 3, "short.m4a")}, mapperOf(10));
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].source.file, package() / "short.m4a");
  const std::string expected = "[ZividadazKit.FFmpegEffectBakingRenderer] makeEditedComposition.extraAudioMissing "
                               "error=Extra audio overlay file is missing. path=" +
                               (package() / "Audio" / "voice-over.m4a").string() + " stack=";
  EXPECT_EQ(log.rfind(expected, 0), 0u) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);

  // A path that climbs out of the package is not opened, and is reported the same way.
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(place({regionOf(1, 0, 2, "../outside.m4a")}, mapperOf(10)).empty());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("extraAudioMissing"), std::string::npos);

  // A caller that logs for itself gets the missing files instead of the line.
  ::testing::internal::CaptureStderr();
  std::vector<fs::path> missing;
  const auto listed = placeExtraAudio(ExtraAudioTrack{{regionOf(1, 0, 2, "Audio/voice-over.m4a"), regionOf(2, 1, 3, "short.m4a")}},
                                      mapperOf(10), package(), &missing);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(listed.size(), 1u);
  EXPECT_EQ(missing, std::vector<fs::path>{package() / "Audio" / "voice-over.m4a"});
}

TEST_F(ExtraAudioPlacementTest, AFileThatIsNoMediaFailsThePlacement) {
  EXPECT_THROW(place({regionOf(1, 0, 2, "notes.m4a")}, mapperOf(10)), media::FfmpegError);
}

}  // namespace extra_audio_placement_test
}  // namespace zividadaz
