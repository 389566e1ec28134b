// Still pictures decoded at the size their header states, and no larger.
#include "engine/media/StillPictureDecoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/PictureBytes.h"
#include "engine/graphics/PictureHeader.h"

#include "tests/support/CraftedPictures.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::media {
namespace still_picture_decoding_test {

// The whole of `file`, in the format its header names, decoded as stating `width` x `height`.
FramePtr decodeFile(const std::filesystem::path& file, int width, int height) {
  std::vector<std::uint8_t> bytes = testing::readBytes(file);
  graphics::MemoryPictureBytes source(bytes);
  const std::optional<graphics::PictureHeader> header = graphics::pictureHeaderOf(source);
  bytes.resize(bytes.size() + kPictureBytesPadding);
  return decodeStillPicture(header ? header->format : PictureFormat::png, std::move(bytes), width, height);
}

TEST(StillPictureDecodingTest, EveryFormatDecodesAtTheSizeItStatesAndNoOther) {
  testing::TemporaryFolder folder;
  struct Case {
    const char* file;
    std::vector<std::string> codec;
  };
  // Written by the ffmpeg tool, 37 x 23 so that no side reads as the other.
  const Case written[] = {{"p.png", {}},  {"p.jpg", {}},       {"p.gif", {}},
                          {"p.bmp", {}},  {"p.tiff", {}},      {"p.ppm", {}},
                          {"lossy.webp", {}}, {"lossless.webp", {"-c:v", "libwebp", "-lossless", "1"}}};
  std::vector<std::string> files;
  for (const Case& c : written) {
    std::vector<std::string> command{"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=37x23",
                                     "-frames:v", "1"};
    command.insert(command.end(), c.codec.begin(), c.codec.end());
    command.push_back((folder / c.file).string());
    ASSERT_EQ(testing::runProcess(command).exitCode, 0) << c.file;
    files.push_back(c.file);
  }
  // The tests' own pictures, before they are crafted into anything.
  testing::writeBytes(folder / "grey.jpg", testing::greyJpeg(37, 23));
  testing::writeBytes(folder / "canvas.webp", testing::webpOverCanvas(37, 23, 37, 23));
  files.insert(files.end(), {"grey.jpg", "canvas.webp"});

  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const FramePtr picture = decodeFile(folder / file, 37, 23);
    EXPECT_EQ(picture->width, 37);
    EXPECT_EQ(picture->height, 23);
    EXPECT_THROW(decodeFile(folder / file, 36, 23), DamagedMediaError);
    EXPECT_THROW(decodeFile(folder / file, 37, 24), DamagedMediaError);
  }
}

TEST(StillPictureDecodingTest, APictureLargerThanItsHeaderStatesIsRefusedBeforeItIsAllocated) {
  testing::TemporaryFolder folder;
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      // 14,000 pixels a side: 784 MB as the decoder's ARGB.
      {"canvas.webp", testing::webpOverCanvas(16, 16, 14000, 14000)},
      // 12,000 pixels a side: 144 MB of grey.
      {"frames.jpg", testing::withFrameHeaderBefore(testing::greyJpeg(12000, 12000), 16, 16)},
      // Larger than stated, though within the rows' padding: refused once decoded.
      {"slightly.webp", testing::webpOverCanvas(16, 16, 40, 40)},
      {"slightly.jpg", testing::withFrameHeaderBefore(testing::greyJpeg(40, 40), 16, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing::writeBytes(folder / c.file, c.bytes);
    ASSERT_TRUE(testing::resetPeakResident());
    const long before = testing::peakResidentKilobytes();
    EXPECT_THROW(decodeFile(folder / c.file, 16, 16), DamagedMediaError);
    EXPECT_LT(testing::peakResidentKilobytes() - before, 8 * 1024);
  }
}

TEST(StillPictureDecodingTest, APictureCutShortIsRefusedRatherThanDrawnWithItsMissingPartBlank) {
  testing::TemporaryFolder folder;
  for (const char* name : {"p.jpg", "p.png", "p.webp", "p.bmp", "p.tiff", "p.ppm"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path whole = folder / name;
    ASSERT_EQ(testing::runProcess({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=320x240",
                                   "-frames:v", "1", whole.string()})
                  .exitCode,
              0);
    EXPECT_EQ(decodeFile(whole, 320, 240)->height, 240);
    // The first half of the file: a JPEG's decoder would draw the missing rows green.
    std::filesystem::resize_file(whole, std::filesystem::file_size(whole) / 2);
    EXPECT_THROW(decodeFile(whole, 320, 240), DamagedMediaError);
  }
}

TEST(StillPictureDecodingTest, AFileWithoutAPictureFails) {
  testing::TemporaryFolder folder;
  testing::writeBytes(folder / "text.png", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
  EXPECT_THROW(decodeFile(folder / "text.png", 16, 16), FfmpegError);
  EXPECT_THROW(decodeFile(folder / "missing.png", 16, 16), FfmpegError);
}

}  // namespace still_picture_decoding_test
}  // namespace zividadaz::media
