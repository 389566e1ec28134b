#include "engine/capture/writer/CaptureFileLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/support/storage/Files.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace capture_file_links_test {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CaptureFileLinksTest, AFileWhoseFolderGoesIsAFailureAndIsWrittenBackWithWhatCameLater) {
  testing::TemporaryFolder root;
  const fs::path folder = root.path() / "capture";
  fs::create_directories(folder);
  const fs::path movie = folder / "movie.mp4";
  std::ofstream writer(movie, std::ios::binary);
  writer << "first" << std::flush;
  const CaptureFileLinks links({movie, folder / "not-made-yet.m4a"});
  EXPECT_NO_THROW(links.checkLinked());

  fs::remove_all(folder);
  EXPECT_THROW(links.checkLinked(), FileError);
  EXPECT_EQ(links.restoreUnlinked(), (std::vector<fs::path>{movie}));
  EXPECT_EQ(contents(movie), "first");

  // The writer goes on filling the file it opened; the second pass brings that back too.
  writer << " second" << std::flush;
  EXPECT_EQ(links.rewriteRestored(), (std::vector<fs::path>{movie}));
  EXPECT_EQ(contents(movie), "first second");
}

TEST(CaptureFileLinksTest, AFileRemovedOnPurposeAfterTheFirstPassStaysGone) {
  testing::TemporaryFolder root;
  const fs::path camera = root.path() / "camera.mov";
  std::ofstream(camera, std::ios::binary) << "frames";
  const CaptureFileLinks links({camera});
  EXPECT_TRUE(links.restoreUnlinked().empty());

  // A camera that gives up at its stop removes its own file.
  fs::remove(camera);
  EXPECT_TRUE(links.rewriteRestored().empty());
  EXPECT_FALSE(fs::exists(camera));
}

TEST(CaptureFileLinksTest, AReleasedFileIsNeitherAFailureNorWrittenBack) {
  testing::TemporaryFolder root;
  const fs::path movie = root.path() / "movie.mp4";
  const fs::path microphone = root.path() / "microphone.m4a";
  std::ofstream(movie, std::ios::binary) << "frames";
  std::ofstream(microphone, std::ios::binary) << "sound";
  const CaptureFileLinks links({movie, microphone});

  // A microphone that gives up at its stop removes its own file while the movie's last fragment
  // is still being written.
  links.release(microphone);
  fs::remove(microphone);
  EXPECT_NO_THROW(links.checkLinked());
  EXPECT_TRUE(links.restoreUnlinked().empty());
  EXPECT_FALSE(fs::exists(microphone));
}

}  // namespace capture_file_links_test
}  // namespace zividadaz
