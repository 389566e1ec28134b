// One-click exports of real recordings through the real renderer and transcoder, read back with
// ffprobe and an independent decoder.
// ctest: processors all
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/export/FFmpegEffectBakingRenderer.h"
#include "engine/export/FFmpegMP4Exporter.h"
#include "engine/export/OneClickExporter.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/timeline/tracks/SpeedRegion.h"
#include "engine/timeline/tracks/ZoomSegment.h"
#include "tests/fakes/FakeCapabilityService.h"
#include "tests/support/DamagedMedia.h"
#include "tests/support/ExportSessions.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace one_click_exporter_media_test {

struct Fixture {
  testing::TemporaryFolder folder;
  std::filesystem::path destination = folder / "exports" / "export.mp4";
  std::filesystem::path bakes = folder / "tmp";
  OneClickExporter exporter{
      std::make_shared<ExportReliabilityGuard>(std::make_shared<FFmpegMP4Exporter>(), 2),
      std::make_shared<FFmpegEffectBakingRenderer>(CameraAnimator{}, 2, bakes),
      std::make_shared<testing::FakeCapabilityService>(), ExportPresetValidator{}};

  Fixture() {
    std::filesystem::create_directories(folder / "exports");
    std::filesystem::create_directories(bakes);
  }

  static ExportPreset preset() {
    ExportPreset preset =
        ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::fastPreview);
    preset.resolution = {320, 180};
    preset.fps = 30;
    return preset;
  }

  // Everything written outside the project.
  std::set<std::string> leftovers() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
      const std::string relative = std::filesystem::relative(entry.path(), folder.path()).string();
      if (!relative.starts_with("project")) names.insert(relative);
    }
    return names;
  }
};

// Every picture of `file` decoded by the ffmpeg tool as packed RGB, one after another.
std::string rgbFramesOf(const std::filesystem::path& file, int width, int height) {
  const testing::ProcessOutput frames =
      testing::runProcess({"ffmpeg", "-v", "error", "-i", file.string(), "-f", "rawvideo", "-pix_fmt", "rgb24",
                           "-s", std::to_string(width) + "x" + std::to_string(height), "-"});
  EXPECT_EQ(frames.exitCode, 0) << frames.standardError;
  return frames.standardOutput;
}

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The pixel at column x, row y (from the top) of picture `frame` in `frames`.
Rgb rgbAt(const std::string& frames, int width, int height, int frame, int x, int y) {
  const std::size_t at = ((static_cast<std::size_t>(frame) * height + y) * width + x) * 3;
  const auto* pixel = reinterpret_cast<const std::uint8_t*>(frames.data()) + at;
  return {pixel[0], pixel[1], pixel[2]};
}

TEST(OneClickExporterMediaTest, ATrimmedRecordingWithADoubleSpeedRegionExportsAsTheMapperSays) {
  Fixture fixture;
  TimelineModel timeline = testing::plainTimeline();
  timeline.trimRange = ClipTimeRange{1, 9};
  timeline.speedTrack.regions = {
      SpeedRegion::make({.id = testing::uuidNumbered(1), .startTime = 2, .endTime = 4, .speed = PlaybackSpeed::x2})};
  testing::TestClipOptions clip;
  clip.durationSeconds = 10;
  const EditorSession session = testing::recordedSession(fixture.folder / "project", clip, timeline);

  double lastFraction = 0;
  bool decreased = false;
  const ExportResult result =
      fixture.exporter.export_(session, fixture.destination, Fixture::preset(), [&](const ExportProgressUpdate& u) {
        decreased = decreased || u.fractionCompleted < lastFraction;
        lastFraction = u.fractionCompleted;
      });

  EXPECT_EQ(result.outputPath, fixture.destination);
  EXPECT_NEAR(result.durationSeconds, 7, 1.0 / 60);
  EXPECT_FALSE(decreased);
  EXPECT_EQ(lastFraction, 1.0);
  const nlohmann::json probe = testing::probeMedia(fixture.destination, true);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_NE(testing::firstStream(probe, "audio"), nullptr);
  EXPECT_NEAR(std::stod((*video)["duration"].get<std::string>()), 7, 1.0 / 60);
  EXPECT_EQ((*video)["nb_read_frames"], "210");

  // Output time t shows trimmed time u: 0–1 s as recorded, 1–3 s (source 2–4) at double speed,
  // then one second behind; the recording starts at the trim's 1 s.
  const std::vector<int> indices = testing::readFrameIndices(fixture.destination);
  ASSERT_EQ(indices.size(), 210u);
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const double t = static_cast<double>(k) / 30;
    const double u = t < 1 ? t : t < 2 ? 1 + 2 * (t - 1) : t + 1;
    ASSERT_EQ(indices[k], std::lround((u + 1) * 30)) << "output frame " << k;
  }
  EXPECT_EQ(fixture.leftovers(), (std::set<std::string>{"exports", "exports/export.mp4", "tmp"}));
}

TEST(OneClickExporterMediaTest, TheCornerOfAFramedRecordingShowsTheFramingBackground) {
  Fixture fixture;
  TimelineModel timeline = testing::plainTimeline();
  timeline.framingTrack.style.padding = 40;
  timeline.framingTrack.style.background = BackgroundStyle::solid("#FF0000");
  testing::TestClipOptions clip;
  clip.durationSeconds = 1;
  const EditorSession session = testing::recordedSession(fixture.folder / "project", clip, timeline);
  fixture.exporter.export_(session, fixture.destination, Fixture::preset());

  const std::string frames = rgbFramesOf(fixture.destination, 320, 180);
  ASSERT_GE(frames.size(), 320u * 180u * 3u);
  // A pixel a little inside the top-left corner, clear of chroma bleeding from the picture.
  const Rgb pixel = rgbAt(frames, 320, 180, 0, 4, 4);
  EXPECT_GT(pixel.red, 200);
  EXPECT_LT(pixel.green, 60);
  EXPECT_LT(pixel.blue, 60);
}

TEST(OneClickExporterMediaTest, AVerticalExportOfAZoomOntoTheRightEdgeShowsWhatItZoomsOnto) {
  // A white mark at 90 % of the width, outside the centred part a 9:16 frame keeps of the
  // recording; the zoom onto it peaks at 1 s.
  Fixture fixture;
  TimelineModel timeline = testing::plainTimeline();
  timeline.zoomTrack = ZoomTrack::make({ZoomSegment::make(
      {.id = testing::uuidNumbered(1), .startTime = 0.4, .endTime = 1.6, .focus = {0.9, 0.5}, .scale = 1.9})});
  testing::TestClipOptions clip;
  clip.durationSeconds = 2;
  clip.mark = {.side = 8, .x = 0.9, .y = 0.5};
  const EditorSession session = testing::recordedSession(fixture.folder / "project", clip, timeline);
  ExportPreset preset = ExportPreset::required1080p(ExportAspectPreset::vertical9x16, ExportSpeedQualityMode::fastPreview);
  preset.resolution = {180, 320};
  preset.fps = 30;
  fixture.exporter.export_(session, fixture.destination, preset);

  const nlohmann::json probe = testing::probeMedia(fixture.destination);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["width"], 180);
  EXPECT_EQ((*video)["height"], 320);
  const std::string frames = rgbFramesOf(fixture.destination, 180, 320);
  ASSERT_EQ(frames.size(), 60u * 180u * 320u * 3u);
  // White pixels away from the top rows, where the clip writes its frame number.
  const auto whitePixels = [&](int frame) {
    int count = 0;
    for (int y = 60; y < 320; ++y) {
      for (int x = 0; x < 180; ++x) {
        const Rgb pixel = rgbAt(frames, 180, 320, frame, x, y);
        count += pixel.red > 220 && pixel.green > 220 && pixel.blue > 220 ? 1 : 0;
      }
    }
    return count;
  };
  EXPECT_EQ(whitePixels(3), 0);    // at rest: the centred part
  EXPECT_GT(whitePixels(30), 150);  // at the peak: the mark, zoomed (some 21 output pixels a side)
  EXPECT_EQ(whitePixels(57), 0);   // at rest again
}

TEST(OneClickExporterMediaTest, TheCameraPictureShowsInTheStylesCornerAtTheCamerasOwnTime) {
  // Output 320×180: the tile is 24 % of the width at 16:9 (76.8 × 43.2) and 4 % of the height
  // (7.2) in from its corner. The camera is red for its first half second, then blue; the
  // screen's picture is grey.
  struct Case {
    CameraPiPAnchor anchor;
    int tileX, tileY;      // the tile's centre, in output rows from the top
    int screenX, screenY;  // the centre of the tile's place in the opposite corner
  };
  for (const Case& c : {Case{CameraPiPAnchor::bottomRight, 274, 151, 45, 29},
                        Case{CameraPiPAnchor::topLeft, 45, 29, 274, 151}}) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    Fixture fixture;
    const std::filesystem::path project = fixture.folder / "project";
    std::filesystem::create_directories(project);
    const testing::ProcessOutput camera = testing::runProcess(
        {"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "color=c=red:s=160x90:r=30:d=0.5", "-f", "lavfi", "-i",
         "color=c=blue:s=160x90:r=30:d=0.5", "-filter_complex", "[0][1]concat=n=2:v=1", "-c:v", "libx264",
         "-pix_fmt", "yuv420p", (project / "camera.mov").string()});
    ASSERT_EQ(camera.exitCode, 0) << camera.standardError;
    ProjectManifest manifest;
    manifest.cameraTracks = {CameraTrackDescriptor::make({.fileName = "camera.mov"})};
    TimelineModel timeline = testing::plainTimeline();
    timeline.cameraPiPTrack.style.enabled = true;
    timeline.cameraPiPTrack.style.anchor = c.anchor;
    testing::TestClipOptions clip;
    clip.durationSeconds = 1;
    const EditorSession session = testing::recordedSession(project, manifest, clip, timeline);

    fixture.exporter.export_(session, fixture.destination, Fixture::preset());

    const std::string frames = rgbFramesOf(fixture.destination, 320, 180);
    ASSERT_EQ(frames.size(), 30u * 320u * 180u * 3u);
    struct Instant {
      int frame;
      bool red;
    };
    for (const Instant at : {Instant{6, true}, Instant{24, false}}) {
      SCOPED_TRACE(at.frame);
      // The wash over the tile lightens it a little; the camera's own colour still dominates.
      const Rgb tile = rgbAt(frames, 320, 180, at.frame, c.tileX, c.tileY);
      const int cameraColour = at.red ? tile.red : tile.blue;
      const int otherColour = at.red ? tile.blue : tile.red;
      EXPECT_GT(cameraColour, 170) << tile.red << "," << tile.green << "," << tile.blue;
      EXPECT_LT(otherColour, 90) << tile.red << "," << tile.green << "," << tile.blue;
      EXPECT_LT(tile.green, 90);
      // The other corner shows the screen's grey picture.
      const Rgb screen = rgbAt(frames, 320, 180, at.frame, c.screenX, c.screenY);
      EXPECT_LT(std::abs(screen.red - screen.blue), 16) << screen.red << "," << screen.blue;
      EXPECT_LT(std::abs(screen.red - screen.green), 16) << screen.red << "," << screen.green;
    }
  }
}

TEST(OneClickExporterMediaTest, AnExportCancelledPartWayLeavesTheOlderFileAndNothingElse) {
  Fixture fixture;
  testing::TestClipOptions clip;
  clip.durationSeconds = 3;
  const EditorSession session = testing::recordedSession(fixture.folder / "project", clip, testing::plainTimeline());
  { std::ofstream(fixture.destination) << "an older export"; }
  std::stop_source stop;
  try {
    fixture.exporter.export_(
        session, fixture.destination, Fixture::preset(),
        [&](const ExportProgressUpdate& u) {
          // Attempt 1 of 3 fills 0.22 to about 0.47: stop a third of the way through its pictures.
          if (u.stage == ExportProgressStage::transcoding && u.fractionCompleted > 0.3) stop.request_stop();
        },
        stop.get_token());
    FAIL() << "a cancelled export finished";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.errorCase(), ExportErrorCase::cancelled);
  }
  EXPECT_EQ(fixture.leftovers(), (std::set<std::string>{"exports", "exports/export.mp4", "tmp"}));
  std::ifstream older(fixture.destination);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older export");
}

TEST(OneClickExporterMediaTest, ARecordingWithoutPicturesFailsAndLeavesNoFile) {
  Fixture fixture;
  testing::TestClipOptions clip;
  clip.durationSeconds = 1;
  clip.withVideo = false;
  const EditorSession session = testing::recordedSession(fixture.folder / "project", clip, testing::plainTimeline());
  try {
    fixture.exporter.export_(session, fixture.destination, Fixture::preset());
    FAIL() << "a recording without pictures was exported";
  } catch (const ExportError& error) {
    EXPECT_STREQ(error.what(), "MP4 export failed.");
  }
  EXPECT_EQ(fixture.leftovers(), (std::set<std::string>{"exports", "tmp"}));
}

// The messages of an export, in order.
struct Messages {
  std::vector<std::string> said;
  ExportProgressHandler handler() {
    return [this](const ExportProgressUpdate& u) {
      const std::lock_guard lock(mutex);
      if (!u.message.empty()) said.push_back(u.message);
    };
  }
  int countStartingWith(const std::string& start) const {
    return static_cast<int>(std::count_if(said.begin(), said.end(), [&](const auto& m) { return m.starts_with(start); }));
  }
  std::mutex mutex;
};

const std::string kFallbackMessage = "Direct export path failed. Retrying with loss-resistant intermediate.";

// The real transcoder, except that it fails every request carrying the renderer's composition: the
// export must take the fallback road through a real bake.
class CompositionRefusingTranscoder final : public MP4Exporting {
 public:
  using MP4Exporting::export_;
  ExportResult export_(const ExportRequest& request, const TranscodeProgressHandler& onProgress,
                       std::stop_token cancel) override {
    if (request.videoComposition) throw ExportError(ExportErrorCase::unableToCreateSession);
    return FFmpegMP4Exporter().export_(request, onProgress, cancel);
  }
};

// The real transcoder, counting the transcodes it is asked for.
class CountingTranscoder final : public MP4Exporting {
 public:
  using MP4Exporting::export_;
  ExportResult export_(const ExportRequest& request, const TranscodeProgressHandler& onProgress,
                       std::stop_token cancel) override {
    ++calls;
    return FFmpegMP4Exporter().export_(request, onProgress, cancel);
  }
  std::atomic<int> calls{0};
};

TEST(OneClickExporterMediaTest, ARecordingItsDecoderRefusesPartWayFailsAtTheFirstAttemptWithoutABake) {
  for (const testing::DamagedStream damaged : {testing::DamagedStream::video, testing::DamagedStream::audio}) {
    SCOPED_TRACE(damaged == testing::DamagedStream::video ? "pictures" : "sound");
    Fixture fixture;
    testing::TestClipOptions clip;
    clip.durationSeconds = 2;
    const std::filesystem::path project = fixture.folder / "project";
    const EditorSession session = testing::recordedSession(project, clip, testing::plainTimeline());
    ASSERT_GT(testing::damagePacketsFrom(project / "screen.mov", damaged, 1.0), 0);
    // Another reader finds the damage too.
    ASSERT_NE(testing::decodingErrors(project / "screen.mov"), "");
    const auto transcoder = std::make_shared<CountingTranscoder>();
    OneClickExporter exporter{std::make_shared<ExportReliabilityGuard>(transcoder, 2),
                              std::make_shared<FFmpegEffectBakingRenderer>(CameraAnimator{}, 2, fixture.bakes),
                              std::make_shared<testing::FakeCapabilityService>(), ExportPresetValidator{}};
    Messages messages;
    try {
      exporter.export_(session, fixture.destination, Fixture::preset(), messages.handler());
      ADD_FAILURE() << "a damaged recording was exported";
    } catch (const ExportSourceError& error) {
      // The decoder's own verdict, on the file it read.
      EXPECT_EQ(error.code(), AVERROR_INVALIDDATA) << error.what();
      EXPECT_TRUE(error.damaged());
      EXPECT_EQ(error.source(),
                damaged == testing::DamagedStream::video ? ExportSource::screenRecording : ExportSource::systemAudio);
      EXPECT_EQ(error.file(), project / "screen.mov");
    }
    EXPECT_EQ(transcoder->calls.load(), 1);
    EXPECT_EQ(messages.countStartingWith("Attempt "), 0);
    EXPECT_EQ(messages.countStartingWith(kFallbackMessage), 0);
    EXPECT_EQ(fixture.leftovers(), (std::set<std::string>{"exports", "tmp"}));
  }
}

// A screen movie is cut as a copy that stopped would leave it, and the failure names what muting
// its sound can mend: a cut inside its pictures' data is the screen recording's damage (exported
// muted it still fails so), a cut only inside its sound or inside a fragment's header is the
// system audio's, and muted the movie exports what it holds.
TEST(OneClickExporterMediaTest, AScreenMovieCutShortIsTheSystemAudiosDamageOnlyWhenItsPicturesAreWhole) {
  Fixture fixture;
  testing::TestClipOptions clip;
  clip.durationSeconds = 3;
  clip.fragmented = true;
  const std::filesystem::path project = fixture.folder / "project";
  const std::filesystem::path movie = project / "screen.mov";
  const EditorSession session = testing::recordedSession(project, clip, testing::plainTimeline());
  EditorSession muted = session;
  muted.edits.timeline.audioMix.trackStyles[AudioTrackRole::system].muted = true;
  struct Cut {
    const char* name;
    std::function<void()> apply;
    ExportSource blamed;
    // How long the muted export lasts; none when it fails as the screen recording's damage.
    std::optional<double> mutedSeconds;
  };
  // Each fragment of about a second holds its pictures, then its sound. Cut inside its last
  // pictures, the movie's sound stops before them, and its reader may meet the cut first.
  const Cut cuts[] = {
      {"inside a fragment's first picture", [&] { testing::cutIntoBox(movie, "mdat", 0.5, 100); },
       ExportSource::screenRecording, std::nullopt},
      {"inside a fragment's last picture",
       [&] { testing::cutInsideLastPacketBefore(movie, testing::DamagedStream::video, 2.95); },
       ExportSource::screenRecording, std::nullopt},
      {"inside a fragment's sound, after its pictures",
       [&] { testing::cutInsideLastPacketBefore(movie, testing::DamagedStream::audio, 2.95); },
       ExportSource::systemAudio, 3},
      {"inside a later fragment's header", [&] { testing::cutIntoBox(movie, "moof", 0.5, 24); },
       ExportSource::systemAudio, 2},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    testing::writeTestClip(movie, clip);
    cut.apply();
    ::testing::internal::CaptureStderr();
    try {
      fixture.exporter.export_(session, fixture.destination, Fixture::preset(), {});
      ADD_FAILURE() << "a cut screen movie was exported whole";
    } catch (const ExportSourceError& error) {
      EXPECT_EQ(error.source(), cut.blamed) << error.what();
      EXPECT_EQ(error.file(), movie);
      EXPECT_TRUE(error.damaged()) << error.what();
    }
    try {
      const ExportResult result = fixture.exporter.export_(muted, fixture.destination, Fixture::preset(), {});
      ASSERT_TRUE(cut.mutedSeconds) << "muted, the export passed over pictures that are not there";
      EXPECT_NEAR(result.durationSeconds, *cut.mutedSeconds, 0.1);
    } catch (const ExportSourceError& error) {
      EXPECT_FALSE(cut.mutedSeconds) << "muted, the export still failed: " << error.what();
      EXPECT_EQ(error.source(), ExportSource::screenRecording) << error.what();
      EXPECT_TRUE(error.damaged()) << error.what();
    }
    ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(fixture.destination);
  }
}

// Exports `session` to `destination`, which must succeed with a movie and a sound track that last
// `seconds`, then removes the movie.
void expectExportWithSound(OneClickExporter& exporter, const EditorSession& session,
                           const std::filesystem::path& destination, double seconds) {
  ::testing::internal::CaptureStderr();
  const ExportResult result = exporter.export_(session, destination, Fixture::preset(), {});
  ::testing::internal::GetCapturedStderr();
  EXPECT_NEAR(result.durationSeconds, seconds, 0.1);
  const nlohmann::json probe = testing::probeMedia(destination, true);
  const nlohmann::json* sound = testing::firstStream(probe, "audio");
  ASSERT_NE(sound, nullptr);
  EXPECT_NEAR(std::stod((*sound)["duration"].get<std::string>()), seconds, 0.1);
  std::filesystem::remove(destination);
}

TEST(OneClickExporterMediaTest, AMicrophoneFileCutShortFailsOnBothRoadsAndOneRecordedShortExports) {
  Fixture fixture;
  const std::filesystem::path project = fixture.folder / "project";
  ProjectManifest manifest;
  manifest.audioTracks = {{AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"}};
  testing::TestClipOptions clip;
  clip.durationSeconds = 4;
  clip.withAudio = false;
  const EditorSession session = testing::recordedSession(project, manifest, clip, testing::plainTimeline());
  OneClickExporter fallbackOnly{
      std::make_shared<ExportReliabilityGuard>(std::make_shared<CompositionRefusingTranscoder>(), 2),
      std::make_shared<FFmpegEffectBakingRenderer>(CameraAnimator{}, 2, fixture.bakes),
      std::make_shared<testing::FakeCapabilityService>(), ExportPresetValidator{}};
  struct Road {
    const char* name;
    OneClickExporter* exporter;
    int fallbacks;
  };
  const testing::TestClipOptions microphone{.durationSeconds = 4, .withVideo = false, .channels = 1, .fragmented = true};
  for (const Road& road : {Road{"direct", &fixture.exporter, 0}, Road{"fallback", &fallbackOnly, 1}}) {
    SCOPED_TRACE(road.name);
    // The recorder's own file, cut half-way as a copy that stopped would be.
    testing::writeTestClip(project / "mic_audio.m4a", microphone);
    testing::cutInsideMediaData(project / "mic_audio.m4a");
    Messages messages;
    ::testing::internal::CaptureStderr();
    try {
      road.exporter->export_(session, fixture.destination, Fixture::preset(), messages.handler());
      ADD_FAILURE() << "a cut microphone track was exported as silence";
    } catch (const ExportSourceError& error) {
      EXPECT_EQ(error.source(), ExportSource::microphone);
      EXPECT_EQ(error.file(), project / "mic_audio.m4a");
      EXPECT_TRUE(error.damaged()) << error.what();
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.countStartingWith(kFallbackMessage), road.fallbacks);
    EXPECT_EQ(std::count(messages.said.begin(), messages.said.end(), "Export completed."), 0);
    EXPECT_FALSE(std::filesystem::exists(fixture.destination));

    // Narration that stopped 2 s into the take, its file whole: the rest of the export is silent.
    testing::TestClipOptions shorter = microphone;
    shorter.durationSeconds = 2;
    testing::writeTestClip(project / "mic_audio.m4a", shorter);
    expectExportWithSound(*road.exporter, session, fixture.destination, 4);
  }
}

// How a recorded file was damaged by hand.
enum class Damage { cutAtTwoThirds, cutInsideAFragmentHeader, randomBytes };

void damage(const std::filesystem::path& file, Damage how) {
  switch (how) {
    case Damage::cutAtTwoThirds:
      std::filesystem::resize_file(file, std::filesystem::file_size(file) * 66 / 100);
      return;
    // Past the header's own header and its sequence number, inside its track's table.
    case Damage::cutInsideAFragmentHeader: testing::cutIntoBox(file, "moof", 0.5, 24); return;
    case Damage::randomBytes: testing::replaceWithRandomBytes(file, 92); return;
  }
}

TEST(OneClickExporterMediaTest, ADamagedMicrophoneOrCameraFileFailsTheExportOnBothRoadsNamingItAsDamaged) {
  Fixture fixture;
  const std::filesystem::path project = fixture.folder / "project";
  ProjectManifest manifest;
  manifest.audioTracks = {{AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"}};
  manifest.cameraTracks = {CameraTrackDescriptor::make({.fileName = "camera.mov"})};
  testing::TestClipOptions clip;
  clip.durationSeconds = 4;
  clip.withAudio = false;
  TimelineModel timeline = testing::plainTimeline();
  timeline.cameraPiPTrack.style.enabled = true;
  const EditorSession session = testing::recordedSession(project, manifest, clip, timeline);
  OneClickExporter fallbackOnly{
      std::make_shared<ExportReliabilityGuard>(std::make_shared<CompositionRefusingTranscoder>(), 2),
      std::make_shared<FFmpegEffectBakingRenderer>(CameraAnimator{}, 2, fixture.bakes),
      std::make_shared<testing::FakeCapabilityService>(), ExportPresetValidator{}};
  // Both files as the recorders write them: in fragments of about a second.
  const testing::TestClipOptions microphone{.durationSeconds = 4, .withVideo = false, .channels = 1, .fragmented = true};
  const testing::TestClipOptions camera{.durationSeconds = 4, .withAudio = false, .fragmented = true};
  struct Road {
    const char* name;
    OneClickExporter* exporter;
  };
  // Besides a cut in the middle and noise, wherever a copy that stopped may leave a fragmented
  // file: inside the first fragment's header (its own box header, its sequence number, its track's
  // table), inside a later one's, inside a fragment's data.
  struct Harm {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;
  };
  const auto cutInto = [](const char* box, double pastFraction, std::uintmax_t bytesIn) {
    return [=](const std::filesystem::path& file) { testing::cutIntoBox(file, box, pastFraction, bytesIn); };
  };
  const Harm harms[] = {
      {"cut at 66 %", [](const std::filesystem::path& file) { damage(file, Damage::cutAtTwoThirds); }},
      {"of random bytes", [](const std::filesystem::path& file) { damage(file, Damage::randomBytes); }},
      {"cut 1 byte into its first fragment header", cutInto("moof", 0, 1)},
      {"cut 7 bytes into its first fragment header", cutInto("moof", 0, 7)},
      {"cut inside its first fragment header's sequence number", cutInto("moof", 0, 12)},
      {"cut inside its first fragment header's track table", cutInto("moof", 0, 40)},
      {"cut 3 bytes into a later fragment header", cutInto("moof", 0.5, 3)},
      {"cut inside a later fragment header's track table",
       [](const std::filesystem::path& file) { damage(file, Damage::cutInsideAFragmentHeader); }},
      {"cut inside a fragment data box's own header", cutInto("mdat", 0.5, 4)},
      {"cut inside a fragment's data", cutInto("mdat", 0.5, 100)},
      {"ending where its index ends, before its first fragment (no sample at all)",
       [](const std::filesystem::path& file) { testing::cutAfterBox(file, "moov"); }},
  };
  for (const Road& road : {Road{"direct", &fixture.exporter}, Road{"fallback", &fallbackOnly}}) {
    for (const ExportSource source : {ExportSource::microphone, ExportSource::camera}) {
      const std::filesystem::path damaged = project / (source == ExportSource::microphone ? "mic_audio.m4a" : "camera.mov");
      for (const Harm& harm : harms) {
        SCOPED_TRACE(std::string(road.name) + ", " + damaged.filename().string() + " " + harm.name);
        testing::writeTestClip(project / "mic_audio.m4a", microphone);
        testing::writeTestClip(project / "camera.mov", camera);
        harm.apply(damaged);
        Messages messages;
        ::testing::internal::CaptureStderr();
        try {
          road.exporter->export_(session, fixture.destination, Fixture::preset(), messages.handler());
          ADD_FAILURE() << "the export left out a damaged file and called itself complete";
        } catch (const ExportSourceError& error) {
          EXPECT_EQ(error.source(), source);
          EXPECT_EQ(error.file(), damaged);
          EXPECT_TRUE(error.damaged()) << error.what();
        }
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(messages.said.begin(), messages.said.end(), "Export completed."), 0);
        EXPECT_FALSE(std::filesystem::exists(fixture.destination));
        std::filesystem::remove(fixture.destination);
      }
    }
  }

  // Cut between two fragments, a file reads as one recorded shorter, as a take whose microphone or
  // camera stopped early: the export gives what it holds, then silence or the last picture.
  for (const Road& road : {Road{"direct", &fixture.exporter}, Road{"fallback", &fallbackOnly}}) {
    for (const char* cut : {"mic_audio.m4a", "camera.mov"}) {
      SCOPED_TRACE(std::string(road.name) + ", " + cut + " cut after its first whole fragment");
      testing::writeTestClip(project / "mic_audio.m4a", microphone);
      testing::writeTestClip(project / "camera.mov", camera);
      testing::cutAfterBox(project / cut, "mdat");
      expectExportWithSound(*road.exporter, session, fixture.destination, 4);
    }
  }

  // What lies before a cut is whole: an export that ends before it gives it.
  for (const Damage cut : {Damage::cutAtTwoThirds, Damage::cutInsideAFragmentHeader}) {
    testing::writeTestClip(project / "mic_audio.m4a", microphone);
    testing::writeTestClip(project / "camera.mov", camera);
    damage(project / "mic_audio.m4a", cut);
    damage(project / "camera.mov", cut);
    EditorSession early = session;
    early.edits.timeline.trimRange = ClipTimeRange{0, 1};
    ::testing::internal::CaptureStderr();
    const ExportResult trimmed = fixture.exporter.export_(early, fixture.destination, Fixture::preset(), {});
    ::testing::internal::GetCapturedStderr();
    EXPECT_NEAR(trimmed.durationSeconds, 1, 0.1);
    EXPECT_NE(testing::firstStream(testing::probeMedia(fixture.destination, true), "audio"), nullptr);
    std::filesystem::remove(fixture.destination);
  }

  // The way out the failure offers: muted, the damaged microphone file is not read.
  testing::writeTestClip(project / "camera.mov", camera);
  testing::replaceWithRandomBytes(project / "mic_audio.m4a", 92);
  EditorSession muted = session;
  muted.edits.timeline.audioMix.trackStyles[AudioTrackRole::microphone].muted = true;
  ::testing::internal::CaptureStderr();
  const ExportResult result = fixture.exporter.export_(muted, fixture.destination, Fixture::preset(), {});
  ::testing::internal::GetCapturedStderr();
  EXPECT_NEAR(result.durationSeconds, 4, 0.1);
}

// Two lossy encodes of one picture (the fallback's through a ProRes bake) differ by up to about 26
// levels where the test picture's pattern jumps; bytes read past a picture, or the picture
// scaled by a pixel, by about 100 along the edges.
constexpr int kEdgeTolerance = 45;

TEST(OneClickExporterMediaTest, AnOddPresetGivesTheSamePictureOnTheDirectAndTheFallbackRoad) {
  Fixture fixture;
  testing::TestClipOptions clip;
  clip.durationSeconds = 1;
  const EditorSession session = testing::recordedSession(fixture.folder / "project", clip, testing::plainTimeline());
  ExportPreset odd = Fixture::preset();
  odd.resolution = {321, 181};
  OneClickExporter fallbackOnly{
      std::make_shared<ExportReliabilityGuard>(std::make_shared<CompositionRefusingTranscoder>(), 2),
      std::make_shared<FFmpegEffectBakingRenderer>(CameraAnimator{}, 2, fixture.bakes),
      std::make_shared<testing::FakeCapabilityService>(), ExportPresetValidator{}};
  struct Road {
    const char* name;
    OneClickExporter* exporter;
    int fallbacks;
  };
  std::vector<std::string> pictures;
  for (const Road& road : {Road{"direct", &fixture.exporter, 0}, Road{"fallback", &fallbackOnly, 1}}) {
    SCOPED_TRACE(road.name);
    Messages messages;
    ::testing::internal::CaptureStderr();
    const ExportResult result = road.exporter->export_(session, fixture.destination, odd, messages.handler());
    ::testing::internal::GetCapturedStderr();
    // The road's first attempt succeeds; only the refused direct attempts were retried.
    EXPECT_EQ(messages.countStartingWith("Attempt "), 3 * road.fallbacks);
    EXPECT_EQ(messages.countStartingWith(kFallbackMessage), road.fallbacks);
    EXPECT_EQ(messages.said.back(), "Export completed.");
    EXPECT_NEAR(result.durationSeconds, 1, 0.05);
    const nlohmann::json probe = testing::probeMedia(fixture.destination, true);
    const nlohmann::json* video = testing::firstStream(probe, "video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ((*video)["width"], 322);
    EXPECT_EQ((*video)["height"], 182);
    EXPECT_EQ((*video)["nb_read_frames"], "30");
    EXPECT_NE(testing::firstStream(probe, "audio"), nullptr);
    // The baked intermediate is gone with the export.
    EXPECT_EQ(fixture.leftovers(), (std::set<std::string>{"exports", "exports/export.mp4", "tmp"}));
    pictures.push_back(rgbFramesOf(fixture.destination, 322, 182));
  }
  ASSERT_EQ(pictures.size(), 2u);
  ASSERT_EQ(pictures[0].size(), 30u * 322u * 182u * 3u);
  ASSERT_EQ(pictures[1].size(), pictures[0].size());
  // The edges where an odd side was padded, and the last drawn row and column beside them, show
  // the same picture on both roads: no bytes from past a picture, no second scaling.
  const auto edgeDifference = [&](int frame, int x, int y) {
    const Rgb direct = rgbAt(pictures[0], 322, 182, frame, x, y);
    const Rgb fallback = rgbAt(pictures[1], 322, 182, frame, x, y);
    return std::max({std::abs(direct.red - fallback.red), std::abs(direct.green - fallback.green),
                     std::abs(direct.blue - fallback.blue)});
  };
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    int largest = 0;
    for (int x = 0; x < 322; ++x) {
      for (const int y : {179, 180, 181}) {
        largest = std::max(largest, edgeDifference(frame, x, y));
      }
    }
    for (int y = 0; y < 182; ++y) {
      for (const int x : {319, 320, 321}) {
        largest = std::max(largest, edgeDifference(frame, x, y));
      }
    }
    EXPECT_LT(largest, kEdgeTolerance);
  }
}

TEST(OneClickExporterMediaTest, ADestinationThatCannotBeWrittenFailsAtOnceWithoutRetryOrBake) {
  struct Case {
    const char* name;
    bool readOnly;
    int errorNumber;
  };
  for (const Case& c : {Case{"full", false, ENOSPC}, Case{"read-only", true, EROFS}}) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    testing::TestClipOptions clip;
    clip.durationSeconds = 3;
    const EditorSession session = testing::recordedSession(fixture.folder / "project", clip, testing::plainTimeline());
    const testing::MountedTmpfs disk(fixture.folder / "exports", 64 * 1024, c.readOnly);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    Messages messages;
    try {
      fixture.exporter.export_(session, fixture.destination, Fixture::preset(), messages.handler());
      ADD_FAILURE() << "exported";
    } catch (const media::MovieFileError& error) {
      EXPECT_EQ(error.errorNumber(), c.errorNumber) << error.what();
      EXPECT_TRUE(isDestinationFailure(error));
    }
    EXPECT_EQ(messages.countStartingWith("Attempt "), 0);
    EXPECT_EQ(messages.countStartingWith(kFallbackMessage), 0);
    EXPECT_TRUE(std::filesystem::is_empty(fixture.bakes));
    EXPECT_TRUE(std::filesystem::is_empty(fixture.folder / "exports"));
  }
}

TEST(OneClickExporterMediaTest, ABakeThatFailsPartWayThroughWritingLeavesNoFile) {
  Fixture fixture;
  testing::TestClipOptions clip;
  clip.durationSeconds = 2;
  const EditorSession session = testing::recordedSession(fixture.folder / "project", clip, testing::plainTimeline());
  const testing::MountedTmpfs disk(fixture.bakes, 256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  FFmpegEffectBakingRenderer renderer(CameraAnimator{}, 2, fixture.bakes);
  ExportPreset preset = Fixture::preset();
  preset.mode = ExportSpeedQualityMode::highQuality;
  try {
    renderer.bake(session, preset, {});
    ADD_FAILURE() << "baked";
  } catch (const media::MovieFileError& error) {
    EXPECT_EQ(error.errorNumber(), ENOSPC) << error.what();
  }
  EXPECT_TRUE(std::filesystem::is_empty(fixture.bakes));
}

}  // namespace one_click_exporter_media_test
}  // namespace zividadaz
