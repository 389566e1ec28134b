#include "tests/app/recorder/RecordingRoadFixture.h"

#include <chrono>

namespace zividadaz::testing {

RecordingRoad::RecordingRoad() {
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(std::vector<ScriptedCaptureSourceCatalog::Outcome>{
      {{displaySource(1), windowSource(7, "Editor")}, nullptr}});
}

bool RecordingRoad::start() {
  app::RecorderCollaborators given = fixture.collaborators();
  given.capabilityService = capabilities;
  given.recordingWorkspaceController = workspace;
  given.captureSyncValidator =
      CaptureSyncValidator::make({std::make_shared<FakeCaptureMediaProbe>(media), 0.75, 80});
  model = std::make_unique<app::RecorderAppModel>(std::move(given), fixture.factory());
  exportRun = fixture.makeExportRun(*model);
  if (!RecorderModelFixture::runToEnd([this](app::RecorderAppModel::Done done) { model->bootstrap(std::move(done)); })) {
    return false;
  }
  model->setIncludeSystemAudio(true);
  model->setIncludeMicrophone(true);
  return true;
}

bool RecordingRoad::arm(int seconds, bool quickCapture) {
  return RecorderModelFixture::runToEnd([&](app::RecorderAppModel::Done done) {
    model->armRecordingCountdown(seconds, quickCapture, std::move(done));
  });
}

bool RecordingRoad::countDown(int seconds) {
  fixture.scheduler->advance(std::chrono::seconds(seconds));
  return RecorderModelFixture::waitUntil([this] { return !model->isBusy(); });
}

bool RecordingRoad::record() {
  return arm(1) && countDown(1) && model->isRecording();
}

bool RecordingRoad::stop(app::RecorderAppModel::RecordingStopReason reason) {
  return RecorderModelFixture::runToEnd(
      [&](app::RecorderAppModel::Done done) { model->stopRecording(reason, std::move(done)); });
}

std::vector<std::string> RecordingRoad::eventsFrom(std::size_t first) const {
  std::vector<std::string> events;
  const auto& transitions = model->lifecycleTransitions();
  for (std::size_t i = first; i < transitions.size(); ++i) events.push_back(transitions[i].event);
  return events;
}

std::vector<DiagnosticEntry> RecordingRoad::diagnostics(const std::string& category) const {
  std::vector<DiagnosticEntry> entries;
  for (DiagnosticEntry& entry : fixture.diagnostics->snapshot()) {
    if (entry.category == category) entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace zividadaz::testing
