#include <gtest/gtest.h>

#include <QPointer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/project/EditsRecoveryFile.h"
#include "engine/project/ProjectPackage.h"
#include "tests/app/recorder/RecorderModelFixture.h"
#include "tests/fakes/FakeCapabilityService.h"
#include "tests/support/ProjectFixtures.h"

namespace recorder_app_model_projects_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;
using zividadaz::testing::RecorderModelFixture;

bool open(RecorderAppModel& model, const fs::path& folder) {
  return RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { model.openProjectSession(folder, std::move(done)); });
}

bool save(RecorderAppModel& model) {
  return RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) { model.saveEditorSession(std::move(done)); });
}

void moveCrop(RecorderAppModel& model, double x) {
  model.editorWorkspace()->mutateTimeline(
      [x](TimelineModel& timeline) { timeline.cropTrack.region = CropRegion::make({x, 0, 0.5, 0.5}); },
      EditorWorkspaceModel::PreviewRebuild::keep);
}

// A folder where the project's edits document belongs, so writing it fails.
void blockEditsFile(const fs::path& project) {
  fs::remove(project / "edits.json");
  fs::create_directory(project / "edits.json");
}

double storedCropX(const fs::path& project) { return ProjectPackage::load(project).loadEdits().timeline.cropTrack.region.x; }

TEST(RecorderAppModelProjectsTest, OpenedProjectIsShownInANewWorkspace) {
  RecorderModelFixture fixture;
  const fs::path project = fixture.writeProject("Demo");
  auto model = fixture.makeModel();
  auto exportRun = fixture.makeExportRun(*model);
  ASSERT_TRUE(open(*model, fixture.home / "Missing"));
  ASSERT_FALSE(model->errorMessage().isNull());

  ASSERT_TRUE(open(*model, project.string() + "/"));

  ASSERT_NE(model->editorWorkspace(), nullptr);
  EXPECT_EQ(model->statusMessage(), "Opened project: Demo");
  EXPECT_EQ(model->lifecycleState(), RecorderLifecycleState::editorReady);
  EXPECT_EQ(model->lifecycleTransitions().back().event, "project_opened");
  EXPECT_TRUE(model->errorMessage().isNull());
  EXPECT_TRUE(exportRun->exportRecoveryMessage().isNull());
  EXPECT_FALSE(model->lifecycleError());
  EXPECT_TRUE(model->canExportLatestSession());
  EXPECT_TRUE(model->activeProjectURL());
  EXPECT_FALSE(model->isBusy());

  // The same project again gives a fresh workspace, and the log no second move.
  const EditorWorkspaceModel* first = model->editorWorkspace();
  moveCrop(*model, 0.1);
  ASSERT_TRUE(model->editorWorkspace()->canUndo());
  const std::size_t moves = model->lifecycleTransitions().size();
  ASSERT_TRUE(open(*model, project));
  EXPECT_EQ(model->lifecycleTransitions().size(), moves);
  EXPECT_NE(model->editorWorkspace(), first);
  EXPECT_FALSE(model->editorWorkspace()->canUndo());
}

TEST(RecorderAppModelProjectsTest, OpeningPublishesOnceAndReleasesTheWorkspaceItReplaces) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  ASSERT_TRUE(open(*model, fixture.writeProject("First")));
  const QPointer<EditorWorkspaceModel> first = model->editorWorkspace();
  const std::weak_ptr<const EventTimeline> firstEvents = first->sessionModel().sharedEvents();
  int published = 0;
  QObject::connect(model.get(), &RecorderAppModel::editorWorkspaceChanged, [&] {
    ++published;
    // The new workspace is in place before the old one goes.
    EXPECT_NE(model->editorWorkspace(), nullptr);
  });

  ASSERT_TRUE(open(*model, fixture.writeProject("Second")));

  EXPECT_EQ(published, 1);
  EXPECT_EQ(model->editorWorkspace()->packageURL(), fixture.home / "Second");
  // The old one goes after the step that published the new one, its events on a job of their own.
  EXPECT_TRUE(RecorderModelFixture::waitUntil([&] { return first.isNull(); }));
  EXPECT_TRUE(RecorderModelFixture::waitUntil([&] { return firstEvents.expired(); }));
  EXPECT_EQ(published, 1);
}

// A model that goes while a replaced workspace still waits for its turn releases it with itself,
// while what the workspace uses still exists, not in a later turn after the model is gone.
TEST(RecorderAppModelProjectsTest, AModelThatGoesReleasesTheWorkspacesItReplacedAtOnce) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  ASSERT_TRUE(open(*model, fixture.writeProject("First")));
  const QPointer<EditorWorkspaceModel> first = model->editorWorkspace();
  ASSERT_TRUE(open(*model, fixture.writeProject("Second")));
  const QPointer<EditorWorkspaceModel> second = model->editorWorkspace();

  model.reset();
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
}

// Holds every probe of the workspaces' movies until opened, or for 5 s at most, so that a main
// thread that waits for a probe fails a test rather than hanging it.
struct HeldProbes {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::once_flag once;
  std::atomic<int> started = 0;
  std::atomic<int> returned = 0;

  void open() {
    std::call_once(once, [this] { gate.set_value(); });
  }
};

// A model whose workspaces draw their previews, as the application's do (over a clear picture:
// the movie is a stand-in), and probe their movies through `probes`.
std::unique_ptr<RecorderAppModel> drawingModel(RecorderModelFixture& fixture, const std::shared_ptr<HeldProbes>& probes) {
  RecorderCollaborators given = fixture.collaborators();
  given.editorWorkspaceBuilder.makeServices = [probes] {
    EditorWorkspaceServices services;
    services.capabilityService = std::make_shared<zividadaz::testing::FakeCapabilityService>();
    services.previewWorkers = 1;
    services.probeMedia = [probes](const fs::path&) {
      ++probes->started;
      probes->opened.wait_for(std::chrono::seconds(5));
      ++probes->returned;
      return media::MediaSourceInfo{};
    };
    return services;
  };
  return std::make_unique<RecorderAppModel>(std::move(given), fixture.factory());
}

// What is left to watch of a workspace once it is gone.
struct ReplacedWhileProbing {
  std::weak_ptr<render::PreviewFrameMailbox> pictures;
  std::weak_ptr<const EventTimeline> events;
};

// Opens "First", then "Second" while First's probe is held, and waits until First is gone.
ReplacedWhileProbing replaceWhileProbing(RecorderModelFixture& fixture, RecorderAppModel& model, HeldProbes& probes) {
  EXPECT_TRUE(open(model, fixture.writeProject("First")));
  EXPECT_TRUE(RecorderModelFixture::waitUntil([&] { return probes.started == 1; }));
  const QPointer<EditorWorkspaceModel> first = model.editorWorkspace();
  if (first.isNull()) return {};
  ReplacedWhileProbing watched{first->previewFrameMailbox(), first->sessionModel().sharedEvents()};
  EXPECT_TRUE(open(model, fixture.writeProject("Second")));
  EXPECT_TRUE(RecorderModelFixture::waitUntil([&] { return first.isNull(); }));
  return watched;
}

// A replaced workspace leaves the main thread at once: its probe and drawing threads are joined,
// and what they draw into freed, on a job.
TEST(RecorderAppModelProjectsTest, AReplacedWorkspaceGoesWithoutTheMainThreadWaitingForItsThreads) {
  RecorderModelFixture fixture;
  auto probes = std::make_shared<HeldProbes>();
  auto model = drawingModel(fixture, probes);
  const ReplacedWhileProbing first = replaceWhileProbing(fixture, *model, *probes);
  // Its probe is still held, and its drawing with it.
  EXPECT_EQ(probes->returned, 0);
  EXPECT_FALSE(first.pictures.expired());

  probes->open();
  EXPECT_TRUE(RecorderModelFixture::waitUntil([&] { return first.pictures.expired() && first.events.expired(); }));

  // A workspace whose preview was drawing when it was replaced.
  const QPointer<EditorWorkspaceModel> second = model->editorWorkspace();
  const std::weak_ptr<render::PreviewFrameMailbox> secondPictures = second->previewFrameMailbox();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return secondPictures.lock()->newerThan(0).has_value(); }));
  ASSERT_TRUE(open(*model, fixture.writeProject("Third")));
  EXPECT_TRUE(RecorderModelFixture::waitUntil([&] { return second.isNull() && secondPictures.expired(); }));
}

// The application's end (the model's) waits for the threads of a replaced workspace: none is left
// running after it.
TEST(RecorderAppModelProjectsTest, TheModelsEndWaitsForTheThreadsOfAReplacedWorkspace) {
  RecorderModelFixture fixture;
  auto probes = std::make_shared<HeldProbes>();
  auto model = drawingModel(fixture, probes);
  const ReplacedWhileProbing first = replaceWhileProbing(fixture, *model, *probes);
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return probes->started == 2; }));
  ASSERT_FALSE(first.pictures.expired());

  std::jthread opener([probes] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    probes->open();
  });
  model.reset();
  EXPECT_EQ(probes->returned, 2);
  EXPECT_TRUE(first.pictures.expired());
}

TEST(RecorderAppModelProjectsTest, FailedOpenKeepsTheOpenWorkspace) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  ASSERT_TRUE(open(*model, fixture.writeProject("Good")));
  const EditorWorkspaceModel* workspace = model->editorWorkspace();
  const std::size_t moves = model->lifecycleTransitions().size();
  const fs::path broken = fixture.writeProject("Broken");
  fs::remove(broken / "screen.mov");

  ASSERT_TRUE(open(*model, broken));

  EXPECT_EQ(model->statusMessage(), "Failed to open project.");
  EXPECT_FALSE(model->errorMessage().isEmpty());
  EXPECT_EQ(model->editorWorkspace(), workspace);
  EXPECT_EQ(*model->activeProjectURL(), fixture.home / "Good");
  EXPECT_EQ(model->lifecycleTransitions().size(), moves);
  EXPECT_FALSE(model->isBusy());
  ASSERT_TRUE(model->failedOpen());
  EXPECT_EQ(model->failedOpen()->project, "Broken");
  EXPECT_EQ(model->failedOpen()->error, model->errorMessage());
}

// A project whose manifest is not JSON: the failure names the project and the file at fault, until
// the next open starts.
TEST(RecorderAppModelProjectsTest, AFailedOpenNamesTheProjectAndItsFile) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  const fs::path broken = fixture.writeProject("Broken");
  { std::ofstream(broken / "manifest.json", std::ios::trunc) << "not JSON"; }
  int told = 0;
  QObject::connect(model.get(), &RecorderAppModel::failedOpenChanged, [&] { ++told; });

  ASSERT_TRUE(open(*model, broken));
  EXPECT_EQ(model->statusMessage(), "Failed to open project.");
  EXPECT_EQ(model->errorMessage(), "manifest.json: The given data was not valid JSON.");
  EXPECT_EQ(model->failedOpen(),
            (RecorderProjects::FailedOpen{"Broken", "manifest.json: The given data was not valid JSON."}));
  EXPECT_EQ(told, 1);

  ASSERT_TRUE(open(*model, fixture.writeProject("Good")));
  EXPECT_EQ(model->failedOpen(), std::nullopt);
  EXPECT_EQ(told, 2);

  // An export asked for after a failed open: its cards are what the user looks at next.
  ASSERT_TRUE(open(*model, broken));
  ASSERT_TRUE(model->failedOpen());
  auto run = fixture.makeExportRun(*model);
  ASSERT_TRUE(RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { run->start(model->editorWorkspace(), std::move(done)); }));
  EXPECT_EQ(model->failedOpen(), std::nullopt);
}

TEST(RecorderAppModelProjectsTest, OpeningSavesUnsavedEditsFirstAndOnlyThen) {
  RecorderModelFixture fixture;
  const fs::path first = fixture.writeProject("First");
  auto model = fixture.makeModel();
  ASSERT_TRUE(open(*model, first));
  const auto untouched = fs::last_write_time(first / "edits.json");

  // No edit: nothing is written.
  ASSERT_TRUE(open(*model, fixture.writeProject("Second")));
  EXPECT_EQ(fs::last_write_time(first / "edits.json"), untouched);

  moveCrop(*model, 0.25);
  ASSERT_TRUE(open(*model, first));
  EXPECT_DOUBLE_EQ(storedCropX(fixture.home / "Second"), 0.25);
  EXPECT_EQ(model->statusMessage(), "Opened project: First");
}

TEST(RecorderAppModelProjectsTest, FailedSaveOfUnsavedEditsRefusesTheOpen) {
  RecorderModelFixture fixture;
  const fs::path first = fixture.writeProject("First");
  auto model = fixture.makeModel();
  ASSERT_TRUE(open(*model, first));
  moveCrop(*model, 0.25);
  blockEditsFile(first);
  const EditorWorkspaceModel* workspace = model->editorWorkspace();

  ASSERT_TRUE(open(*model, fixture.writeProject("Second")));

  EXPECT_EQ(model->editorWorkspace(), workspace);
  EXPECT_EQ(model->statusMessage(), "Failed to save project.");
  EXPECT_FALSE(model->errorMessage().isEmpty());
  EXPECT_EQ(*model->activeProjectURL(), first);
  EXPECT_FALSE(model->isBusy());
}

TEST(RecorderAppModelProjectsTest, SaveWritesTheEditsEachTime) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  ASSERT_TRUE(save(*model));
  EXPECT_EQ(model->statusMessage(), "No editor session loaded.");

  const fs::path project = fixture.writeProject("Demo");
  ASSERT_TRUE(open(*model, project));
  moveCrop(*model, 0.3);
  ASSERT_TRUE(save(*model));
  EXPECT_EQ(model->statusMessage(), "Project saved.");
  EXPECT_DOUBLE_EQ(storedCropX(project), 0.3);
  moveCrop(*model, 0.4);
  ASSERT_TRUE(save(*model));
  EXPECT_EQ(model->statusMessage(), "Project saved.");
  EXPECT_DOUBLE_EQ(storedCropX(project), 0.4);
  EXPECT_EQ(model->lifecycleTransitions().size(), 1u);

  // Saved edits are not written again when another project opens.
  const auto saved = fs::last_write_time(project / "edits.json");
  ASSERT_TRUE(open(*model, fixture.writeProject("Other")));
  EXPECT_EQ(fs::last_write_time(project / "edits.json"), saved);
}

TEST(RecorderAppModelProjectsTest, FailedSaveKeepsTheEditsForAnotherTry) {
  RecorderModelFixture fixture;
  const fs::path project = fixture.writeProject("Demo");
  auto model = fixture.makeModel();
  ASSERT_TRUE(open(*model, project));
  moveCrop(*model, 0.3);
  blockEditsFile(project);

  ASSERT_TRUE(save(*model));
  EXPECT_EQ(model->statusMessage(), "Failed to save project.");
  EXPECT_FALSE(model->errorMessage().isEmpty());

  fs::remove(project / "edits.json");
  ASSERT_TRUE(save(*model));
  EXPECT_EQ(model->statusMessage(), "Project saved.");
  EXPECT_TRUE(model->errorMessage().isNull());
  EXPECT_DOUBLE_EQ(storedCropX(project), 0.3);
}

TEST(RecorderAppModelProjectsTest, AFailedSaveIsKeptForTheCardUntilASaveSucceeds) {
  RecorderModelFixture fixture;
  const fs::path project = fixture.writeProject("Demo");
  auto model = fixture.makeModel();
  ASSERT_TRUE(open(*model, project));
  model->warnNextQuitDiscardsEdits();
  EXPECT_FALSE(model->nextQuitDiscardsEdits());  // nothing failed

  moveCrop(*model, 0.3);
  blockEditsFile(project);
  ASSERT_TRUE(save(*model));
  ASSERT_TRUE(model->saveFailure());
  EXPECT_EQ(*model->saveFailure(), model->errorMessage());
  EXPECT_FALSE(model->nextQuitDiscardsEdits());
  model->warnNextQuitDiscardsEdits();
  EXPECT_TRUE(model->nextQuitDiscardsEdits());

  fs::remove(project / "edits.json");
  ASSERT_TRUE(save(*model));
  EXPECT_FALSE(model->saveFailure());
  EXPECT_FALSE(model->nextQuitDiscardsEdits());
}

TEST(RecorderAppModelProjectsTest, OpeningRestoresTheUnsavedEditsADeadProcessLeftUntilSaved) {
  RecorderModelFixture fixture;
  const fs::path project = fixture.writeProject("Demo");
  const ProjectPackage package = ProjectPackage::load(project);
  EditsDocument unsaved = package.loadEdits();
  unsaved.timeline.cropTrack.region = CropRegion::make({0.35, 0, 0.5, 0.5});
  const EditsRecoveryFile recovery(package);
  recovery.write(unsaved);
  const double storedBefore = storedCropX(project);
  auto model = fixture.makeModel();

  ASSERT_TRUE(open(*model, project));

  EXPECT_EQ(model->statusMessage(), "Opened project: Demo. Restored unsaved edits.");
  EXPECT_TRUE(model->restoredUnsavedEdits());
  EXPECT_TRUE(model->hasUnsavedEdits());
  EXPECT_DOUBLE_EQ(model->editorWorkspace()->cropRegion().x, 0.35);
  // Restoring never writes the edits document; only a save does.
  EXPECT_DOUBLE_EQ(storedCropX(project), storedBefore);
  EXPECT_TRUE(fs::exists(recovery.location()));

  ASSERT_TRUE(save(*model));
  EXPECT_DOUBLE_EQ(storedCropX(project), 0.35);
  EXPECT_FALSE(model->restoredUnsavedEdits());
  EXPECT_FALSE(model->hasUnsavedEdits());
  EXPECT_TRUE(RecorderModelFixture::waitUntil([&] { return !fs::exists(recovery.location()); }));

  // Opened again, there is nothing to restore.
  ASSERT_TRUE(open(*model, project));
  EXPECT_EQ(model->statusMessage(), "Opened project: Demo");
  EXPECT_FALSE(model->restoredUnsavedEdits());
}

TEST(RecorderAppModelProjectsTest, OpeningRemovesThePartialMoviesOfExportsThatNeverEnded) {
  RecorderModelFixture fixture;
  const fs::path project = fixture.writeProject("Demo");
  const fs::path exports = project / "Exports";
  fs::create_directories(exports);
  const fs::path finished = exports / "export-20260101-120000.mp4";
  const fs::path partial = exports / "export-20260101-120500.mp4.partial-3F2504E0-4F89-41D3-9A0C-0305E82C3301";
  zividadaz::testing::writeText(finished, "movie");
  zividadaz::testing::writeText(partial, "half a movie");
  auto model = fixture.makeModel();

  ASSERT_TRUE(open(*model, project));

  EXPECT_FALSE(fs::exists(partial));
  EXPECT_TRUE(fs::exists(finished));
  // A project without an Exports folder opens as before.
  ASSERT_TRUE(open(*model, fixture.writeProject("Fresh")));
  EXPECT_EQ(model->statusMessage(), "Opened project: Fresh");
}

}  // namespace recorder_app_model_projects_test
