#include "engine/media/FragmentedMovieEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Ffprobe.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace fragmented_movie_end_test {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// 4 s of fragmented media as the recorders write it: sound cut into fragments by time, and a
// movie (picture and sound) cut at its key frames, each fragment about a second long.
void make(const fs::path& file, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"ffmpeg", "-nostdin", "-v", "error"});
  for (const char* argument : {"-t", "4", "-c:a", "aac"}) arguments.emplace_back(argument);
  arguments.push_back(file.string());
  ASSERT_EQ(testing::runProcess(arguments).exitCode, 0);
}

const std::vector<std::string> kSoundFragments = {"-movflags", "empty_moov+default_base_moof", "-frag_duration",
                                                  "1000000", "-f", "mp4"};

void makeSound(const fs::path& file) {
  std::vector<std::string> arguments = {"-f", "lavfi", "-i", "sine=f=440:r=48000"};
  arguments.insert(arguments.end(), kSoundFragments.begin(), kSoundFragments.end());
  make(file, arguments);
}

// Silence: every packet of one size, so the fragments list no sample of their own.
void makeSilence(const fs::path& file) {
  std::vector<std::string> arguments = {"-f", "lavfi", "-i", "anullsrc=r=48000:cl=mono"};
  arguments.insert(arguments.end(), kSoundFragments.begin(), kSoundFragments.end());
  make(file, arguments);
}

void makeMovie(const fs::path& file) {
  make(file, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=30", "-f", "lavfi", "-i", "sine=f=440:r=48000", "-c:v",
              "libx264", "-bf", "0", "-g", "30", "-movflags", "frag_keyframe+empty_moov+default_base_moof", "-f",
              "mov"});
}

TEST(FragmentedMovieEndTest, EveryTrackEndsWithinHalfASampleOfTheCutAndTheRestDecodes) {
  TemporaryFolder folder;
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    double seconds;
  };
  const Case cases[] = {
      {"sound, inside a fragment", makeSound, 2.5},
      {"sound, in the first fragment", makeSound, 0.4},
      {"silence", makeSilence, 2.5},
      {"movie, inside a fragment", makeMovie, 2.5},
      {"movie, just after a key frame", makeMovie, 2.01},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const fs::path file = folder / "media.mov";
    row.make(file);
    const auto before = fs::file_size(file);
    const media::FragmentedMovieEnd end = media::endFragmentedMovieAt(file, row.seconds);
    EXPECT_EQ(end.keptBytes, fs::file_size(file));
    EXPECT_LT(end.keptBytes, before);
    EXPECT_GT(end.keptSamples, 0u);
    EXPECT_EQ(testing::decodingErrors(file), "");
    for (const testing::StreamEnd& stream : testing::streamEnds(file)) {
      // Half a sound packet (21 ms at 48 kHz) or half a picture (33 ms) either way.
      EXPECT_NEAR(stream.seconds, row.seconds, stream.codecType == "audio" ? 0.011 : 0.017) << stream.codecType;
    }
    fs::remove(file);
  }
}

TEST(FragmentedMovieEndTest, FilesThatEndBeforeTheCutOrAreNoFragmentedMoviesStayAsTheyAre) {
  TemporaryFolder folder;
  const fs::path movie = folder / "movie.mov";
  makeMovie(movie);
  const auto size = fs::file_size(movie);
  EXPECT_EQ(media::endFragmentedMovieAt(movie, 10).keptBytes, size);
  EXPECT_EQ(fs::file_size(movie), size);

  const fs::path other = folder / "other.bin";
  std::ofstream(other) << std::string(5000, 'x');
  EXPECT_EQ(media::endFragmentedMovieAt(other, 1).keptBytes, 5000u);
  EXPECT_EQ(fs::file_size(other), 5000u);

  // A cut before the first sample's middle leaves the header only.
  const media::FragmentedMovieEnd nothing = media::endFragmentedMovieAt(movie, 0);
  EXPECT_EQ(nothing.keptSamples, 0u);
  EXPECT_LT(fs::file_size(movie), 2048u);
}

// A movie cut short while its picture's encoder ran behind: the last fragment holds sound past the
// last picture (here 1.5 s of it).
void makeMovieWhoseSoundOutlastsItsPicture(const fs::path& file) {
  make(file, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=30:duration=2.5", "-f", "lavfi", "-i",
              "sine=f=440:r=48000", "-c:v", "libx264", "-bf", "0", "-g", "30", "-movflags",
              "frag_keyframe+empty_moov+default_base_moof", "-f", "mov"});
}

void makeMovieWhosePictureOutlastsItsSound(const fs::path& file) {
  make(file, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=30", "-f", "lavfi", "-i",
              "sine=f=440:r=48000:duration=2.5", "-c:v", "libx264", "-bf", "0", "-g", "30", "-movflags",
              "frag_keyframe+empty_moov+default_base_moof", "-f", "mov"});
}

TEST(FragmentedMovieEndTest, AMovieEndsWhereItsPictureEnds) {
  TemporaryFolder folder;
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    std::optional<double> pictureSeconds;  // how long the picture lasts
    bool cut;
  };
  const Case cases[] = {
      {"sound past the last picture goes", makeMovieWhoseSoundOutlastsItsPicture, 2.5, true},
      {"sound that ends before the picture stays", makeMovieWhosePictureOutlastsItsSound, 4.0, false},
      {"sound alone has no picture to end with", makeSound, std::nullopt, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const fs::path file = folder / "media.mov";
    row.make(file);
    const auto before = fs::file_size(file);
    const std::vector<testing::StreamEnd> endsBefore = testing::streamEnds(file);
    const std::optional<double> end = media::endMovieWithItsPicture(file);
    ASSERT_EQ(end.has_value(), row.pictureSeconds.has_value());
    EXPECT_EQ(fs::file_size(file) < before, row.cut);
    EXPECT_EQ(testing::decodingErrors(file), "");
    const std::vector<testing::StreamEnd> ends = testing::streamEnds(file);
    ASSERT_EQ(ends.size(), endsBefore.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
      SCOPED_TRACE(ends[i].codecType);
      if (!end) {
        EXPECT_EQ(ends[i].seconds, endsBefore[i].seconds);
      } else if (ends[i].codecType == "video") {
        // The picture keeps every frame (its time line starts after the sound's encoder delay).
        EXPECT_NEAR(*end, *row.pictureSeconds, 0.034);
        EXPECT_NEAR(ends[i].seconds, *end, 1e-6);
      } else {
        // Sound ends by the picture, to within half a packet; sound that ended before it stays.
        EXPECT_LE(ends[i].seconds, *end + 0.011);
        EXPECT_NEAR(ends[i].seconds, std::min(endsBefore[i].seconds, *end), 0.011);
      }
    }
    fs::remove(file);
  }
  const fs::path other = folder / "other.bin";
  std::ofstream(other) << std::string(5000, 'x');
  EXPECT_EQ(media::endMovieWithItsPicture(other), std::nullopt);
  EXPECT_EQ(fs::file_size(other), 5000u);
  EXPECT_THROW(media::fragmentedPictureEnd(folder / "missing.mov"), std::exception);
}

TEST(FragmentedMovieEndTest, TheCutNeedsNoFreeSpace) {
  TemporaryFolder folder;
  const fs::path disk = folder / "disk";
  fs::create_directories(disk);
  const testing::MountedTmpfs tmpfs(disk, 1 << 20);
  if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.whyNot();
  const fs::path sound = disk / "sound.m4a";
  makeSound(sound);
  testing::fillFileSystem(disk);
  media::endFragmentedMovieAt(sound, 1.5);
  const std::vector<testing::StreamEnd> ends = testing::streamEnds(sound);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends.front().seconds, 1.5, 0.011);
  EXPECT_EQ(testing::decodingErrors(sound), "");
}

}  // namespace fragmented_movie_end_test
}  // namespace zividadaz
