#include "engine/graphics/PictureHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CraftedPictures.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace picture_header_test {

using graphics::PictureBounds;
using graphics::PictureSize;
using graphics::pictureSizeOf;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PictureHeaderTest, EveryFormatAPictureMayComeInStatesItsSizeAsTheEncoderWroteIt) {
  testing::TemporaryFolder folder;
  // Each written by the ffmpeg tool, 37 x 23 so that no side reads as the other.
  struct Case {
    const char* file;
    std::vector<std::string> codec;
  };
  const Case cases[] = {{"p.png", {}},         {"p.jpg", {}},  {"p.gif", {}},
                        {"p.bmp", {}},         {"p.tiff", {}}, {"p.ppm", {}},
                        {"lossy.webp", {}},    {"lossless.webp", {"-c:v", "libwebp", "-lossless", "1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> command{"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=37x23",
                                     "-frames:v", "1"};
    command.insert(command.end(), c.codec.begin(), c.codec.end());
    command.push_back((folder / c.file).string());
    ASSERT_EQ(testing::runProcess(command).exitCode, 0);
    EXPECT_EQ(pictureSizeOf(testing::readBytes(folder / c.file)), (PictureSize{37, 23}));
  }
}

TEST(PictureHeaderTest, SizesAreReadFromTheHeaderAloneAndAnIncompleteHeaderStatesNone) {
  // A JPEG whose frame header comes after metadata and tables, with fill bytes before a marker.
  std::string jpeg = "\xFF\xD8";
  jpeg += std::string("\xFF\xE1\x00\x10", 4) + std::string(14, 'x');          // metadata
  jpeg += std::string("\xFF\xFF\xDB\x00\x04\x00\x00", 7);                     // a fill byte, then tables
  jpeg += std::string("\xFF\xC2\x00\x11\x08\x3E\x80\x7D\x00", 9) + "rest";    // progressive, 32000 x 16000
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<PictureSize> size;
  };
  const Case cases[] = {
      {"a PNG stating 16000 x 16000", testing::pngStatingSize(16000, 16000), PictureSize{16000, 16000}},
      {"a PNG cut inside its header", [] {
         std::vector<std::uint8_t> png = testing::pngStatingSize(7, 9);
         png.resize(20);
         return png;
       }(), std::nullopt},
      {"a JPEG after other segments", bytesOf(jpeg), PictureSize{32000, 16000}},
      {"a JPEG whose data comes before a frame header", bytesOf(std::string("\xFF\xD8\xFF\xDA\x00\x02", 6)),
       std::nullopt},
      {"a JPEG that ends among its segments", bytesOf(std::string("\xFF\xD8\xFF\xE0\x00\x40xx", 8)), std::nullopt},
      {"a GIF", bytesOf(std::string("GIF89a\x20\x03\x58\x02", 10)), PictureSize{800, 600}},
      {"a BMP stored top-down", bytesOf(std::string("BM", 2) + std::string(12, '\0') +
                                        std::string("\x28\0\0\0\x10\0\0\0\xF0\xFF\xFF\xFF", 12)),
       PictureSize{16, 16}},
      {"a TIFF in big-endian order", bytesOf(std::string("MM\0*\0\0\0\x08\0\x02", 10) +
                                             std::string("\x01\x00\0\x04\0\0\0\x01\0\0\x75\x30", 12) +
                                             std::string("\x01\x01\0\x03\0\0\0\x01\x00\x05\0\0", 12)),
       PictureSize{30000, 5}},
      {"a Netpbm picture with a comment", bytesOf("P6\n# made by hand\n640 480\n255\n"), PictureSize{640, 480}},
      {"text", bytesOf("not a picture at all"), std::nullopt},
      {"nothing", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pictureSizeOf(c.bytes), c.size);
  }
}

TEST(PictureHeaderTest, BoundsAdmitUpToTheirSideAndPixelsAndNoEmptyPicture) {
  const PictureBounds bounds{512, 512 * 300};
  EXPECT_TRUE(bounds.admits({512, 300}));
  EXPECT_TRUE(bounds.admits({1, 1}));
  EXPECT_FALSE(bounds.admits({513, 1}));
  EXPECT_FALSE(bounds.admits({1, 513}));
  EXPECT_FALSE(bounds.admits({512, 301}));
  EXPECT_FALSE(bounds.admits({0, 10}));
  EXPECT_FALSE(bounds.admits({4'000'000'000u, 4'000'000'000u}));
}

}  // namespace picture_header_test
}  // namespace zividadaz
