// The one-click export: preset check, the direct and prepared-file roads, the single baked
// fallback, progress that never goes down, and what is left on disk afterwards.
#include "engine/export/OneClickExporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/export/MockEffectBakingRenderer.h"
#include "engine/export/MockMP4Exporter.h"
#include "engine/export/OneClickExportError.h"
#include "engine/render/composition/ExportError.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/storage/Files.h"
#include "tests/fakes/FakeCapabilityService.h"
#include "tests/fakes/FakeExportVideoComposition.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TextLines.h"

namespace zividadaz {
namespace one_click_exporter_test {

using Stage = ExportProgressStage;
using testing::TemporaryFolder;

// A renderer scripted by the test: its preparation and its bake, each counted.
class ScriptedRenderer final : public EffectBakingRenderer {
 public:
  std::function<PreparedEffectExport()> prepare;
  std::function<EffectBakeResult()> bakeScript;
  std::atomic<int> prepareCalls = 0;
  std::atomic<int> bakeCalls = 0;
  std::optional<ExportPreset> preparedPreset;

  PreparedEffectExport prepareExport(const EditorSession&, const ExportPreset& preset, std::stop_token) override {
    ++prepareCalls;
    preparedPreset = preset;
    return prepare();
  }
  EffectBakeResult bake(const EditorSession&, const ExportPreset&, std::stop_token) override {
    ++bakeCalls;
    return bakeScript();
  }
};

// A transcoder whose every attempt runs the script with its 1-based number; it writes nothing
// itself unless the script does.
class ScriptedExporter final : public MP4Exporting {
 public:
  using Script = std::function<ExportResult(int attempt, const ExportRequest&, const TranscodeProgressHandler&)>;
  explicit ScriptedExporter(Script script) : script_(std::move(script)) {}

  ExportResult export_(const ExportRequest& request, const TranscodeProgressHandler& onProgress,
                       std::stop_token) override {
    return script_(++attempts, request, onProgress);
  }

  std::atomic<int> attempts = 0;

 private:
  Script script_;
};

struct Recorder {
  std::mutex mutex;
  std::vector<ExportProgressUpdate> updates;

  ExportProgressHandler handler() {
    return [this](const ExportProgressUpdate& update) {
      const std::lock_guard lock(mutex);
      updates.push_back(update);
    };
  }
  std::vector<double> fractions() const {
    std::vector<double> values;
    for (const auto& update : updates) values.push_back(update.fractionCompleted);
    return values;
  }
};

ExportProgressUpdate update(Stage stage, double fraction, std::string message) {
  return ExportProgressUpdate::make(stage, fraction, std::move(message));
}

void expectUpdates(const std::vector<ExportProgressUpdate>& actual, const std::vector<ExportProgressUpdate>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("update " + std::to_string(i) + ": " + expected[i].message);
    EXPECT_EQ(actual[i].stage, expected[i].stage);
    EXPECT_NEAR(actual[i].fractionCompleted, expected[i].fractionCompleted, 1e-9);
    EXPECT_EQ(actual[i].message, expected[i].message);
  }
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

ExportPreset smallPreset() {
  ExportPreset preset = ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::fastPreview);
  preset.resolution = {320, 180};
  preset.fps = 30;
  return preset;
}

// The mock's placeholder is accepted as it stands.
void acceptPlaceholder(const ExportResult& result) {
  if (bytesOf(result.outputPath) != "mock-mp4") throw ExportError(ExportErrorCase::corruptedDuration);
}

struct Fixture {
  TemporaryFolder folder;
  std::filesystem::path destination = folder / "exports" / "export.mp4";
  std::shared_ptr<ScriptedRenderer> renderer = std::make_shared<ScriptedRenderer>();
  std::shared_ptr<testing::FakeCapabilityService> capabilities = std::make_shared<testing::FakeCapabilityService>();
  EditorSession session{ProjectPackage(folder / "project", ProjectManifest{}), EventTimeline{},
                        EditsDocument{}, InspectorState{"Zoom"}, PreviewPerformanceProfile{}};
  Recorder recorder;

  Fixture() {
    std::filesystem::create_directories(folder / "exports");
    std::filesystem::create_directories(folder / "tmp");
    renderer->prepare = [] { return direct(); };
    renderer->bakeScript = [this] { return bakedFile(true); };
  }

  // A prepared export that is a direct composition.
  static PreparedEffectExport direct() {
    PreparedEffectExport prepared;
    prepared.sourceURL = "/recordings/screen.mov";
    prepared.videoComposition = std::make_shared<testing::FakeExportVideoComposition>(64, 36, 30, 3);
    return prepared;
  }

  EffectBakeResult bakedFile(bool temporary) {
    const std::filesystem::path file = folder / "tmp" / ("baked-" + std::to_string(renderer->bakeCalls) + ".mov");
    writeBytes(file, "baked");
    return {file, temporary};
  }

  // Updates are repeated only after a quiet time no scripted step comes near, unless asked.
  OneClickExporter exporter(std::shared_ptr<MP4Exporting> transcoder, int maxRetries = 2,
                            std::chrono::steady_clock::duration quietBeforeRepeat = std::chrono::hours(1)) {
    auto guard = std::make_shared<ExportReliabilityGuard>(std::move(transcoder), maxRetries, acceptPlaceholder);
    return OneClickExporter(guard, renderer, capabilities, ExportPresetValidator{}, quietBeforeRepeat);
  }

  // File names in the destination's folder and the temporary folder.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const char* sub : {"exports", "tmp"}) {
      for (const auto& entry : std::filesystem::directory_iterator(folder / sub)) {
        names.insert(std::string(sub) + "/" + entry.path().filename().string());
      }
    }
    return names;
  }
};

TEST(OneClickExporterTest, ABlockedPresetEndsBeforeAnythingIsReportedOrRendered) {
  Fixture fixture;
  fixture.capabilities->exportSnapshot.gate.supports4K = false;
  ExportPreset preset = ExportPreset::optional4K(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::highQuality);
  preset.compatibility.allowResolutionFallback = false;
  const std::string reason =
      *ExportPresetValidator{}.validate(preset, fixture.capabilities->exportSnapshot).blockedReason;
  auto transcoder = std::make_shared<MockMP4Exporter>(0);
  OneClickExporter exporter = fixture.exporter(transcoder);
  try {
    exporter.export_(fixture.session, fixture.destination, preset, fixture.recorder.handler());
    FAIL() << "a blocked preset was exported";
  } catch (const OneClickExportError& error) {
    EXPECT_EQ(error, OneClickExportError::unsupportedPreset(reason));
    EXPECT_EQ(std::string(error.what()), "4K export is not supported on this machine.");
  }
  EXPECT_EQ(fixture.capabilities->exportQuestions, 1);
  EXPECT_TRUE(fixture.recorder.updates.empty());
  EXPECT_EQ(fixture.renderer->prepareCalls, 0);
  EXPECT_TRUE(fixture.files().empty());
}

TEST(OneClickExporterTest, TheDirectPathReportsItsWindowAndPutsTheFileInPlace) {
  Fixture fixture;
  writeBytes(fixture.destination, "an older export");
  OneClickExporter exporter = fixture.exporter(std::make_shared<MockMP4Exporter>(0));
  std::vector<bool> fileInPlaceAt;
  const ExportResult result =
      exporter.export_(fixture.session, fixture.destination, smallPreset(), [&](const ExportProgressUpdate& u) {
        fixture.recorder.handler()(u);
        fileInPlaceAt.push_back(bytesOf(fixture.destination) == "mock-mp4");
      });

  EXPECT_EQ(result.outputPath, fixture.destination);
  EXPECT_EQ(result.durationSeconds, 2.0);
  EXPECT_EQ(bytesOf(fixture.destination), "mock-mp4");
  EXPECT_EQ(fixture.files(), std::set<std::string>{"exports/export.mp4"});
  const double third = 1.0 / 3;
  expectUpdates(fixture.recorder.updates,
                {update(Stage::preparing, 0.02, "Preparing export pipeline."),
                 update(Stage::preparing, 0.08, "Preparing effects for export."),
                 update(Stage::preparing, 0.18, "Direct effect composition ready."),
                 update(Stage::transcoding, 0.22, "Starting direct MP4 export."),
                 update(Stage::transcoding, 0.22, "Starting export attempt 1 of 3."),
                 update(Stage::transcoding, 0.22 + 0.76 * 0.15 * third, "Transcoding export attempt 1 of 3."),
                 update(Stage::transcoding, 0.22 + 0.76 * third, "Transcoding export attempt 1 of 3."),
                 // Asked for at 0.22 + 0.76 × 0.98 / 3, delivered at the maximum so far.
                 update(Stage::validating, 0.22 + 0.76 * third, "Validating exported media."),
                 update(Stage::completed, 0.98, "Export validation passed."),
                 update(Stage::completed, 1.0, "Export completed.")});
  // The older file stays until the new one has passed its checks; "Export completed." comes
  // once the new one is in place.
  ASSERT_EQ(fileInPlaceAt.size(), 10u);
  EXPECT_FALSE(fileInPlaceAt[8]);
  EXPECT_TRUE(fileInPlaceAt[9]);
  EXPECT_EQ(fixture.renderer->bakeCalls, 0);
}

TEST(OneClickExporterTest, WarningsBecomeOneUpdateAndTheRendererGetsTheResolvedPreset) {
  struct Case {
    const char* name;
    double fps;
    ExportContainer container;
    std::vector<std::string> expectedMessages;
  };
  const Case cases[] = {
      {"no warnings", 30, ExportContainer::mp4, {"Preparing export pipeline.", "Preparing effects for export."}},
      {"two warnings",
       200,
       ExportContainer::mov,
       {"Preparing export pipeline.", "FPS clamped to 120. Container adjusted to MP4 for the current exporter.",
        "Preparing effects for export."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    ExportPreset preset = smallPreset();
    preset.fps = c.fps;
    preset.container = c.container;
    OneClickExporter exporter = fixture.exporter(std::make_shared<MockMP4Exporter>(0));
    exporter.export_(fixture.session, fixture.destination, preset, fixture.recorder.handler());

    std::vector<std::string> preparing;
    std::vector<double> fractions;
    for (const auto& u : fixture.recorder.updates) {
      if (u.stage != Stage::preparing || u.message == "Direct effect composition ready.") continue;
      preparing.push_back(u.message);
      fractions.push_back(u.fractionCompleted);
    }
    EXPECT_EQ(preparing, c.expectedMessages);
    if (c.expectedMessages.size() == 3) {
      EXPECT_EQ(fractions[1], 0.05);
    }
    ASSERT_TRUE(fixture.renderer->preparedPreset);
    EXPECT_EQ(fixture.renderer->preparedPreset->container, ExportContainer::mp4);
    EXPECT_EQ(fixture.renderer->preparedPreset->fps, std::min(c.fps, 120.0));
  }
}

TEST(OneClickExporterTest, WithoutACallbackTheSameRoadRuns) {
  Fixture fixture;
  auto transcoder = std::make_shared<MockMP4Exporter>(3);
  OneClickExporter exporter = fixture.exporter(transcoder);
  ::testing::internal::CaptureStderr();
  const ExportResult result = exporter.export_(fixture.session, fixture.destination, smallPreset());
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result.outputPath, fixture.destination);
  EXPECT_EQ(fixture.renderer->bakeCalls, 1);
  EXPECT_EQ(fixture.files(), std::set<std::string>{"exports/export.mp4"});
}

TEST(OneClickExporterTest, AFailedDirectTranscodeFallsBackOnceToATemporaryBake) {
  Fixture fixture;
  // Three direct attempts fail; the fallback's first attempt succeeds.
  OneClickExporter exporter = fixture.exporter(std::make_shared<MockMP4Exporter>(3));
  std::set<std::string> filesAtTheEnd;
  ::testing::internal::CaptureStderr();
  const ExportResult result =
      exporter.export_(fixture.session, fixture.destination, smallPreset(), [&](const ExportProgressUpdate& u) {
        fixture.recorder.handler()(u);
        if (u.fractionCompleted == 1.0) filesAtTheEnd = fixture.files();
      });
  const auto logged = testing::terminatedLines(::testing::internal::GetCapturedStderr());

  EXPECT_EQ(result.outputPath, fixture.destination);
  EXPECT_EQ(fixture.renderer->bakeCalls, 1);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(logged[0].starts_with("[ZividadazKit.OneClickExporter] export.directCompositionFallback error=MP4 export failed. "))
      << logged[0];
  EXPECT_NE(logged[0].find(" sourcePath=/recordings/screen.mov "), std::string::npos) << logged[0];
  // The baked file lives until the last update, then goes.
  EXPECT_EQ(filesAtTheEnd, (std::set<std::string>{"exports/export.mp4", "tmp/baked-1.mov"}));
  EXPECT_EQ(fixture.files(), std::set<std::string>{"exports/export.mp4"});

  const double ceiling = 0.22 + 0.76 * 0.99;
  std::vector<ExportProgressUpdate> fallback;
  bool seen = false;
  for (const auto& u : fixture.recorder.updates) {
    seen = seen || u.message.starts_with("Direct export path failed.");
    if (seen && fallback.size() < 5) fallback.push_back(u);
  }
  expectUpdates(fallback,
                {update(Stage::retrying, ceiling, "Direct export path failed. Retrying with loss-resistant intermediate."),
                 update(Stage::baking, ceiling, "Baking camera, framing, cursor, and motion blur effects."),
                 update(Stage::baking, ceiling, "Effects baked successfully."),
                 update(Stage::transcoding, ceiling, "Starting MP4 transcoding."),
                 update(Stage::transcoding, ceiling, "Starting export attempt 1 of 3.")});
  const std::vector<double> fractions = fixture.recorder.fractions();
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
  EXPECT_EQ(fixture.recorder.updates.back(), update(Stage::completed, 1.0, "Export completed."));
}

TEST(OneClickExporterTest, ACancelledDirectTranscodeNeitherFallsBackNorLeavesFiles) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    bool exportErrorExpected;
  };
  const Case cases[] = {
      {"export error cancelled", [] { throw ExportError(ExportErrorCase::cancelled); }, true},
      {"cancellation error", [] { throw CancellationError(); }, false},
      // The transcode broke off with an error of its own while the caller was stopping it.
      {"any error after a stop", [] { throw ExportError(ExportErrorCase::exportFailed); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    writeBytes(fixture.destination, "an older export");
    std::stop_source stop;
    auto transcoder = std::make_shared<ScriptedExporter>(
        [&](int, const ExportRequest& request, const TranscodeProgressHandler&) -> ExportResult {
          writeBytes(request.destinationPath, "half a movie");
          stop.request_stop();
          c.fail();
          return {};
        });
    OneClickExporter exporter = fixture.exporter(transcoder);
    ::testing::internal::CaptureStderr();
    try {
      exporter.export_(fixture.session, fixture.destination, smallPreset(), fixture.recorder.handler(),
                       stop.get_token());
      ADD_FAILURE() << "a cancelled export finished";
    } catch (const ExportError& error) {
      EXPECT_TRUE(c.exportErrorExpected);
      EXPECT_EQ(error.errorCase(), ExportErrorCase::cancelled);
    } catch (const CancellationError&) {
      EXPECT_FALSE(c.exportErrorExpected);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(transcoder->attempts, 1);
    EXPECT_EQ(fixture.renderer->bakeCalls, 0);
    for (const auto& u : fixture.recorder.updates) EXPECT_NE(u.stage, Stage::baking);
    EXPECT_EQ(bytesOf(fixture.destination), "an older export");
    EXPECT_EQ(fixture.files(), std::set<std::string>{"exports/export.mp4"});
  }
}

TEST(OneClickExporterTest, AFailedExportLeavesNoFileAndTheOlderDestinationIntact) {
  struct Case {
    const char* name;
    bool directComposition;
    bool bakeFails;
  };
  for (const Case& c : {Case{"prepared file", false, false}, Case{"fallback transcode", true, false},
                        Case{"fallback bake", true, true}}) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    writeBytes(fixture.destination, "an older export");
    if (!c.directComposition) {
      fixture.renderer->prepare = [&] {
        PreparedEffectExport prepared;
        prepared.sourceURL = prepared.temporaryMediaURL.emplace(fixture.bakedFile(true).mediaURL);
        return prepared;
      };
    }
    if (c.bakeFails) fixture.renderer->bakeScript = [] () -> EffectBakeResult { throw ExportError(ExportErrorCase::unableToCreateSession); };
    // Every attempt writes half a movie and fails its check.
    auto transcoder = std::make_shared<ScriptedExporter>(
        [](int, const ExportRequest& request, const TranscodeProgressHandler&) -> ExportResult {
          writeBytes(request.destinationPath, "half a movie");
          return {request.destinationPath, 1};
        });
    OneClickExporter exporter = fixture.exporter(transcoder);
    ::testing::internal::CaptureStderr();
    try {
      exporter.export_(fixture.session, fixture.destination, smallPreset(), fixture.recorder.handler());
      ADD_FAILURE() << "a failing export finished";
    } catch (const ExportError& error) {
      EXPECT_EQ(error.errorCase(),
                c.bakeFails ? ExportErrorCase::unableToCreateSession : ExportErrorCase::corruptedDuration);
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(fixture.renderer->bakeCalls, c.directComposition ? 1 : 0);
    EXPECT_EQ(transcoder->attempts, c.bakeFails ? 3 : c.directComposition ? 6 : 3);
    EXPECT_EQ(bytesOf(fixture.destination), "an older export");
    EXPECT_EQ(fixture.files(), std::set<std::string>{"exports/export.mp4"});
    EXPECT_NE(fixture.recorder.updates.back().stage, Stage::completed);
  }
}

TEST(OneClickExporterTest, ThePreparedFilePathHasItsOwnWindow) {
  for (const bool temporary : {false, true}) {
    SCOPED_TRACE(temporary ? "temporary file" : "source file");
    Fixture fixture;
    fixture.renderer->prepare = [&] {
      PreparedEffectExport prepared;
      prepared.sourceURL = fixture.bakedFile(temporary).mediaURL;
      if (temporary) prepared.temporaryMediaURL = prepared.sourceURL;
      return prepared;
    };
    OneClickExporter exporter = fixture.exporter(std::make_shared<MockMP4Exporter>(0), 0);
    bool bakedFileAtTheEnd = false;
    exporter.export_(fixture.session, fixture.destination, smallPreset(), [&](const ExportProgressUpdate& u) {
      fixture.recorder.handler()(u);
      bakedFileAtTheEnd = std::filesystem::exists(fixture.folder / "tmp" / "baked-0.mov");
    });
    const auto& updates = fixture.recorder.updates;
    ASSERT_EQ(updates.size(), 10u);
    EXPECT_EQ(updates[2], temporary ? update(Stage::baking, 0.42, "Effects baked successfully.")
                                    : update(Stage::preparing, 0.12, "Source media is ready for export."));
    EXPECT_EQ(updates[3], update(Stage::transcoding, 0.45, "Starting MP4 transcoding."));
    EXPECT_NEAR(updates[5].fractionCompleted, 0.45 + 0.53 * 0.15, 1e-9);
    EXPECT_EQ(updates[8].message, "Export validation passed.");
    EXPECT_NEAR(updates[8].fractionCompleted, 0.98, 1e-9);
    EXPECT_TRUE(bakedFileAtTheEnd);
    // Only a temporary file is the export's to remove.
    EXPECT_EQ(std::filesystem::exists(fixture.folder / "tmp" / "baked-0.mov"), !temporary);
    EXPECT_EQ(fixture.renderer->bakeCalls, 0);
  }
}

TEST(OneClickExporterTest, AFailingPreparedFileIsNeverBakedAgain) {
  Fixture fixture;
  // The mock's preparation is one bake of the recording itself, which is no temporary file.
  auto renderer = std::make_shared<MockEffectBakingRenderer>();
  auto guard = std::make_shared<ExportReliabilityGuard>(std::make_shared<MockMP4Exporter>(99), 2, acceptPlaceholder);
  OneClickExporter exporter(guard, renderer, fixture.capabilities, ExportPresetValidator{});
  ::testing::internal::CaptureStderr();
  try {
    exporter.export_(fixture.session, fixture.destination, smallPreset(), fixture.recorder.handler());
    ADD_FAILURE() << "a failing transcode finished";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.errorCase(), ExportErrorCase::exportFailed);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(renderer->snapshot(), (MockEffectBakingRenderer::Snapshot{1, "1080p"}));
  EXPECT_EQ(fixture.recorder.updates[2], update(Stage::preparing, 0.12, "Source media is ready for export."));
  EXPECT_TRUE(fixture.files().empty());
}

TEST(OneClickExporterTest, ABakeNotMarkedTemporaryIsLeftInPlace) {
  Fixture fixture;
  fixture.renderer->bakeScript = [&] { return fixture.bakedFile(false); };
  OneClickExporter exporter = fixture.exporter(std::make_shared<MockMP4Exporter>(1), 0);
  ::testing::internal::CaptureStderr();
  exporter.export_(fixture.session, fixture.destination, smallPreset());
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(fixture.files(), (std::set<std::string>{"exports/export.mp4", "tmp/baked-1.mov"}));
}

TEST(OneClickExporterTest, AVanishedTemporaryFileIsLoggedOnceAndTheExportStillSucceeds) {
  Fixture fixture;
  fixture.renderer->prepare = [&] {
    PreparedEffectExport prepared;
    prepared.sourceURL = fixture.folder / "tmp" / "gone.mov";
    prepared.temporaryMediaURL = prepared.sourceURL;
    return prepared;
  };
  OneClickExporter exporter = fixture.exporter(std::make_shared<MockMP4Exporter>(0));
  ::testing::internal::CaptureStderr();
  const ExportResult result = exporter.export_(fixture.session, fixture.destination, smallPreset());
  const auto logged = testing::terminatedLines(::testing::internal::GetCapturedStderr());
  EXPECT_EQ(result.outputPath, fixture.destination);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(logged[0].starts_with("[ZividadazKit.OneClickExporter] export.cleanupTemporaryBake error="))
      << logged[0];
  EXPECT_NE(logged[0].find(" mediaPath=" + (fixture.folder / "tmp" / "gone.mov").string() + " "), std::string::npos)
      << logged[0];
}

TEST(OneClickExporterTest, AFractionThatIsNoNumberCarriesThePreviousMaximum) {
  Fixture fixture;
  auto transcoder = std::make_shared<ScriptedExporter>(
      [](int, const ExportRequest& request, const TranscodeProgressHandler& onProgress) -> ExportResult {
        onProgress(0.5);
        onProgress(std::numeric_limits<double>::quiet_NaN());
        writeBytes(request.destinationPath, "mock-mp4");
        return {request.destinationPath, 1};
      });
  OneClickExporter exporter = fixture.exporter(transcoder, 0);
  exporter.export_(fixture.session, fixture.destination, smallPreset(), fixture.recorder.handler());
  const auto& updates = fixture.recorder.updates;
  ASSERT_GE(updates.size(), 7u);
  EXPECT_NEAR(updates[5].fractionCompleted, 0.22 + 0.76 * 0.5, 1e-9);
  EXPECT_EQ(updates[6].message, "Transcoding export attempt 1 of 1.");
  EXPECT_EQ(updates[6].fractionCompleted, updates[5].fractionCompleted);
}

TEST(OneClickExporterTest, AFinishedFileThatCannotTakeTheDestinationsPlaceFailsWithoutLeftovers) {
  Fixture fixture;
  std::filesystem::create_directories(fixture.destination / "inside");
  OneClickExporter exporter = fixture.exporter(std::make_shared<MockMP4Exporter>(0));
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(exporter.export_(fixture.session, fixture.destination, smallPreset(), fixture.recorder.handler()),
               FileError);
  // The composition was fine: nothing to bake again.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(fixture.renderer->bakeCalls, 0);
  EXPECT_EQ(fixture.files(), std::set<std::string>{"exports/export.mp4"});
  EXPECT_TRUE(std::filesystem::is_directory(fixture.destination / "inside"));
  EXPECT_LT(fixture.recorder.updates.back().fractionCompleted, 1.0);
}

TEST(OneClickExporterTest, ARendererThatCannotPrepareEndsTheExportAfterThePreparingUpdates) {
  Fixture fixture;
  fixture.renderer->prepare = []() -> PreparedEffectExport { throw ExportError(ExportErrorCase::exportFailed); };
  OneClickExporter exporter = fixture.exporter(std::make_shared<MockMP4Exporter>(0));
  EXPECT_THROW(exporter.export_(fixture.session, fixture.destination, smallPreset(), fixture.recorder.handler()),
               ExportError);
  EXPECT_EQ(fixture.recorder.fractions(), (std::vector<double>{0.02, 0.08}));
  EXPECT_EQ(fixture.renderer->bakeCalls, 0);
  EXPECT_TRUE(fixture.files().empty());
}

// Waits until `recorder` holds at least `count` updates equal to `repeated`; false after 10 s.
bool awaitRepeats(Recorder& recorder, const ExportProgressUpdate& repeated, int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    {
      const std::lock_guard lock(recorder.mutex);
      if (std::count(recorder.updates.begin(), recorder.updates.end(), repeated) >= count) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(OneClickExporterTest, WhileNothingIsReportedTheBarIsKeptAliveAndEachMessageComesOnce) {
  Fixture fixture;
  const std::string preparingMessage = "Preparing effects for export.";
  const std::string retryingMessage = "Direct export path failed. Retrying with loss-resistant intermediate.";
  // A repeat carries the stage and fraction without the message, which the caller already has.
  const ExportProgressUpdate preparing = update(Stage::preparing, 0.08, "");
  const ExportProgressUpdate retrying = update(Stage::retrying, 0.22 + 0.76 * 0.99, "");
  // Each step returns only once its update has come three more times: the repeats arrive while it runs.
  fixture.renderer->prepare = [&] {
    EXPECT_TRUE(awaitRepeats(fixture.recorder, preparing, 3));
    return Fixture::direct();
  };
  fixture.renderer->bakeScript = [&] {
    EXPECT_TRUE(awaitRepeats(fixture.recorder, retrying, 3));
    return fixture.bakedFile(true);
  };
  OneClickExporter exporter =
      fixture.exporter(std::make_shared<MockMP4Exporter>(3), 2, OneClickExporter::kQuietBeforeRepeat);
  ::testing::internal::CaptureStderr();
  exporter.export_(fixture.session, fixture.destination, smallPreset(), fixture.recorder.handler());
  ::testing::internal::GetCapturedStderr();

  // Repeats come only while a step runs, right after its message: the update after each run of
  // repeats is the step's next.
  const std::vector<ExportProgressUpdate>& updates = fixture.recorder.updates;
  for (const auto& [message, repeated, next] :
       {std::tuple{preparingMessage, preparing, std::string("Direct effect composition ready.")},
        std::tuple{retryingMessage, retrying, std::string("Baking camera, framing, cursor, and motion blur effects.")}}) {
    SCOPED_TRACE(message);
    EXPECT_EQ(std::count_if(updates.begin(), updates.end(), [&](const auto& u) { return u.message == message; }), 1);
    const auto said = std::find_if(updates.begin(), updates.end(), [&](const auto& u) { return u.message == message; });
    ASSERT_NE(said, updates.end());
    const auto after = std::find_if(said + 1, updates.end(), [&](const auto& u) { return !(u == repeated); });
    EXPECT_GE(after - (said + 1), 3);
    ASSERT_NE(after, updates.end());
    EXPECT_EQ(after->message, next);
    EXPECT_EQ(std::count(after, updates.end(), repeated), 0);
  }
  const std::vector<double> fractions = fixture.recorder.fractions();
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
  EXPECT_EQ(updates.back(), update(Stage::completed, 1.0, "Export completed."));

  // Nothing comes after the call returned.
  const std::size_t delivered = updates.size();
  std::this_thread::sleep_for(2 * OneClickExporter::kQuietBeforeRepeat);
  EXPECT_EQ(fixture.recorder.updates.size(), delivered);
}

}  // namespace one_click_exporter_test
}  // namespace zividadaz
