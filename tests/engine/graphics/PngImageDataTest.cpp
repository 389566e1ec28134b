// A PNG's image data against the size its header states.
#include "engine/graphics/PngImageData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/graphics/PictureHeader.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace png_image_data_test {

using graphics::pictureDataFitsHeader;

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngImageDataTest, EveryPngTheEncoderWritesHoldsTheRowsItsHeaderStates) {
  // Every pixel layout a PNG may have (bits per pixel from 1 to 64), plain and interlaced, at a
  // size whose rows end inside a byte and one small enough to leave some interlace passes empty.
  testing::TemporaryFolder folder;
  const std::vector<std::string> formats{"monob", "gray", "gray16be", "ya8", "ya16be",
                                         "pal8", "rgb24", "rgba", "rgb48be", "rgba64be"};
  for (const char* size : {"37x23", "3x2"}) {
    for (const bool interlaced : {false, true}) {
      // One run of the tool writes every layout.
      std::vector<std::string> command{"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                       std::string("testsrc=size=") + size};
      for (const std::string& format : formats) {
        command.insert(command.end(), {"-frames:v", "1", "-pix_fmt", format});
        if (interlaced) command.insert(command.end(), {"-flags", "+ildct"});
        command.push_back((folder / (format + ".png")).string());
      }
      ASSERT_EQ(testing::runProcess(command).exitCode, 0);
      for (const std::string& format : formats) {
        SCOPED_TRACE(format + " " + size + (interlaced ? " interlaced" : ""));
        const std::filesystem::path file = folder / (format + ".png");
        const std::vector<std::uint8_t> bytes = bytesOf(file);
        // The header's interlace method, so that both kinds are surely tried.
        ASSERT_GT(bytes.size(), 29u);
        ASSERT_EQ(bytes[28], interlaced ? 1 : 0);
        EXPECT_TRUE(pictureDataFitsHeader(bytes));
      }
    }
  }
}

TEST(PngImageDataTest, DataOfMoreOrFewerRowsThanStatedDoesNotFit) {
  std::vector<std::uint8_t> cut = testing::solidColourPng(64, 64, 1, 0, 0);
  cut.resize(cut.size() - 20);  // inside the image data's end
  std::vector<std::uint8_t> garbled = testing::solidColourPng(64, 64, 1, 0, 0);
  const std::string idat = "IDAT";
  const auto data = std::search(garbled.begin(), garbled.end(), idat.begin(), idat.end()) + 4;
  std::fill(data + 2, data + 12, 0xFF);  // past the two bytes of zlib's own header
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool fits;
  };
  const Case cases[] = {
      {"the rows it states", testing::pngOverRows(100, 100, 100, 100), true},
      {"rows of 3000 pixels under a header of 100", testing::pngOverRows(100, 100, 3000, 100), false},
      {"a row more than stated", testing::pngOverRows(100, 100, 100, 101), false},
      {"a row fewer than stated", testing::pngOverRows(100, 100, 100, 99), false},
      {"a 1 x 1 picture stating 16000 x 16000", testing::pngStatingSize(16000, 16000), false},
      {"a file cut inside its data", cut, false},
      {"data that does not inflate", garbled, false},
      // Other formats are not checked here: their decoders size the picture from its data.
      {"a JPEG", testing::greyJpeg(16, 16), true},
      {"no picture", {'h', 'e', 'l', 'l', 'o'}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pictureDataFitsHeader(c.bytes), c.fits);
  }
}

}  // namespace png_image_data_test
}  // namespace zividadaz
