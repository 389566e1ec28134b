// One-click exports of projects whose background, watermark and picture annotations name
// pictures holding another picture than their header states.
// ctest: processors all
#include <gtest/gtest.h>

#include <filesystem>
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

TEST(OneClickExporterPictureTest, CraftedPicturesExportAsTheirFallbacksAtTheMemoryOfPicturesThatAreMissing) {
  testing::TemporaryFolder folder;
  testing::TestClipOptions clip;
  clip.durationSeconds = 1;
  // The same project twice: once the pictures it names are missing, once they are crafted.
  const EditorSession missing = testing::recordedSession(folder / "missing", clip, timelineNamingPictures());
  const EditorSession crafted = testing::recordedSession(folder / "crafted", clip, timelineNamingPictures());
  writeCraftedPictures(folder / "crafted");

  const Export withoutPictures = exportOf(missing, folder / "missing.mp4");
  const Export withCrafted = exportOf(crafted, folder / "crafted.mp4");
  // Decoded as their data says, the pictures would add gigabytes.
  EXPECT_LT(withCrafted.peakKilobytes, withoutPictures.peakKilobytes + 8 * 1024)
      << "peak " << withoutPictures.peakKilobytes << " kB without the pictures, " << withCrafted.peakKilobytes
      << " kB with them";
  // The fallback gradient, the empty panels and no watermark, as for pictures that are missing.
  ASSERT_EQ(withCrafted.frames.size(), 320u * 180u * 3u * 30u);
  EXPECT_TRUE(withCrafted.frames == withoutPictures.frames);
}

}  // namespace one_click_exporter_picture_test
}  // namespace zividadaz
