#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/audio/ExportAudioMix.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace export_audio_mix_test {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::writeTestClip;

ProjectPackage packageWithMicrophone(const fs::path& root, std::string fileName) {
  ProjectManifest manifest;
  manifest.audioTracks = {{AudioTrackDescriptor::Kind::system, "system_audio.m4a"},
                          {AudioTrackDescriptor::Kind::microphone, std::move(fileName)}};
  return ProjectPackage(root, manifest);
}

TEST(ExportAudioMixTest, TheMicrophoneFileIsReadWhenTheManifestListsIt) {
  TemporaryFolder folder;
  writeTestClip(folder / "mic_audio.m4a", {.withVideo = false, .channels = 1, .toneHz = 220});
  writeTestClip(folder / "system_audio.m4a", {.withVideo = false});
  writeTestClip(folder / "camera.mp4", {.withAudio = false});
  testing::writeText(folder / "broken.m4a", "not a movie");

  const auto microphone = recordedMicrophoneAudio(packageWithMicrophone(folder.path(), "mic_audio.m4a"));
  ASSERT_TRUE(microphone.has_value());
  EXPECT_EQ(microphone->file, folder / "mic_audio.m4a");
  // Not listed, missing, or leading out of the package: no microphone.
  ProjectManifest withoutMicrophone;
  withoutMicrophone.audioTracks = {{AudioTrackDescriptor::Kind::system, "system_audio.m4a"}};
  EXPECT_FALSE(recordedMicrophoneAudio(ProjectPackage(folder.path(), withoutMicrophone)));
  EXPECT_FALSE(recordedMicrophoneAudio(packageWithMicrophone(folder.path(), "gone.m4a")));
  EXPECT_FALSE(recordedMicrophoneAudio(packageWithMicrophone(folder / "sub", "../mic_audio.m4a")));
  EXPECT_FALSE(recordedMicrophoneAudio(packageWithMicrophone(folder / "sub", (folder / "mic_audio.m4a").string())));
  // A listed file that is there but holds no sound that can be read is named, as damaged: every
  // reading of it fails alike.
  for (const char* name : {"broken.m4a", "camera.mp4"}) {
    SCOPED_TRACE(name);
    try {
      recordedMicrophoneAudio(packageWithMicrophone(folder.path(), name));
      ADD_FAILURE() << "an unreadable microphone file was left out";
    } catch (const ExportSourceError& error) {
      EXPECT_EQ(error.source(), ExportSource::microphone);
      EXPECT_EQ(error.file(), folder / name);
      EXPECT_TRUE(error.damaged()) << error.what();
      EXPECT_EQ(std::string(error.what()).rfind("Reading the microphone recording failed: ", 0), 0u) << error.what();
    }
  }
}

media::MediaSourceInfo sourceWithAudioTracks(const fs::path& file, int count) {
  media::MediaSourceInfo source;
  source.file = file;
  source.durationSeconds = 10;
  for (int i = 0; i < count; ++i) source.audioTracks.push_back({.streamIndex = i + 1});
  return source;
}

TEST(ExportAudioMixTest, TracksInCompositionOrderWithTheirLevels) {
  const MediaComposition composition = makeTrimmedComposition(sourceWithAudioTracks("/p/screen.mov", 2), {1, 9});
  const media::MediaSourceInfo microphone = sourceWithAudioTracks("/p/mic_audio.m4a", 1);
  const ExtraAudioPlacement music{sourceWithAudioTracks("/p/music.m4a", 1), {{0, 3}, 1, 3, 1}, 2.5};
  AudioMixState state;
  state.setStyle({.gainDB = 6}, AudioTrackRole::system);
  state.setStyle({.muted = true, .fadeInSeconds = 1}, AudioTrackRole::microphone);
  state.setStyle({.fadeOutSeconds = 2}, AudioTrackRole::camera);

  const auto mix = makeAudioMix(composition, microphone, std::span(&music, 1), state, 8);
  ASSERT_TRUE(mix.has_value());
  EXPECT_EQ(mix->durationSeconds, 8);
  ASSERT_EQ(mix->tracks.size(), 4u);
  // The recording's two tracks take system and microphone by position; the microphone file
  // takes the microphone role whatever its position; the extra track its clamped volume.
  EXPECT_EQ(mix->tracks[0].file, "/p/screen.mov");
  EXPECT_EQ(mix->tracks[0].streamIndex, 1);
  EXPECT_NEAR(mix->tracks[0].level.volume, 1.99526f, 1e-5);
  EXPECT_EQ(mix->tracks[0].segments, composition.segments);
  EXPECT_EQ(mix->tracks[1].streamIndex, 2);
  EXPECT_EQ(mix->tracks[1].level, (AudioTrackLevel{0, 1, 0}));
  EXPECT_EQ(mix->tracks[2].file, "/p/mic_audio.m4a");
  EXPECT_EQ(mix->tracks[2].level, (AudioTrackLevel{0, 1, 0}));
  EXPECT_EQ(mix->tracks[2].segments, composition.segments);
  EXPECT_EQ(mix->tracks[3].file, "/p/music.m4a");
  EXPECT_EQ(mix->tracks[3].level, (AudioTrackLevel{2, 0, 0}));
  EXPECT_EQ(mix->tracks[3].segments, std::vector<CompositionSegment>{music.segment});

  // With three recording tracks the third is the camera's, even after an extra one.
  const auto three = makeAudioMix(MediaComposition::wholeSource(sourceWithAudioTracks("/p/screen.mov", 3)),
                                  std::nullopt, std::span(&music, 1), state, 10);
  ASSERT_TRUE(three.has_value());
  EXPECT_EQ(three->tracks[2].level, (AudioTrackLevel{1, 0, 2}));
}

TEST(ExportAudioMixTest, NoAudioTrackAtAllMeansNoMix) {
  const MediaComposition silent = MediaComposition::wholeSource(sourceWithAudioTracks("/p/screen.mov", 0));
  EXPECT_FALSE(makeAudioMix(silent, std::nullopt, {}, {}, 10).has_value());
  // The microphone file alone is enough, and takes its role, not the first position's.
  AudioMixState state;
  state.setStyle({.gainDB = -6}, AudioTrackRole::microphone);
  const auto withMicrophone = makeAudioMix(silent, sourceWithAudioTracks("/p/mic.m4a", 1), {}, state, 10);
  ASSERT_TRUE(withMicrophone.has_value());
  ASSERT_EQ(withMicrophone->tracks.size(), 1u);
  EXPECT_NEAR(withMicrophone->tracks[0].level.volume, 0.501187f, 1e-5);
}

}  // namespace export_audio_mix_test
}  // namespace zividadaz
