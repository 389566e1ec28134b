// One-click exports of projects whose background, watermark and picture annotations name
// pictures holding another picture than their header states.
// ctest: processors all
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/export/FFmpegEffectBakingRenderer.h"
#include "engine/export/FFmpegMP4Exporter.h"
#include "engine/export/OneClickExporter.h"
#include "tests/fakes/FakeCapabilityService.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/ExportSessions.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace one_click_exporter_picture_test {

// The crafted pictures: a 16 x 16 WebP canvas over a frame of 14,000 pixels a side, a JPEG whose
// 16 x 16 frame header comes before one of 12,000, and a PNG stating 100 x 100 over rows of 3000.
void writeCraftedPictures(const std::filesystem::path& root) {
  testing::writeBytes(root / "canvas.webp", testing::webpOverCanvas(16, 16, 14000, 14000));
  testing::writeBytes(root / "frames.jpg", testing::withFrameHeaderBefore(testing::greyJpeg(12000, 12000), 16, 16));
  testing::writeBytes(root / "rows.png", testing::pngOverRows(100, 100, 3000, 100));
}

// The pictures as a framed recording's background, its watermark and three annotations.
TimelineModel timelineNamingPictures() {
  TimelineModel timeline = testing::plainTimeline();
  timeline.framingTrack.style.padding = 40;
  timeline.framingTrack.style.background = BackgroundStyle::image("canvas.webp");
  WatermarkStyle::Fields mark;
  mark.enabled = true;
  mark.kind = WatermarkKind::image;
  mark.imagePath = "frames.jpg";
  mark.opacity = 1;
  mark.widthFraction = 0.3;
  mark.marginFraction = 0.05;
  timeline.watermarkTrack.style = WatermarkStyle::make(mark);
  int number = 1;
  for (const char* picture : {"canvas.webp", "frames.jpg", "rows.png"}) {
    AnnotationRegion::Fields region;
    region.id = testing::uuidNumbered(number);
    region.endTime = 10;
    region.type = AnnotationType::image;
    region.imagePath = picture;
    region.position = {0.3 * (number - 1), 0.1};
    region.size = {0.25, 0.4};
    timeline.annotationTrack.regions.push_back(AnnotationRegion::make(region));
    ++number;
  }
  return timeline;
}

struct Export {
  std::string frames;  // every picture as packed RGB
  long peakKilobytes = 0;
};

Export exportOf(const EditorSession& session, const std::filesystem::path& destination) {
  const std::filesystem::path bakes = destination.parent_path();
  OneClickExporter exporter{std::make_shared<ExportReliabilityGuard>(std::make_shared<FFmpegMP4Exporter>(), 2),
                            std::make_shared<FFmpegEffectBakingRenderer>(CameraAnimator{}, 2, bakes),
                            std::make_shared<testing::FakeCapabilityService>(), ExportPresetValidator{}};
  ExportPreset preset =
      ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::fastPreview);
  preset.resolution = {320, 180};
  preset.fps = 30;
  EXPECT_TRUE(testing::resetPeakResident());
  const long before = testing::peakResidentKilobytes();
  exporter.export_(session, destination, preset);
  Export done;
  done.peakKilobytes = testing::peakResidentKilobytes() - before;
  const testing::ProcessOutput frames = testing::runProcess(
      {"ffmpeg", "-v", "error", "-i", destination.string(), "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  EXPECT_EQ(frames.exitCode, 0) << frames.standardError;
  done.frames = frames.standardOutput;
  return done;
}

using WritePictures = std::function<void(const std::filesystem::path& root)>;

// Exports the project of `timelineNamingPictures` twice, its pictures written by `reference` and
// then by `crafted`: the same frames, and the crafted pictures cost no more than the reference.
void expectExportedAsReference(const WritePictures& reference, const WritePictures& crafted) {
  testing::TemporaryFolder folder;
  testing::TestClipOptions clip;
  clip.durationSeconds = 1;
  const EditorSession referenceSession = testing::recordedSession(folder / "reference", clip, timelineNamingPictures());
  const EditorSession craftedSession = testing::recordedSession(folder / "crafted", clip, timelineNamingPictures());
  reference(folder / "reference");
  crafted(folder / "crafted");

  const Export withReference = exportOf(referenceSession, folder / "reference.mp4");
  const Export withCrafted = exportOf(craftedSession, folder / "crafted.mp4");
  // Decoded or inflated as their data says, the crafted pictures would add gigabytes. How full the
  // export's queues get varies from run to run on a busy machine, by some 10 MB at this size.
  EXPECT_LT(withCrafted.peakKilobytes, withReference.peakKilobytes + 24 * 1024)
      << "peak " << withReference.peakKilobytes << " kB with the reference pictures, " << withCrafted.peakKilobytes
      << " kB with the crafted ones";
  ASSERT_EQ(withCrafted.frames.size(), 320u * 180u * 3u * 30u);
  EXPECT_TRUE(withCrafted.frames == withReference.frames);
}

TEST(OneClickExporterPictureTest, CraftedPicturesExportAsTheirFallbacksAtTheMemoryOfPicturesThatAreMissing) {
  // The fallback gradient, the empty panels and no watermark, as for pictures that are missing.
  expectExportedAsReference([](const std::filesystem::path&) {}, writeCraftedPictures);
}

TEST(OneClickExporterPictureTest, SmallPicturesExportAtTheCostOfTheirPixelsWhateverTheirFilesHoldBeside) {
  // A 16 x 16 picture, and copies of it whose files hold gigabytes beside its pixels: a text and a
  // colour profile inflating to a gigabyte, left unread (the same picture is drawn), and its bytes
  // without their end in a file of 2000 MB, refused as a picture that is missing.
  const std::vector<std::uint8_t> picture = testing::solidColourPng(16, 16, 0.9, 0.5, 0.1);
  expectExportedAsReference(
      [&picture](const std::filesystem::path& root) {
        for (const char* name : {"canvas.webp", "frames.jpg"}) testing::writeBytes(root / name, picture);
      },
      [&picture](const std::filesystem::path& root) {
        constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;
        testing::writeBytes(root / "canvas.webp", testing::withCompressedChunk(picture, "zTXt", kGigabyte));
        testing::writeBytes(root / "frames.jpg", testing::withCompressedChunk(picture, "iCCP", kGigabyte));
        testing::writeWithoutEndInSparseFile(root / "rows.png", picture, 12, std::uint64_t{2000} << 20);
      });
}

}  // namespace one_click_exporter_picture_test
}  // namespace zividadaz
