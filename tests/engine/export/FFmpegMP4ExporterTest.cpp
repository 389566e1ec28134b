// ctest: processors all
#include "engine/export/FFmpegMP4Exporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaSourceInfo.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/composition/ExportVideoComposition.h"
#include "tests/fakes/FakeExportVideoComposition.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace f_fmpeg_mp4_exporter_test {

using testing::FakeExportVideoComposition;
using testing::TemporaryFolder;
using testing::writeTestClip;

ExportPreset defaultPreset() {
  return ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::highQuality);
}

ExportPreset smallPreset(int width, int height, double fps) {
  ExportPreset preset = ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::fastPreview);
  preset.resolution = {width, height};
  preset.fps = fps;
  return preset;
}

struct TranscodeRun {
  std::vector<double> progress;
  ExportResult result;
};

TranscodeRun transcode(const ExportRequest& request, std::stop_source* stop = nullptr, double stopAt = 2) {
  TranscodeRun run;
  FFmpegMP4Exporter exporter;
  const std::stop_token token = stop != nullptr ? stop->get_token() : std::stop_token{};
  run.result = exporter.export_(
      request,
      [&](double fraction) {
        run.progress.push_back(fraction);
        if (stop != nullptr && fraction >= stopAt) stop->request_stop();
      },
      token);
  return run;
}

// The packets of a file as stored, in file order.
struct StoredPacket {
  bool video = false;
  bool key = false;
  std::int64_t position = 0;
};

std::vector<StoredPacket> storedPackets(const std::filesystem::path& file) {
  std::vector<StoredPacket> packets;
  media::InputFormatContextPtr input = media::openMediaInput(file);
  media::PacketPtr packet(av_packet_alloc());
  while (av_read_frame(input.get(), packet.get()) >= 0) {
    const AVStream* stream = input->streams[packet->stream_index];
    packets.push_back({stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO, (packet->flags & AV_PKT_FLAG_KEY) != 0,
                       packet->pos});
    av_packet_unref(packet.get());
  }
  return packets;
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The default preset over a ten-second composition: what the ffprobe check asks.
TEST(FFmpegMP4ExporterTest, DefaultPresetWritesTaggedHighProfileH264WithAacInterleaved) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 160, .height = 90, .framesPerSecond = 10, .durationSeconds = 10});
  auto composition = std::make_shared<FakeExportVideoComposition>(1920, 1080, 60, 600);
  ExportRequest request{folder / "source.mp4", nullptr, folder / "out.mp4", defaultPreset(), composition, nullptr};

  const TranscodeRun run = transcode(request);

  EXPECT_EQ(run.result.outputPath, folder / "out.mp4");
  EXPECT_NEAR(run.result.durationSeconds, 10, 1.0 / 60);
  const nlohmann::json probe = testing::probeMedia(folder / "out.mp4");
  const nlohmann::json* video = testing::firstStream(probe, "video");
  const nlohmann::json* audio = testing::firstStream(probe, "audio");
  ASSERT_TRUE(video != nullptr && audio != nullptr);
  EXPECT_EQ((*video)["codec_name"], "h264");
  EXPECT_EQ((*video)["profile"], "High");
  EXPECT_EQ((*video)["width"], 1920);
  EXPECT_EQ((*video)["height"], 1080);
  EXPECT_EQ((*video)["r_frame_rate"], "60/1");
  EXPECT_EQ((*video)["has_b_frames"], 0);
  EXPECT_EQ((*video)["pix_fmt"], "yuv420p");
  EXPECT_EQ((*video)["color_range"], "tv");
  for (const char* field : {"color_primaries", "color_transfer", "color_space"}) EXPECT_EQ((*video)[field], "bt709") << field;
  EXPECT_EQ((*audio)["codec_name"], "aac");
  EXPECT_EQ((*audio)["sample_rate"], "48000");
  EXPECT_EQ((*audio)["channels"], 2);
  EXPECT_NEAR(std::stod(probe["format"]["duration"].get<std::string>()), 10, 1.0 / 60);
  // The encoder honours the preset's rate (its 20 Mbps target) on content that keeps moving.
  EXPECT_NEAR(std::stod((*video)["bit_rate"].get<std::string>()), 20'000'000, 0.25 * 20'000'000);

  std::vector<int> expected(600);
  for (int k = 0; k < 600; ++k) expected[k] = k;
  EXPECT_EQ(testing::readFrameIndices(folder / "out.mp4"), expected);

  const std::vector<StoredPacket> packets = storedPackets(folder / "out.mp4");
  int sinceKey = 0;
  int longestGap = 0;
  for (const StoredPacket& packet : packets) {
    if (!packet.video) continue;
    sinceKey = packet.key ? 0 : sinceKey + 1;
    longestGap = std::max(longestGap, sinceKey);
  }
  EXPECT_LT(longestGap, 120);
  // Sound is spread through the file, not written after all pictures.
  const auto firstAudio = std::find_if(packets.begin(), packets.end(), [](const auto& p) { return !p.video; });
  const auto lastVideo = std::find_if(packets.rbegin(), packets.rend(), [](const auto& p) { return p.video; });
  ASSERT_TRUE(firstAudio != packets.end() && lastVideo != packets.rend());
  EXPECT_LT(firstAudio->position, lastVideo->position / 4);

  // Once per picture sent and once per packet written.
  ASSERT_EQ(run.progress.size(), 1202u);
  EXPECT_EQ(run.progress.front(), 0.02);
  EXPECT_EQ(run.progress.back(), 1.0);
  // The first picture's time is 0, below the opening report: the caller keeps the running maximum.
  EXPECT_TRUE(std::is_sorted(run.progress.begin() + 1, run.progress.end()));
  EXPECT_EQ(run.progress[1], 0.0);
  EXPECT_EQ(run.progress[1200], 0.99);
  EXPECT_EQ(composition->passesStarted(), 1);
}

// Hands out the pictures of another composition, counting those handed out so far.
class CountingComposition final : public ExportVideoComposition {
 public:
  explicit CountingComposition(std::shared_ptr<const ExportVideoComposition> inner) : inner_(std::move(inner)) {}

  int renderWidth() const noexcept override { return inner_->renderWidth(); }
  int renderHeight() const noexcept override { return inner_->renderHeight(); }
  int framesPerSecond() const noexcept override { return inner_->framesPerSecond(); }
  std::int64_t frameCount() const noexcept override { return inner_->frameCount(); }
  std::unique_ptr<ExportVideoFrameStream> start(const ExportFramePassOptions& options) const override {
    return std::make_unique<Stream>(inner_->start(options), handedOut_);
  }

  std::int64_t handedOut() const noexcept { return handedOut_->load(); }

 private:
  class Stream final : public ExportVideoFrameStream {
   public:
    Stream(std::unique_ptr<ExportVideoFrameStream> inner, std::shared_ptr<std::atomic<std::int64_t>> count)
        : inner_(std::move(inner)), count_(std::move(count)) {}
    media::FramePtr next() override {
      media::FramePtr frame = inner_->next();
      if (frame) ++*count_;
      return frame;
    }
    void cancel() noexcept override { inner_->cancel(); }

   private:
    std::unique_ptr<ExportVideoFrameStream> inner_;
    std::shared_ptr<std::atomic<std::int64_t>> count_;
  };

  std::shared_ptr<const ExportVideoComposition> inner_;
  std::shared_ptr<std::atomic<std::int64_t>> handedOut_ = std::make_shared<std::atomic<std::int64_t>>(0);
};

// The encoder holds dozens of pictures before its first packet: progress must not wait for it.
TEST(FFmpegMP4ExporterTest, ProgressKeepsUpWithThePicturesHandedToTheEncoder) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 160, .height = 90, .framesPerSecond = 10, .durationSeconds = 2});
  constexpr std::int64_t kFrames = 120;
  auto composition = std::make_shared<CountingComposition>(
      std::make_shared<FakeExportVideoComposition>(640, 360, 60, kFrames));
  ExportRequest request{folder / "source.mp4", nullptr, folder / "out.mp4", defaultPreset(), composition, nullptr};

  double lowestLead = 1;  // the least of fraction − (pictures handed out − 1) / (2 × frames)
  FFmpegMP4Exporter().export_(
      request,
      [&](double fraction) {
        if (fraction >= 0.99 || composition->handedOut() == 0) return;
        const double behind = static_cast<double>(composition->handedOut() - 1) / (2 * kFrames);
        lowestLead = std::min(lowestLead, fraction - behind);
      },
      {});
  EXPECT_GE(lowestLead, -1e-9);
}

TEST(FFmpegMP4ExporterTest, SourceOfThePresetsSizeIsPassedThroughFrameForFrame) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 320, .height = 180, .framesPerSecond = 30, .durationSeconds = 1});
  ExportRequest request{folder / "source.mp4", nullptr, folder / "out.mp4", smallPreset(320, 180, 30), nullptr, nullptr};

  const TranscodeRun run = transcode(request);

  // The sound may outlast the last picture by a fraction of a frame; the grid then shows the
  // last picture once more.
  const std::vector<int> indices = testing::readFrameIndices(folder / "out.mp4");
  ASSERT_GE(indices.size(), 30u);
  ASSERT_LE(indices.size(), 31u);
  for (std::size_t k = 0; k < indices.size(); ++k) EXPECT_EQ(indices[k], std::min<int>(static_cast<int>(k), 29)) << k;
  EXPECT_NEAR(run.result.durationSeconds, 1, 1.5 / 30);
  const nlohmann::json probe = testing::probeMedia(folder / "out.mp4");
  EXPECT_EQ((*testing::firstStream(probe, "video"))["r_frame_rate"], "30/1");
  EXPECT_TRUE(testing::firstStream(probe, "audio") != nullptr);
}

// A portrait preset over a landscape source: the own pass crops the centre and fills the frame;
// the index drawn at the source's top-left corner is cropped away.
TEST(FFmpegMP4ExporterTest, SourceOfAnotherShapeIsCentreCroppedToThePresetsSize) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 320, .height = 180, .framesPerSecond = 30, .durationSeconds = 0.5,
                                        .withAudio = false});
  ExportRequest request{folder / "source.mp4", nullptr, folder / "out.mov", smallPreset(90, 160, 30), nullptr, nullptr};
  request.preset.container = ExportContainer::mov;

  transcode(request);

  const nlohmann::json probe = testing::probeMedia(folder / "out.mov", true);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_TRUE(video != nullptr);
  EXPECT_EQ((*video)["width"], 90);
  EXPECT_EQ((*video)["height"], 160);
  EXPECT_EQ((*video)["nb_read_frames"], "15");
  EXPECT_TRUE(testing::firstStream(probe, "audio") == nullptr) << "a source without sound gives video only";
  EXPECT_NE(probe["format"]["format_name"].get<std::string>().find("mov"), std::string::npos);
  EXPECT_EQ(probe["format"]["tags"]["major_brand"], "qt  ");
}

TEST(FFmpegMP4ExporterTest, HevcIsTaggedHvc1AndFastPreviewPutsTheIndexFirst) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 160, .height = 90, .durationSeconds = 1, .withAudio = false});
  ExportRequest request{folder / "source.mp4", nullptr, folder / "fast.mp4", smallPreset(320, 180, 30),
                        std::make_shared<FakeExportVideoComposition>(320, 180, 30, 30), nullptr};
  request.preset.codec = ExportCodec::hevc;
  request.preset.profile = ExportVideoProfile::hevcMain;
  transcode(request);
  request.destinationPath = folder / "quality.mp4";
  request.preset.mode = ExportSpeedQualityMode::highQuality;
  transcode(request);

  const nlohmann::json probe = testing::probeMedia(folder / "fast.mp4");
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_TRUE(video != nullptr);
  EXPECT_EQ((*video)["codec_name"], "hevc");
  EXPECT_EQ((*video)["codec_tag_string"], "hvc1");
  EXPECT_EQ((*video)["profile"], "Main");
  EXPECT_EQ((*video)["has_b_frames"], 0);
  for (const char* field : {"color_primaries", "color_transfer", "color_space"}) EXPECT_EQ((*video)[field], "bt709") << field;
  const std::string fast = fileBytes(folder / "fast.mp4");
  const std::string quality = fileBytes(folder / "quality.mp4");
  EXPECT_LT(fast.find("moov"), fast.find("mdat"));
  EXPECT_GT(quality.find("moov"), quality.find("mdat"));
}

TEST(FFmpegMP4ExporterTest, ZeroLengthSourceReportsOnlyOpeningAndEnd) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 160, .height = 90, .durationSeconds = 1});
  auto asset = std::make_shared<ExportSourceAsset>();
  asset->composition.source = media::probeMediaSource(folder / "source.mp4");  // no segments: nothing shown
  ExportRequest request{{}, asset, folder / "out.mp4", smallPreset(160, 90, 30), nullptr, nullptr};

  const TranscodeRun run = transcode(request);

  EXPECT_EQ(run.progress, (std::vector<double>{0.02, 1.0}));
  EXPECT_EQ(run.result.durationSeconds, 0);
}

TEST(FFmpegMP4ExporterTest, ASourceWithoutVideoOrThatCannotBeReadFailsAfterTheStartIsReported) {
  TemporaryFolder folder;
  writeTestClip(folder / "sound.m4a", {.durationSeconds = 1, .withVideo = false});
  { std::ofstream(folder / "garbage.mp4") << "no movie at all"; }
  struct Case {
    const char* source;
    const char* error;  // the error's text; null: an FFmpeg error of reading
  };
  for (const Case& c : {Case{"sound.m4a", "MP4 export failed."}, Case{"garbage.mp4", nullptr},
                        Case{"absent.mp4", nullptr}}) {
    SCOPED_TRACE(c.source);
    ExportRequest request{folder / c.source, nullptr, folder / "out.mp4", smallPreset(160, 90, 30), nullptr, nullptr};
    std::vector<double> progress;
    ::testing::internal::CaptureStderr();
    const auto logged = [&] {
      return ::testing::internal::GetCapturedStderr().find(
                 "[ZividadazKit.FFmpegMP4Exporter] shouldApplyVideoComposition.loadVideoTracks assetPath=" +
                 (folder / c.source).string() + " error=") != std::string::npos;
    };
    try {
      FFmpegMP4Exporter().export_(request, [&](double f) { progress.push_back(f); }, {});
      ADD_FAILURE() << "exported";
    } catch (const ExportError& error) {
      EXPECT_STREQ(error.what(), c.error);
    } catch (const media::FfmpegError& error) {
      EXPECT_EQ(c.error, nullptr) << error.what();
    }
    // A source that cannot be read is logged under the step that loads its video tracks; one
    // read without pictures is no failure of that step.
    EXPECT_EQ(logged(), c.error == nullptr);
    EXPECT_EQ(progress, std::vector<double>{0.02});
    EXPECT_FALSE(std::filesystem::exists(folder / "out.mp4"));
  }
}

TEST(FFmpegMP4ExporterTest, CancelStopsWithItsErrorRemovesTheFileAndCallsNothingAfter) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 160, .height = 90, .durationSeconds = 2});
  ExportRequest request{folder / "source.mp4", nullptr, folder / "out.mp4", smallPreset(160, 90, 30), nullptr, nullptr};
  std::stop_source stop;
  std::vector<double> progress;
  try {
    FFmpegMP4Exporter().export_(
        request,
        [&](double f) {
          progress.push_back(f);
          if (f >= 0.3) stop.request_stop();
        },
        stop.get_token());
    FAIL() << "exported";
  } catch (const ExportError& error) {
    EXPECT_EQ(std::string(error.what()), "MP4 export cancelled.");
  }
  ASSERT_FALSE(progress.empty());
  EXPECT_LT(progress.back(), 0.5);
  EXPECT_FALSE(std::filesystem::exists(folder / "out.mp4"));

  // Already cancelled: nothing is written at all.
  EXPECT_THROW(FFmpegMP4Exporter().export_(request, {}, stop.get_token()), ExportError);
  EXPECT_FALSE(std::filesystem::exists(folder / "out.mp4"));
}

// From the stop on, the file does not grow (no more packets, no encoder flush, no trailer and no
// faststart rewrite), no picture is pulled and no progress is reported. A hard link taken at the
// stop keeps the written file for the check after the exporter removed its name.
TEST(FFmpegMP4ExporterTest, CancelWritesNothingMoreAndPullsNoMorePictures) {
  for (const bool withAudio : {true, false}) {
    SCOPED_TRACE(withAudio ? "with sound" : "pictures only");
    TemporaryFolder folder;
    writeTestClip(folder / "source.mp4", {.width = 160, .height = 90, .durationSeconds = 4, .withAudio = withAudio});
    auto composition =
        std::make_shared<CountingComposition>(std::make_shared<FakeExportVideoComposition>(160, 90, 30, 120));
    ExportRequest request{folder / "source.mp4", nullptr, folder / "out.mp4", smallPreset(160, 90, 30), composition,
                          nullptr};
    ASSERT_EQ(request.preset.mode, ExportSpeedQualityMode::fastPreview) << "the preset that asks for faststart";
    std::stop_source stop;
    std::uintmax_t sizeAtStop = 0;
    std::int64_t picturesAtStop = 0;
    int reportsAfterStop = 0;
    EXPECT_THROW(FFmpegMP4Exporter().export_(
                     request,
                     [&](double fraction) {
                       const std::int64_t handedOut = composition->handedOut();
                       if (stop.stop_requested()) {
                         ++reportsAfterStop;
                         return;
                       }
                       // The stop comes with the report of a picture just handed to the encoder,
                       // while packets of earlier pictures wait to be written.
                       if (handedOut != picturesAtStop && fraction >= 0.4) {
                         std::filesystem::create_hard_link(folder / "out.mp4", folder / "at-stop.mp4");
                         sizeAtStop = std::filesystem::file_size(folder / "at-stop.mp4");
                         stop.request_stop();
                       }
                       picturesAtStop = handedOut;
                     },
                     stop.get_token()),
                 ExportError);

    ASSERT_TRUE(stop.stop_requested());
    EXPECT_GT(sizeAtStop, 0u) << "packets were written before the stop";
    EXPECT_EQ(std::filesystem::file_size(folder / "at-stop.mp4"), sizeAtStop);
    EXPECT_EQ(composition->handedOut(), picturesAtStop);
    EXPECT_EQ(reportsAfterStop, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.mp4"));
  }
}

TEST(FFmpegMP4ExporterTest, FailingPictureRemovesTheFileAndKeepsItsError) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 160, .height = 90, .durationSeconds = 1});
  auto composition = std::make_shared<FakeExportVideoComposition>(160, 90, 30, 30);
  composition->failAtFrame(12);
  ExportRequest request{folder / "source.mp4", nullptr, folder / "out.mp4", smallPreset(160, 90, 30), composition, nullptr};

  EXPECT_THROW(FFmpegMP4Exporter().export_(request), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(folder / "out.mp4"));
}

TEST(FFmpegMP4ExporterTest, ExistingDestinationIsReplacedUnlessItCannotBeRemoved) {
  TemporaryFolder folder;
  writeTestClip(folder / "source.mp4", {.width = 160, .height = 90, .durationSeconds = 0.5, .withAudio = false});
  { std::ofstream(folder / "out.mp4") << "old"; }
  ExportRequest request{folder / "source.mp4", nullptr, folder / "out.mp4", smallPreset(160, 90, 30), nullptr, nullptr};
  transcode(request);
  EXPECT_TRUE(testing::firstStream(testing::probeMedia(folder / "out.mp4"), "video") != nullptr);

  // A folder with something in it stands where the movie should go.
  std::filesystem::create_directories(folder / "taken.mp4");
  { std::ofstream(folder / "taken.mp4" / "keep") << "x"; }
  request.destinationPath = folder / "taken.mp4";
  std::vector<double> progress;
  EXPECT_THROW(FFmpegMP4Exporter().export_(request, [&](double f) { progress.push_back(f); }, {}),
               std::filesystem::filesystem_error);
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(std::filesystem::exists(folder / "taken.mp4" / "keep"));
}

}  // namespace f_fmpeg_mp4_exporter_test
}  // namespace zividadaz
