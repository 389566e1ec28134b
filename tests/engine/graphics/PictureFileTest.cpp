// Picture files read only as far as the picture their header states can need.
#include "engine/graphics/PictureFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/CraftedPictures.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace picture_file_test {

using graphics::PictureFile;
using graphics::readPictureFile;

constexpr graphics::PictureBounds kBounds{16384, std::uint64_t{8192} * 8192};
constexpr std::uint64_t kSparseBytes = std::uint64_t{2000} << 20;

bool holds(std::span<const std::uint8_t> bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

void writeWithFfmpeg(const std::filesystem::path& file, const char* source, const char* frames) {
  ASSERT_EQ(testing::runProcess({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", source, "-frames:v", frames,
                                 file.string()})
                .exitCode,
            0)
      << file;
}

TEST(PictureFileTest, EveryFormatIsReadWholeWithItsFormatAndSizeAndZerosAfter) {
  testing::TemporaryFolder folder;
  struct Case {
    const char* file;
    PictureFormat format;
  };
  const Case cases[] = {{"p.png", PictureFormat::png},   {"p.jpg", PictureFormat::jpeg}, {"p.bmp", PictureFormat::bmp},
                        {"p.webp", PictureFormat::webp}, {"p.tiff", PictureFormat::tiff}, {"p.pbm", PictureFormat::pbm},
                        {"p.pgm", PictureFormat::pgm},   {"p.ppm", PictureFormat::ppm}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    writeWithFfmpeg(folder / c.file, "testsrc=size=37x23", "1");
    const std::optional<PictureFile> read = readPictureFile(folder / c.file, kBounds);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->header.format, c.format);
    EXPECT_EQ(read->header.size, (graphics::PictureSize{37, 23}));
    const std::vector<std::uint8_t> whole = testing::readBytes(folder / c.file);
    ASSERT_EQ(read->byteCount(), whole.size());
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), read->bytes.begin()));
    EXPECT_TRUE(std::all_of(read->bytes.begin() + static_cast<std::ptrdiff_t>(whole.size()), read->bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(read->bytes.size() - read->byteCount(), kPictureBytesPadding);
  }
}

TEST(PictureFileTest, AFileLongerThanItsPictureCanNeedIsRefusedBeforeItIsRead) {
  testing::TemporaryFolder folder;
  // 16 x 16 pictures whose end is missing, in files of 2000 MB that take a few kilobytes of disk.
  writeWithFfmpeg(folder / "small.jpg", "testsrc=size=16x16", "1");
  writeWithFfmpeg(folder / "small.webp", "testsrc=size=16x16", "1");
  writeWithFfmpeg(folder / "small.bmp", "testsrc=size=16x16", "1");
  struct Case {
    const char* file;
    std::vector<std::uint8_t> picture;
    std::size_t endBytes;
  };
  const Case cases[] = {
      {"png.png", testing::solidColourPng(16, 16, 0.2, 0.4, 0.6), 12},  // IEND
      {"jpeg.jpg", testing::readBytes(folder / "small.jpg"), 2},                    // EOI
      {"webp.webp", testing::readBytes(folder / "small.webp"), 0},
      {"bmp.bmp", testing::readBytes(folder / "small.bmp"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing::writeWithoutEndInSparseFile(folder / c.file, c.picture, c.endBytes, kSparseBytes);
    ASSERT_TRUE(testing::resetPeakResident());
    const long before = testing::peakResidentKilobytes();
    EXPECT_FALSE(readPictureFile(folder / c.file, kBounds).has_value());
    EXPECT_LT(testing::peakResidentKilobytes() - before, 1024);
  }

  // At the bound exactly a JPEG with bytes after its end is read (a decoder stops at its end);
  // one byte more is refused.
  std::vector<std::uint8_t> padded = testing::readBytes(folder / "small.jpg");
  const std::uint64_t most = graphics::maxPictureFileBytes({PictureFormat::jpeg, {16, 16}});
  padded.resize(most);
  testing::writeBytes(folder / "at.jpg", padded);
  padded.push_back(0);
  testing::writeBytes(folder / "past.jpg", padded);
  EXPECT_TRUE(readPictureFile(folder / "at.jpg", kBounds).has_value());
  EXPECT_FALSE(readPictureFile(folder / "past.jpg", kBounds).has_value());
}

TEST(PictureFileTest, APngKeepsOnlyTheChunksItsPictureIsDrawnFrom) {
  testing::TemporaryFolder folder;
  const std::vector<std::uint8_t> plain = testing::solidColourPng(16, 16, 0.2, 0.4, 0.6);
  // A megabyte each, inflating to a gigabyte: text before the picture's data, a colour profile.
  constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;
  testing::writeBytes(folder / "text.png", testing::withCompressedChunk(plain, "zTXt", kGigabyte));
  testing::writeBytes(folder / "profile.png", testing::withCompressedChunk(plain, "iCCP", kGigabyte));
  testing::writeBytes(folder / "plain.png", plain);
  const std::optional<PictureFile> drawn = readPictureFile(folder / "plain.png", kBounds);
  ASSERT_TRUE(drawn.has_value());
  // Cairo writes a chunk beside the picture that it is not drawn from, which is left out too.
  EXPECT_LT(drawn->byteCount(), plain.size());
  for (const char* name : {"text.png", "profile.png"}) {
    SCOPED_TRACE(name);
    const std::optional<PictureFile> read = readPictureFile(folder / name, kBounds);
    ASSERT_TRUE(read.has_value());
    // What stays is the plain picture's chunks, byte for byte.
    EXPECT_EQ(read->bytes, drawn->bytes);
    EXPECT_FALSE(holds(read->picture(), "zTXt"));
    EXPECT_FALSE(holds(read->picture(), "iCCP"));
  }
  // Chunks after the end are left out too; a chunk running past the file refuses it.
  std::vector<std::uint8_t> trailing = plain;
  const std::vector<std::uint8_t> text{0, 0, 0, 1, 't', 'E', 'X', 't', 'x', 0, 0, 0, 0};
  trailing.insert(trailing.end(), text.begin(), text.end());
  testing::writeBytes(folder / "trailing.png", trailing);
  const std::optional<PictureFile> read = readPictureFile(folder / "trailing.png", kBounds);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->bytes, drawn->bytes);
  std::vector<std::uint8_t> overlong = testing::withCompressedChunk(plain, "zTXt", 1000);
  overlong[33 + 1] = 0x40;  // the chunk's length, some 4 MB: past the file's end
  testing::writeBytes(folder / "overlong.png", overlong);
  EXPECT_FALSE(readPictureFile(folder / "overlong.png", kBounds).has_value());
}

TEST(PictureFileTest, AGifIsReadToTheEndOfItsFirstPicture) {
  testing::TemporaryFolder folder;
  writeWithFfmpeg(folder / "one.gif", "testsrc=size=16x16:rate=10", "1");
  writeWithFfmpeg(folder / "three.gif", "testsrc=size=16x16:rate=10", "3");
  const std::vector<std::uint8_t> one = testing::readBytes(folder / "one.gif");
  const std::optional<PictureFile> single = readPictureFile(folder / "one.gif", kBounds);
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(single->header.format, PictureFormat::gif);
  ASSERT_EQ(single->byteCount(), one.size());
  EXPECT_TRUE(std::equal(one.begin(), one.end(), single->bytes.begin()));

  // An animation longer than one picture can need: its first picture, then the trailer.
  std::vector<std::uint8_t> animation = testing::readBytes(folder / "three.gif");
  testing::writeWithoutEndInSparseFile(folder / "long.gif", animation, 0, kSparseBytes);
  const std::optional<PictureFile> first = readPictureFile(folder / "long.gif", kBounds);
  ASSERT_TRUE(first.has_value());
  EXPECT_LT(first->byteCount(), animation.size());
  EXPECT_EQ(first->picture().back(), 0x3B);

  // Cut inside its first picture.
  testing::writeBytes(folder / "cut.gif", std::span(one).first(one.size() - 8));
  EXPECT_FALSE(readPictureFile(folder / "cut.gif", kBounds).has_value());
}

TEST(PictureFileTest, WhatIsNoRegularPictureFileIsRefusedWithoutWaiting) {
  testing::TemporaryFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder.png");
  testing::writeBytes(folder / "text.png", std::vector<std::uint8_t>{'h', 'i'});
  for (const char* name : {"pipe.png", "folder.png", "text.png", "missing.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(readPictureFile(folder / name, kBounds).has_value());
  }
}

}  // namespace picture_file_test
}  // namespace zividadaz
