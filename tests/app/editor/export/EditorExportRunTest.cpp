#include "app/editor/export/EditorExportRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/composition/ExportSourceError.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/fakes/FakeOneClickExporter.h"

namespace editor_export_run_test {

using namespace zividadaz;
using namespace zividadaz::app;
using zividadaz::testing::FakeOneClickExporter;
using zividadaz::testing::WorkspaceFixture;
using Stage = EditorExportRun::Stage;

// A host of its own, not the recorder: each job on a thread of its own, its step posted to the
// main thread; it keeps the lines and every stage it is told.
struct ExportRunFixture {
  WorkspaceFixture workspaceFixture;
  std::unique_ptr<EditorWorkspaceModel> workspace = workspaceFixture.open();
  std::shared_ptr<FakeOneClickExporter> exporter = std::make_shared<FakeOneClickExporter>();
  std::shared_ptr<DiagnosticsCenter> diagnostics = std::make_shared<DiagnosticsCenter>(100);
  QString status;
  QString error;
  std::vector<bool> busy;
  std::vector<Stage> stages;
  std::optional<ExportFailureKind> failure;
  std::string failureMessage;
  std::list<std::jthread> workers;
  // Jobs whose work has returned its step.
  std::atomic<int> jobsEnded = 0;
  std::unique_ptr<EditorExportRun> run = std::make_unique<EditorExportRun>(host(), exporter);

  // Every test waits for its export's end, so no step is left to run.
  ~ExportRunFixture() {
    if (run) run->requestStop();
    workers.clear();
  }

  EditorExportRun::Host host() {
    EditorExportRun::Host host;
    host.runJob = [this](EditorExportRun::Job job) {
      workers.emplace_back([this, job = std::move(job)](std::stop_token stop) {
        EditorExportRun::MainThreadStep step = job(stop);
        ++jobsEnded;
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
      });
    };
    host.now = [] { return std::chrono::system_clock::now(); };
    host.diagnostics = diagnostics;
    host.showStatus = [this](const QString& text) { status = text; };
    host.showError = [this](const QString& text) { error = text; };
    host.setBusy = [this](bool isBusy) { busy.push_back(isBusy); };
    host.reached = [this](Stage stage, std::optional<ExportFailureKind> kind, const std::string& message) {
      stages.push_back(stage);
      failure = kind;
      failureMessage = message;
    };
    return host;
  }

  bool exportNow() {
    bool ended = false;
    run->start(workspace.get(), [&] { ended = true; });
    return WorkspaceFixture::waitUntil([&] { return ended; });
  }
};

TEST(EditorExportRunTest, AHostOfItsOwnSeesEachStageInOrderAndTheMovieInThePackage) {
  ExportRunFixture fixture;
  ASSERT_TRUE(fixture.exportNow());

  EXPECT_EQ(fixture.stages, (std::vector<Stage>{Stage::requested, Stage::queued, Stage::completed}));
  EXPECT_EQ(fixture.busy, (std::vector<bool>{true, false}));
  ASSERT_TRUE(fixture.run->lastExportURL());
  EXPECT_EQ(fixture.run->lastExportURL()->parent_path(), fixture.workspaceFixture.root() / "Exports");
  EXPECT_EQ(fixture.run->lastExportDuration(), 2.5);
  EXPECT_EQ(fixture.run->exportProgress(), 1.0);
  EXPECT_FALSE(fixture.run->isExporting());
  EXPECT_EQ(fixture.status,
            "Export complete: " + QString::fromStdString(fixture.run->lastExportURL()->filename().string()));
}

TEST(EditorExportRunTest, WithoutAWorkspaceNothingStartsAndTheCallerHearsAtOnce) {
  ExportRunFixture fixture;
  bool ended = false;
  fixture.run->start(nullptr, [&] { ended = true; });

  EXPECT_TRUE(ended);
  EXPECT_TRUE(fixture.stages.empty());
  EXPECT_TRUE(fixture.busy.empty());
  EXPECT_EQ(fixture.status, "No editor session available for export.");
  EXPECT_TRUE(fixture.exporter->destinations().empty());
}

TEST(EditorExportRunTest, AFailureReachesTheHostWithItsKindAndTheUsersWords) {
  ExportRunFixture fixture;
  fixture.exporter->error = std::make_exception_ptr(ExportError(ExportErrorCase::exportFailed));
  ASSERT_TRUE(fixture.exportNow());

  EXPECT_EQ(fixture.stages, (std::vector<Stage>{Stage::requested, Stage::queued, Stage::failed}));
  EXPECT_EQ(fixture.failure, ExportFailureKind::writeFailed);
  EXPECT_EQ(fixture.failureMessage, "Export failed before completion.");
  EXPECT_EQ(fixture.status, "Export failed before completion.");
  EXPECT_FALSE(fixture.error.isEmpty());
  EXPECT_FALSE(fixture.run->exportRecoveryMessage().isEmpty());
  EXPECT_FALSE(fixture.run->lastExportURL());
}

TEST(EditorExportRunTest, AFolderThatCannotBeWrittenIsNamedWhereTheUserLooks) {
  ExportRunFixture fixture;
  // A plain file where the exports folder must be: the folder cannot be made.
  const std::filesystem::path folder = fixture.workspaceFixture.root() / "Exports";
  std::filesystem::remove_all(folder);
  { std::ofstream(folder) << "in the way"; }
  ASSERT_TRUE(fixture.exportNow());

  const std::string said = "Export failed: " + folder.string() + " cannot be written: ";
  EXPECT_EQ(fixture.failureMessage.rfind(said, 0), 0u) << fixture.failureMessage;
  EXPECT_EQ(fixture.status.toStdString(), fixture.failureMessage);
  EXPECT_EQ(fixture.run->exportProgressMessage().toStdString(), fixture.failureMessage);
  EXPECT_EQ(fixture.failure, ExportFailureKind::writeFailed);
  EXPECT_TRUE(fixture.exporter->destinations().empty());
}

TEST(EditorExportRunTest, ADamagedRecordingIsNamedAndNotOfferedARetry) {
  ExportRunFixture fixture;
  fixture.exporter->error = std::make_exception_ptr(ExportSourceError(
      ExportSource::microphone, fixture.workspaceFixture.root() / "mic_audio.m4a",
      media::DamagedMediaError("Reading the audio stream (its data stops before its index ends)", AVERROR_EOF)));
  ASSERT_TRUE(fixture.exportNow());

  EXPECT_EQ(fixture.failureMessage,
            "Export failed: the microphone recording (mic_audio.m4a) is damaged: Reading the audio stream (its data "
            "stops before its index ends): End of file.");
  EXPECT_EQ(fixture.run->exportProgressMessage().toStdString(), fixture.failureMessage);
  EXPECT_EQ(fixture.run->exportRecoveryMessage().toStdString(),
            "Mute the microphone track to export without it, or record the take again.");
  EXPECT_EQ(fixture.failure, ExportFailureKind::damagedSource);
  EXPECT_EQ(fixture.run->lastFailure(), ExportFailureKind::damagedSource);
  EXPECT_EQ(fixture.run->damagedSource(), ExportSource::microphone);
  // Its advice dropped, or another export started: the failure is no longer the last word.
  fixture.run->clearRecoveryMessage();
  EXPECT_EQ(fixture.run->lastFailure(), std::nullopt);
  EXPECT_EQ(fixture.run->damagedSource(), std::nullopt);
  ASSERT_TRUE(fixture.exportNow());
  EXPECT_EQ(fixture.run->lastFailure(), ExportFailureKind::damagedSource);
  EXPECT_EQ(fixture.run->damagedSource(), ExportSource::microphone);
  fixture.exporter->error = nullptr;
  ASSERT_TRUE(fixture.exportNow());
  EXPECT_EQ(fixture.run->lastFailure(), std::nullopt);
  EXPECT_EQ(fixture.run->damagedSource(), std::nullopt);
  // Another project replacing this one forgets it too.
  fixture.exporter->error = std::make_exception_ptr(ExportSourceError(
      ExportSource::camera, fixture.workspaceFixture.root() / "camera.mov",
      media::DamagedMediaError("Reading the video stream (the file stops inside a fragment)", AVERROR_EOF)));
  ASSERT_TRUE(fixture.exportNow());
  EXPECT_EQ(fixture.run->damagedSource(), ExportSource::camera);
  fixture.run->forgetLastExport();
  EXPECT_EQ(fixture.run->damagedSource(), std::nullopt);
}

TEST(EditorExportRunTest, ARunDestroyedWhileExportingCancelsItAndItsLateOutcomeReachesNoOne) {
  ExportRunFixture fixture;
  fixture.exporter->holdUntilReleased = true;
  bool ended = false;
  fixture.run->start(fixture.workspace.get(), [&] { ended = true; });
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return fixture.exporter->destinations().size() == 1; }));

  fixture.run.reset();
  // The held export ends by the run's cancel, not by a release; its step then finds no run.
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return fixture.jobsEnded == 1; }));
  QCoreApplication::processEvents();

  EXPECT_FALSE(ended);
  EXPECT_EQ(fixture.stages, (std::vector<Stage>{Stage::requested, Stage::queued}));
  EXPECT_EQ(fixture.busy, (std::vector<bool>{true}));
  EXPECT_FALSE(std::filesystem::exists(fixture.exporter->destinations().front()));
}

}  // namespace editor_export_run_test
