#include "engine/media/MovieFragments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/DamagedMedia.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace movie_fragments_test {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

std::string bytesOf(const fs::path& file) {
  std::string bytes(fs::file_size(file), '\0');
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), stream), bytes.size());
  std::fclose(stream);
  return bytes;
}

void writeBytes(const fs::path& file, std::string_view bytes) {
  std::FILE* stream = std::fopen(file.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::fclose(stream);
}

// The offsets at which each top-level box of a movie begins, and its end.
std::vector<std::uint64_t> boxStarts(const std::string& bytes) {
  std::vector<std::uint64_t> starts;
  std::uint64_t at = 0;
  while (at + 8 <= bytes.size()) {
    starts.push_back(at);
    const auto* size = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    at += (std::uint64_t{size[0]} << 24) | (size[1] << 16) | (size[2] << 8) | size[3];
  }
  starts.push_back(bytes.size());
  return starts;
}

TEST(MovieFragmentsTest, ATornMovieIsCutAfterItsLastWholeFragmentAndDecodesCleanly) {
  TemporaryFolder folder;
  const fs::path whole = folder / "whole.mov";
  ASSERT_EQ(testing::runProcess({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=30",
                                 "-f", "lavfi", "-i", "sine=f=440:r=48000", "-t", "4", "-c:v", "libx264", "-g", "30",
                                 "-c:a", "aac", "-movflags", "frag_keyframe+empty_moov+default_base_moof",
                                 whole.string()})
                .exitCode,
            0);
  const std::string bytes = bytesOf(whole);
  // ftyp, moov, then moof and mdat per fragment, and the trailer's mfra.
  const std::vector<std::uint64_t> starts = boxStarts(bytes);
  ASSERT_GE(starts.size(), 9u);
  const std::uint64_t firstFragment = starts[2], secondFragment = starts[4], thirdFragment = starts[6];

  struct Case {
    const char* name;
    std::uint64_t length;    // of the torn file
    std::uint64_t expected;  // after the cut
    std::uint64_t fragments;
  };
  const Case cases[] = {
      {"whole", bytes.size(), bytes.size(), starts.size() / 2 - 2},
      {"in a fragment's data", thirdFragment - 100, secondFragment, 1},
      {"in a fragment's header box", starts[5] - 10, secondFragment, 1},
      {"between a header box and its data", starts[5], secondFragment, 1},
      {"in the next box's size", thirdFragment + 5, thirdFragment, 2},
      {"in the first fragment", firstFragment + 40, firstFragment, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const fs::path torn = folder / "torn.mov";
    writeBytes(torn, std::string_view(bytes).substr(0, row.length));
    // Asked first, without a change: whether the file is torn, as the cut will find.
    EXPECT_EQ(media::stopsInsideAFragment(torn), row.expected != row.length);
    EXPECT_EQ(fs::file_size(torn), row.length);
    const media::KeptMovieFragments kept = media::keepWholeFragments(torn);
    EXPECT_EQ(fs::file_size(torn), row.expected);
    EXPECT_EQ(kept.keptBytes, row.expected);
    EXPECT_EQ(kept.cutBytes, row.length - row.expected);
    EXPECT_EQ(kept.fragments, row.fragments);
    if (row.fragments > 0) {
      EXPECT_EQ(testing::decodingErrors(torn), "");
    }
  }

  // What is not such a movie stays as it is.
  const fs::path other = folder / "other.bin";
  writeBytes(other, std::string_view(bytes).substr(8, 5000));
  EXPECT_FALSE(media::stopsInsideAFragment(other));
  EXPECT_EQ(media::keepWholeFragments(other).cutBytes, 0u);
  EXPECT_EQ(fs::file_size(other), 5000u);
}

// Only a cut inside the pictures' own data leaves pictures the index lists past the end.
TEST(MovieFragmentsTest, PicturesRunPastTheEndOnlyOfAMovieCutInsideThem) {
  const TemporaryFolder folder;
  const testing::TestClipOptions fragmented{.durationSeconds = 3, .fragmented = true};
  struct Case {
    const char* name;
    testing::TestClipOptions clip;
    std::function<void(const fs::path&)> cut;
    bool runPast;
  };
  const Case cases[] = {
      {"whole", fragmented, [](const fs::path&) {}, false},
      {"cut inside a picture", fragmented,
       [](const fs::path& file) { testing::cutInsideLastPacketBefore(file, testing::DamagedStream::video, 2.95); }, true},
      {"cut inside its sound after the pictures", fragmented,
       [](const fs::path& file) { testing::cutInsideLastPacketBefore(file, testing::DamagedStream::audio, 2.95); },
       false},
      {"cut inside a fragment's header", fragmented,
       [](const fs::path& file) { testing::cutIntoBox(file, "moof", 0.5, 24); }, false},
      {"cut inside the pictures of a movie indexed ahead",
       {.durationSeconds = 3, .indexFirst = true},
       [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, true},
      {"of sound alone, cut", {.durationSeconds = 3, .withVideo = false, .fragmented = true},
       [](const fs::path& file) { testing::cutInsideLastPacketBefore(file, testing::DamagedStream::audio, 2.5); },
       false},
      {"not a movie", fragmented, [](const fs::path& file) { writeBytes(file, "not a movie at all"); }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path file = folder / (test.clip.withVideo ? "movie.mov" : "sound.m4a");
    testing::writeTestClip(file, test.clip);
    test.cut(file);
    EXPECT_EQ(media::picturesRunPastTheEnd(file), test.runPast);
  }
}

}  // namespace movie_fragments_test
}  // namespace zividadaz
