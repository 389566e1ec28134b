#include "app/editor/workspace/PreparedEditorWorkspace.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "app/editor/session/ExportPresetChoice.h"
#include "app/editor/session/FramingBackgroundCatalog.h"

namespace zividadaz::app {

namespace {

// At least 1 frame per second; a rate that is not finite counts as 1 too (an infinite one would
// tick every 0 ns and never move the playhead).
double sanitizedFPS(double fps) { return std::isfinite(fps) && fps >= 1 ? fps : 1; }

}  // namespace

PreparedEditorWorkspace PreparedEditorWorkspace::prepare(std::unique_ptr<ObservableEditorSession> session,
                                                         EffectGraphRenderer renderer, double previewFPS,
                                                         EditorWorkspaceServices services) {
  ExportCapabilitySnapshot capabilities = services.capabilityService->exportCapabilities();
  std::vector<ExportPreset> presets = ExportPresetChoice::offeredPresets(capabilities.gate);
  std::vector<FramingBackgroundAsset> assets = FramingBackgroundCatalog::allAssets(session->package().rootURL());
  std::error_code error;
  const bool movieExists = std::filesystem::exists(session->package().screenURL(), error);
  // Only a drawn movie's sound wants it; a copy nobody uses would be freed on the main thread.
  std::shared_ptr<const EditorSession> opened;
  const bool probesMovie = movieExists && (services.openPlayer || services.drawPreview);
  if (movieExists && services.drawPreview) {
    opened = std::make_shared<const EditorSession>(session->snapshot());
  }
  return PreparedEditorWorkspace{.session = std::move(session),
                                 .renderer = renderer,
                                 .previewFPS = sanitizedFPS(previewFPS),
                                 .services = std::move(services),
                                 .exportCapabilities = std::move(capabilities),
                                 .exportPresets = std::move(presets),
                                 .framingBackgroundAssets = std::move(assets),
                                 .movieExists = movieExists,
                                 .savedEdits = std::nullopt,
                                 .openedSession = std::move(opened),
                                 .metadataThread = probesMovie ? ParkedThread::start("movie-probe") : ParkedThread()};
}

ProbedPreviewSound ProbedPreviewSound::make(const EditorSession& session,
                                            const render::PreviewCompositionPlanner& planner) {
  const TimelineModel& timeline = session.edits.timeline;
  ProbedPreviewSound sound;
  sound.soundInputs.emplace(timeline.audioMix, timeline.extraAudioTrack);
  sound.sound = planner.audioMix(timeline, sound.missingExtraAudio);
  return sound;
}

}  // namespace zividadaz::app
