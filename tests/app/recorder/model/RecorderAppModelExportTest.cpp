#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/export/OneClickExportError.h"
#include "engine/render/composition/ExportError.h"
#include "engine/support/storage/Files.h"
#include "tests/app/recorder/RecorderModelFixture.h"
#include "tests/app/recorder/RecordingRoadFixture.h"

namespace recorder_app_model_export_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;
using zividadaz::testing::RecorderModelFixture;
using zividadaz::testing::RecordingRoad;

// A model with the project "Demo" open, and the export run beside it that reports to its lines
// and lifecycle, as the application pairs them.
struct ExportFixture : RecorderModelFixture {
  fs::path project = writeProject("Demo");
  std::unique_ptr<RecorderAppModel> model;
  std::unique_ptr<EditorExportRun> run;

  void openModel() {
    model = makeModel();
    run = makeExportRun(*model);
    ASSERT_TRUE(runToEnd([&](RecorderAppModel::Done done) { model->openProjectSession(project, std::move(done)); }));
  }
  // Exports the open workspace, as the Editor tab's Export does.
  void startExport(EditorExportRun::Done done) { run->start(model->editorWorkspace(), std::move(done)); }
  bool exportNow() {
    return runToEnd([&](RecorderAppModel::Done done) { startExport(std::move(done)); });
  }
  const DiagnosticEntry* lastEntry(const std::string& category) const {
    static thread_local std::vector<DiagnosticEntry> entries;
    entries = diagnostics->snapshot();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (entry->category == category) return &*entry;
    }
    return nullptr;
  }
  std::vector<std::string> events() const {
    std::vector<std::string> names;
    for (const RecorderLifecycleTransition& move : model->lifecycleTransitions()) names.push_back(move.event);
    return names;
  }
};

TEST(RecorderAppModelExportTest, FinishedExportIsStampedInTheExportsFolder) {
  ExportFixture fixture;
  fixture.openModel();
  ASSERT_TRUE(fixture.exportNow());

  ASSERT_TRUE(fixture.run->lastExportURL());
  const fs::path written = *fixture.run->lastExportURL();
  EXPECT_EQ(written.parent_path(), fixture.project / "Exports");
  EXPECT_TRUE(std::regex_match(written.filename().string(), std::regex(R"(export-\d{8}-\d{6}\.mp4)")));
  EXPECT_TRUE(fs::is_regular_file(written));
  EXPECT_EQ(fixture.run->lastExportDuration(), 2.5);
  EXPECT_EQ(fixture.run->exportProgress(), 1.0);
  EXPECT_EQ(fixture.run->exportProgressMessage(), "Export completed.");
  EXPECT_EQ(fixture.model->statusMessage(), "Export complete: " + QString::fromStdString(written.filename().string()));
  EXPECT_EQ(fixture.events(),
            (std::vector<std::string>{"project_opened", "export_requested", "export_queued", "export_completed"}));
  EXPECT_EQ(fixture.model->lifecycleState(), RecorderLifecycleState::exportDone);
  EXPECT_FALSE(fixture.run->isExporting() || fixture.model->isBusy());
  const DiagnosticEntry* started = fixture.lastEntry("export.start");
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->metadata.at("project"), "Demo");
  const DiagnosticEntry* completed = fixture.lastEntry("export.complete");
  ASSERT_NE(completed, nullptr);
  EXPECT_EQ(completed->metadata.at("durationSeconds"), "2.500");
  EXPECT_EQ(completed->metadata.at("output"), written.filename().string());
}

TEST(RecorderAppModelExportTest, ExportsWithinOneSecondGetTheirOwnNames) {
  ExportFixture fixture;
  fixture.openModel();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(fixture.exportNow());
  const std::vector<fs::path> written = fixture.exporter->destinations();
  ASSERT_EQ(written.size(), 3u);
  const std::string stem = written[0].stem().string();
  EXPECT_EQ(written[1].filename(), stem + "-2.mp4");
  EXPECT_EQ(written[2].filename(), stem + "-3.mp4");
  for (const fs::path& file : written) EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

TEST(RecorderAppModelExportTest, ABeatWithoutAMessageMovesTheBarAndKeepsTheLastMessage) {
  ExportFixture fixture;
  fixture.exporter->holdUntilReleased = true;
  fixture.exporter->beatFraction = 0.75;
  fixture.openModel();
  bool ended = false;
  fixture.startExport([&] { ended = true; });
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return fixture.run->exportProgress() == 0.75; }));
  EXPECT_EQ(fixture.run->exportProgressMessage(), "Exporting");
  fixture.exporter->release();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return ended; }));
}

TEST(RecorderAppModelExportTest, SecondRequestIsRefusedAndCancelEndsTheRunningExport) {
  ExportFixture fixture;
  fixture.exporter->holdUntilReleased = true;
  fixture.openModel();
  bool ended = false;
  fixture.startExport([&] { ended = true; });
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return fixture.run->exportProgress() == 0.5; }));

  bool refusedEnded = false;
  fixture.startExport([&] { refusedEnded = true; });
  EXPECT_TRUE(refusedEnded);
  EXPECT_EQ(fixture.model->statusMessage(), "An export is already in progress.");
  EXPECT_EQ(fixture.model->lifecycleState(), RecorderLifecycleState::exporting);

  fixture.run->cancel();
  EXPECT_EQ(fixture.model->statusMessage(), "Cancelling export...");
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return ended; }));

  EXPECT_EQ(fixture.model->statusMessage(), "Export cancelled.");
  EXPECT_EQ(fixture.run->exportProgressMessage(), "Export cancelled.");
  EXPECT_EQ(fixture.run->exportProgress(), 0.5);
  EXPECT_EQ(fixture.model->lifecycleState(), RecorderLifecycleState::editorReady);
  EXPECT_FALSE(fixture.model->lifecycleError());
  EXPECT_TRUE(fixture.run->exportRecoveryMessage().isNull());
  EXPECT_FALSE(fixture.run->lastExportURL());
  EXPECT_FALSE(fixture.run->isExporting() || fixture.model->isBusy());
  ASSERT_NE(fixture.lastEntry("export.cancel.requested"), nullptr);
  const DiagnosticEntry* cancelled = fixture.lastEntry("export.cancelled");
  ASSERT_NE(cancelled, nullptr);
  EXPECT_EQ(cancelled->message, "Export cancelled by user.");
}

TEST(RecorderAppModelExportTest, CancelAsTheExportStartsIsNotLost) {
  ExportFixture fixture;
  fixture.exporter->holdUntilReleased = true;
  fixture.openModel();
  bool ended = false;
  fixture.startExport([&] { ended = true; });
  fixture.run->cancel();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return ended; }));
  EXPECT_EQ(fixture.model->statusMessage(), "Export cancelled.");
}

TEST(RecorderAppModelExportTest, FailuresAreExplainedByKind) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    std::string status;
    RecorderLifecycleErrorID id;
    AppErrorCode code;
    bool recovery;
  };
  const std::vector<Case> cases{
      {"full disk", std::make_exception_ptr(FileError("Unable to write x: No space left on device", ENOSPC)),
       "Export failed: insufficient disk space.", RecorderLifecycleErrorID::errDiskSpaceLow, AppErrorCode::unknown, true},
      {"full quota", std::make_exception_ptr(FileError("Unable to write x: Disk quota exceeded", EDQUOT)),
       "Export failed: insufficient disk space.", RecorderLifecycleErrorID::errDiskSpaceLow, AppErrorCode::unknown, true},
      // The folder the export writes to is named ("{exports}" stands for it).
      {"other file error", std::make_exception_ptr(FileError("Unable to write x: Permission denied", EACCES)),
       "Export failed: {exports} cannot be written: Permission denied.", RecorderLifecycleErrorID::errExportWriteFailed,
       AppErrorCode::unknown, true},
      {"transcode failed", std::make_exception_ptr(ExportError(ExportErrorCase::exportFailed)),
       "Export failed before completion.", RecorderLifecycleErrorID::errExportWriteFailed,
       AppErrorCode::exportWriteFailed, true},
      {"no session", std::make_exception_ptr(ExportError(ExportErrorCase::unableToCreateSession)),
       "Export failed: could not initialize the system export session.",
       RecorderLifecycleErrorID::errExportWriteFailed, AppErrorCode::exportSessionUnavailable, true},
      {"bad duration", std::make_exception_ptr(ExportError(ExportErrorCase::corruptedDuration)),
       "Export failed: output duration validation did not pass.", RecorderLifecycleErrorID::errExportWriteFailed,
       AppErrorCode::exportCorruptedDuration, true},
      {"preset blocked", std::make_exception_ptr(OneClickExportError::unsupportedPreset("4K needs more memory.")),
       "Export failed.", RecorderLifecycleErrorID::errExportFailed, AppErrorCode::exportUnsupportedPreset, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportFixture fixture;
    fixture.openModel();
    ASSERT_TRUE(fixture.exportNow());
    fixture.exporter->error = c.error;
    ASSERT_TRUE(fixture.exportNow());
    std::string status = c.status;
    if (const std::size_t at = status.find("{exports}"); at != std::string::npos) {
      status.replace(at, 9, (fixture.project / "Exports").string());
    }

    EXPECT_EQ(fixture.model->statusMessage().toStdString(), status);
    // The cause stays in sight where the progress was shown.
    EXPECT_EQ(fixture.run->exportProgressMessage().toStdString(), status);
    EXPECT_EQ(fixture.model->errorMessage(), RecorderAppModel::errorDescription(c.error));
    EXPECT_EQ(!fixture.run->exportRecoveryMessage().isEmpty(), c.recovery);
    ASSERT_TRUE(fixture.model->lifecycleError());
    EXPECT_EQ(fixture.model->lifecycleError()->id, c.id);
    EXPECT_EQ(fixture.model->lifecycleError()->message, status);
    EXPECT_EQ(fixture.model->lifecycleError()->returnState, RecorderLifecycleState::exportConfig);
    EXPECT_EQ(fixture.model->lifecycleState(), RecorderLifecycleState::errorRecoverable);
    EXPECT_TRUE(fixture.run->lastExportURL()) << "the earlier export stays";
    EXPECT_EQ(fixture.run->exportProgress(), 0.5);
    const DiagnosticEntry* failed = fixture.lastEntry("export.failed");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message, status);
    EXPECT_EQ(failed->metadata.at("errorCode"), rawValue(c.code));
    EXPECT_EQ(failed->metadata.at("recovery"), fixture.run->exportRecoveryMessage().toStdString());
    EXPECT_FALSE(fixture.run->isExporting() || fixture.model->isBusy());
  }
}

TEST(RecorderAppModelExportTest, ExportsFolderLeadingOutOfThePackageIsRefused) {
  ExportFixture fixture;
  const fs::path elsewhere = fixture.home / "Elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, fixture.project / "Exports");
  fixture.openModel();

  ASSERT_TRUE(fixture.exportNow());

  EXPECT_TRUE(fixture.exporter->destinations().empty());
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(fixture.model->statusMessage(), "Export failed.");
  EXPECT_TRUE(fixture.model->errorMessage().contains("leads out of the project package"));
  EXPECT_EQ(fixture.model->lifecycleError()->id, RecorderLifecycleErrorID::errExportFailed);
}

TEST(RecorderAppModelExportTest, ExportsFolderThatCannotBeMadeFailsTheExport) {
  ExportFixture fixture;
  std::ofstream(fixture.project / "Exports") << "a file where the folder belongs";
  fixture.openModel();
  ASSERT_TRUE(fixture.exportNow());
  EXPECT_TRUE(fixture.exporter->destinations().empty());
  EXPECT_EQ(fixture.model->statusMessage().toStdString(),
            "Export failed: " + (fixture.project / "Exports").string() + " cannot be written: Not a directory.");
  EXPECT_FALSE(fixture.run->isExporting());
}

TEST(RecorderAppModelExportTest, NothingToExportAndNothingToCancel) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  auto run = fixture.makeExportRun(*model);
  ASSERT_TRUE(RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { run->start(model->editorWorkspace(), std::move(done)); }));
  EXPECT_EQ(model->statusMessage(), "No editor session available for export.");
  run->cancel();
  EXPECT_EQ(model->statusMessage(), "No editor session available for export.");
  EXPECT_TRUE(model->lifecycleTransitions().empty());
  EXPECT_TRUE(fixture.diagnostics->snapshot().empty());
}

// A finished export belongs to its project: opening that project again keeps it, opening another
// forgets it with its progress, so nothing offers the movie of a project that is not open.
TEST(RecorderAppModelExportTest, AnotherProjectOpenedForgetsTheLastExport) {
  ExportFixture fixture;
  fixture.openModel();
  ASSERT_TRUE(fixture.exportNow());
  ASSERT_TRUE(fixture.run->lastExportURL());
  const auto open = [&](const fs::path& folder) {
    return RecorderModelFixture::runToEnd(
        [&](RecorderAppModel::Done done) { fixture.model->openProjectSession(folder, std::move(done)); });
  };
  ASSERT_TRUE(open(fixture.project));
  EXPECT_TRUE(fixture.run->lastExportURL());
  EXPECT_EQ(fixture.run->exportProgressMessage(), "Export completed.");

  ASSERT_TRUE(open(fixture.writeProject("Other")));
  EXPECT_EQ(fixture.model->statusMessage(), "Opened project: Other");
  EXPECT_FALSE(fixture.run->lastExportURL());
  EXPECT_EQ(fixture.run->exportProgress(), 0.0);
  EXPECT_TRUE(fixture.run->exportProgressMessage().isEmpty());
}

// The export goes on when another project is opened meanwhile, and its end leaves the open
// project's lifecycle alone: no "Export complete" and no failure of the other project.
TEST(RecorderAppModelExportTest, AnExportWhoseProjectWasReplacedEndsWithoutTouchingTheOpenOne) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed" : "completed");
    ExportFixture fixture;
    fixture.exporter->holdUntilReleased = true;
    if (fails) fixture.exporter->error = std::make_exception_ptr(ExportError(ExportErrorCase::exportFailed));
    fixture.openModel();
    bool ended = false;
    fixture.startExport([&] { ended = true; });
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return fixture.run->exportProgress() == 0.5; }));
    const fs::path other = fixture.writeProject("Other");
    ASSERT_TRUE(RecorderModelFixture::runToEnd(
        [&](RecorderAppModel::Done done) { fixture.model->openProjectSession(other, std::move(done)); }));
    EXPECT_TRUE(fixture.run->isExporting());
    EXPECT_EQ(fixture.run->project(), fixture.project);

    fixture.exporter->release();
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return ended; }));
    EXPECT_EQ(fixture.model->lifecycleState(), RecorderLifecycleState::editorReady);
    EXPECT_FALSE(fixture.model->lifecycleError());
    EXPECT_EQ(fixture.events().back(), "project_opened");
    EXPECT_EQ(fixture.run->lastExportURL().has_value(), !fails);
    EXPECT_EQ(fixture.model->activeProjectURL(), other);
  }
}

// What the model asks of the run beside it: a project opened drops the advice of a failed
// export, and a new take forgets the last movie, which belonged to the project it replaces.
TEST(RecorderAppModelExportTest, TheModelReachesTheRunBesideItWhenAProjectOrATakeReplacesWhatItExported) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  RecorderAppModel& model = *road.model;
  EditorExportRun& run = *road.exportRun;
  const fs::path project = road.fixture.writeProject("Demo");
  const auto open = [&] {
    return RecorderModelFixture::runToEnd(
        [&](RecorderAppModel::Done done) { model.openProjectSession(project, std::move(done)); });
  };
  const auto exportNow = [&] {
    return RecorderModelFixture::runToEnd(
        [&](RecorderAppModel::Done done) { run.start(model.editorWorkspace(), std::move(done)); });
  };
  ASSERT_TRUE(open());
  road.fixture.exporter->error = std::make_exception_ptr(ExportError(ExportErrorCase::exportFailed));
  ASSERT_TRUE(exportNow());
  ASSERT_FALSE(run.exportRecoveryMessage().isEmpty());
  ASSERT_TRUE(open());
  EXPECT_TRUE(run.exportRecoveryMessage().isEmpty());

  road.fixture.exporter->error = nullptr;
  ASSERT_TRUE(exportNow());
  ASSERT_TRUE(run.lastExportURL());
  ASSERT_TRUE(road.record());
  EXPECT_FALSE(run.lastExportURL());
  EXPECT_EQ(run.exportProgress(), 0.0);
}

}  // namespace recorder_app_model_export_test
