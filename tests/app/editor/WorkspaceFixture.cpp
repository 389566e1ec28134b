#include "tests/app/editor/WorkspaceFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <stdexcept>

#include "engine/support/ids/Uuid.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/ProjectFixtures.h"

namespace zividadaz::testing {

WorkspaceFixture::WorkspaceFixture() : root_(folder / "session") {
  std::filesystem::create_directories(root_);
  brandKitStore = std::make_shared<BrandKitStore>(brandKitFile(), [this] { return brandKitDate(); });
  media.durationSeconds = 0;
}

std::unique_ptr<app::EditorWorkspaceModel> WorkspaceFixture::open(EventTimeline events, EditsDocument edits) {
  return std::make_unique<app::EditorWorkspaceModel>(prepare(std::move(events), std::move(edits)));
}

app::PreparedEditorWorkspace WorkspaceFixture::prepare(EventTimeline events, EditsDocument edits) {
  if (movieClip) {
    writeTestClip(root_ / "screen.mov", *movieClip);
  } else if (withMovie) {
    writeText(root_ / "screen.mov", "movie");
  }
  ProjectManifest manifest;
  manifest.cursorExcluded = cursorExcluded;
  manifest.audioTracks = audioTracks;
  manifest.cameraTracks = cameraTracks;
  EditorSession session(ProjectPackage(root_, manifest), std::move(events), std::move(edits), inspector,
                        previewPerformance);
  app::EditorWorkspaceServices services;
  services.capabilityService = capability;
  services.brandKitStore = brandKitStore;
  if (scriptedPlayer) {
    services.openPlayer = [state = player](const std::filesystem::path& movie) {
      state->movie = movie;
      return std::make_unique<FakePreviewPlayer>(state);
    };
  }
  services.drawPreview = drawPreview;
  services.openAudioOutput = openAudioOutput;
  services.previewWorkers = 2;
  if (!useRealProbe) services.probeMedia = [info = media, failure = probeFailure, probes = probes](const std::filesystem::path&) {
    ++*probes;
    if (failure) throw std::runtime_error(*failure);
    return info;
  };
  services.monotonicClock = [clock = now] { return *clock; };
  return app::PreparedEditorWorkspace::prepare(
      std::make_unique<ObservableEditorSession>(std::move(session)),
      EffectGraphRenderer(CameraAnimator::make({}), CursorRenderer(), TypingRenderer(), FramingRenderer(),
                          MotionBlurEngine()),
      previewFPS, std::move(services));
}

void WorkspaceFixture::runEventsFor(std::chrono::milliseconds duration) {
  QDeadlineTimer deadline(duration);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

bool WorkspaceFixture::waitUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(30000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

EventTimeline eventsUntil(double lastMouse) {
  return EventTimeline::make({mouseMove(0), mouseMove(lastMouse)}, {}, {});
}

media::VideoTrackInfo videoTrack(int width, int height) {
  media::VideoTrackInfo track;
  track.width = width;
  track.height = height;
  return track;
}

int undoSteps(app::EditorWorkspaceModel& model) {
  int steps = 0;
  while (model.canUndo()) {
    model.undo();
    ++steps;
  }
  for (int i = 0; i < steps; ++i) model.redo();
  return steps;
}

EditsDocument editsWithZoom(double start, double end) {
  EditsDocument edits;
  edits.timeline.zoomTrack = ZoomTrack::make({ZoomSegment::make({.id = Uuid::random(),
                                                                 .startTime = start,
                                                                 .endTime = end,
                                                                 .focus = {0.5, 0.5},
                                                                 .scale = 2,
                                                                 .enabled = true,
                                                                 .mode = ZoomMode::manual,
                                                                 .transitionStyle = ZoomTransitionStyle::smooth})});
  return edits;
}

}  // namespace zividadaz::testing
