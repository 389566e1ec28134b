// The real renderer: a direct composition to transcode, or a bake into a temporary movie.
// ctest: processors all
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/export/FFmpegEffectBakingRenderer.h"
#include "engine/render/composition/ExportError.h"
#include "tests/support/ExportSessions.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace f_fmpeg_effect_baking_renderer_test {

ExportPreset presetFor(ExportSpeedQualityMode mode) {
  ExportPreset preset = ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, mode);
  preset.resolution = {320, 180};
  preset.fps = 30;
  return preset;
}

struct Fixture {
  testing::TemporaryFolder folder;
  std::filesystem::path bakes = folder / "tmp";
  FFmpegEffectBakingRenderer renderer{CameraAnimator{}, 2, bakes};

  Fixture() { std::filesystem::create_directories(bakes); }

  EditorSession session(TimelineModel timeline = testing::plainTimeline(), bool withVideo = true) {
    testing::TestClipOptions clip;
    clip.durationSeconds = 1;
    clip.withVideo = withVideo;
    return testing::recordedSession(folder / "project", clip, std::move(timeline));
  }

  std::set<std::string> bakedFiles() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(bakes)) names.insert(entry.path().filename());
    return names;
  }
};

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FFmpegEffectBakingRendererTest, PreparationIsADirectCompositionOverTheScreenMovie) {
  Fixture fixture;
  TimelineModel timeline = testing::plainTimeline();
  timeline.trimRange = ClipTimeRange{0.25, 0.75};
  const EditorSession session = fixture.session(timeline);
  const PreparedEffectExport prepared =
      fixture.renderer.prepareExport(session, presetFor(ExportSpeedQualityMode::highQuality), {});
  EXPECT_TRUE(prepared.usesDirectComposition());
  EXPECT_EQ(prepared.sourceURL, fixture.folder / "project" / "screen.mov");
  ASSERT_NE(prepared.videoComposition, nullptr);
  EXPECT_EQ(prepared.videoComposition->renderWidth(), 320);
  EXPECT_EQ(prepared.videoComposition->framesPerSecond(), 30);
  EXPECT_EQ(prepared.videoComposition->frameCount(), 15);
  EXPECT_TRUE(fixture.bakedFiles().empty());
}

TEST(FFmpegEffectBakingRendererTest, EachModeBakesItsOwnKindOfTemporaryMovie) {
  struct Case {
    ExportSpeedQualityMode mode;
    const char* video;
    const char* audio;
    bool indexFirst;
    const char* profile;  // null: not checked
  };
  // ProRes 422 itself, not the HQ profile the encoder picks when left to choose.
  for (const Case& c : {Case{ExportSpeedQualityMode::highQuality, "prores", "pcm_s16le", false, "Standard"},
                        Case{ExportSpeedQualityMode::fastPreview, "h264", "aac", true, nullptr}}) {
    SCOPED_TRACE(c.video);
    Fixture fixture;
    const EditorSession session = fixture.session();
    const EffectBakeResult first = fixture.renderer.bake(session, presetFor(c.mode), {});
    const EffectBakeResult second = fixture.renderer.bake(session, presetFor(c.mode), {});
    EXPECT_TRUE(first.isTemporary);
    EXPECT_NE(first.mediaURL, second.mediaURL);
    EXPECT_EQ(first.mediaURL.parent_path(), fixture.bakes);
    const std::string name = first.mediaURL.filename();
    EXPECT_EQ(name.rfind("zividadaz-baked-", 0), 0u) << name;
    EXPECT_EQ(first.mediaURL.extension(), ".mov");
    EXPECT_EQ(name.size(), std::string("zividadaz-baked-").size() + 36 + 4) << name;

    const nlohmann::json probe = testing::probeMedia(first.mediaURL, true);
    const nlohmann::json* video = testing::firstStream(probe, "video");
    const nlohmann::json* audio = testing::firstStream(probe, "audio");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ((*video)["codec_name"], c.video);
    if (c.profile != nullptr) {
      EXPECT_EQ((*video)["profile"], c.profile);
    }
    EXPECT_EQ((*video)["width"], 320);
    EXPECT_EQ((*video)["nb_read_frames"], "30");
    EXPECT_EQ((*video)["color_space"], "bt709");
    EXPECT_EQ((*audio)["codec_name"], c.audio);
    EXPECT_NEAR(std::stod(probe["format"]["duration"].get<std::string>()), 1.0, 0.05);

    const std::string bytes = bytesOf(first.mediaURL);
    EXPECT_EQ(bytes.find("moov") < bytes.find("mdat"), c.indexFirst);
  }
}

TEST(FFmpegEffectBakingRendererTest, ARecordingWithoutPicturesFailsBothOperationsWithoutAFile) {
  Fixture fixture;
  const EditorSession session = fixture.session(testing::plainTimeline(), false);
  const ExportPreset preset = presetFor(ExportSpeedQualityMode::highQuality);
  EXPECT_THROW(fixture.renderer.prepareExport(session, preset, {}), ExportError);
  try {
    fixture.renderer.bake(session, preset, {});
    ADD_FAILURE() << "a bake without pictures";
  } catch (const ExportError& error) {
    EXPECT_STREQ(error.what(), "MP4 export failed.");
  }
  EXPECT_TRUE(fixture.bakedFiles().empty());
}

TEST(FFmpegEffectBakingRendererTest, ACancelledBakeLeavesNoFile) {
  Fixture fixture;
  const EditorSession session = fixture.session();
  std::stop_source stop;
  stop.request_stop();
  try {
    fixture.renderer.bake(session, presetFor(ExportSpeedQualityMode::highQuality), stop.get_token());
    ADD_FAILURE() << "a cancelled bake finished";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.errorCase(), ExportErrorCase::cancelled);
  }
  EXPECT_TRUE(fixture.bakedFiles().empty());
}

TEST(FFmpegEffectBakingRendererTest, AStopEndsThePlanBeforeItReadsTheRecording) {
  Fixture fixture;
  std::stop_source stop;
  stop.request_stop();
  // The recording without pictures would fail as an export: the stop is seen first.
  for (const bool withVideo : {true, false}) {
    SCOPED_TRACE(withVideo);
    const EditorSession session = fixture.session(testing::plainTimeline(), withVideo);
    try {
      fixture.renderer.prepareExport(session, presetFor(ExportSpeedQualityMode::highQuality), stop.get_token());
      ADD_FAILURE() << "a cancelled preparation finished";
    } catch (const ExportError& error) {
      EXPECT_EQ(error.errorCase(), ExportErrorCase::cancelled);
    }
  }
}

TEST(FFmpegEffectBakingRendererTest, TheModePicksTheSessionAndTheBlurQuality) {
  EXPECT_EQ(FFmpegEffectBakingRenderer::sessionPresetFor(ExportSpeedQualityMode::highQuality),
            ExportSessionPreset::proRes422LPCM);
  EXPECT_EQ(FFmpegEffectBakingRenderer::sessionPresetFor(ExportSpeedQualityMode::fastPreview),
            ExportSessionPreset::mediumQuality);
  EXPECT_EQ(FFmpegEffectBakingRenderer::settingsFor(presetFor(ExportSpeedQualityMode::fastPreview)).blurMode,
            MotionBlurQualityMode::preview);
  EXPECT_EQ(FFmpegEffectBakingRenderer::settingsFor(presetFor(ExportSpeedQualityMode::highQuality)).blurMode,
            MotionBlurQualityMode::export_);
}

}  // namespace f_fmpeg_effect_baking_renderer_test
}  // namespace zividadaz
