#include "app/editor/PreparedEditorWorkspace.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "app/editor/ExportPresetChoice.h"
#include "app/editor/FramingBackgroundCatalog.h"

namespace zividadaz::app {

namespace {

// At least 1 frame per second; a rate that is not finite counts as 1 too (an infinite one would
// tick every 0 ns and never move the playhead).
double sanitizedFPS(double fps) { return std::isfinite(fps) && fps >= 1 ? fps : 1; }

// The aspect of the preset the workspace selects first: the stored aspect's, else the first
// offered one's (no source size is known yet).
ExportAspectPreset firstSelectedAspect(const EditsDocument& edits, const std::vector<ExportPreset>& presets) {
  const std::string id =
      ExportPresetChoice::resolvedExportPresetID(edits.exportSettings.selectedAspect, std::nullopt, presets);
  const auto found =
      std::find_if(presets.begin(), presets.end(), [&](const ExportPreset& preset) { return preset.id == id; });
  if (found != presets.end()) return found->aspect;
  return presets.empty() ? ExportPresetChoice::fallbackPreset().aspect : presets.front().aspect;
}

}  // namespace

PreparedEditorWorkspace PreparedEditorWorkspace::prepare(std::unique_ptr<ObservableEditorSession> session,
                                                         EffectGraphRenderer renderer, double previewFPS,
                                                         EditorWorkspaceServices services) {
  ExportCapabilitySnapshot capabilities = services.capabilityService->exportCapabilities();
  std::vector<ExportPreset> presets = ExportPresetChoice::offeredPresets(capabilities.gate);
  std::vector<FramingBackgroundAsset> assets = FramingBackgroundCatalog::allAssets(session->package().rootURL());
  std::error_code error;
  const bool movieExists = std::filesystem::exists(session->package().screenURL(), error);

  const double fps = sanitizedFPS(previewFPS);
  const ExportAspectPreset aspect = firstSelectedAspect(session->edits(), presets);
  auto request = std::make_shared<RenderRequest>();
  request->events = session->sharedEvents();
  // The take's length as the workspace infers it before the movie's own is known.
  const double duration = ExportPresetChoice::inferredDuration(session->events(), session->edits().timeline);
  PreparedRenderPlan plan = planPreview(*session, renderer, fps, std::max(duration, 0.0), std::nullopt, aspect, *request);
  return PreparedEditorWorkspace{.session = std::move(session),
                                 .renderer = renderer,
                                 .previewFPS = fps,
                                 .services = std::move(services),
                                 .exportCapabilities = std::move(capabilities),
                                 .exportPresets = std::move(presets),
                                 .framingBackgroundAssets = std::move(assets),
                                 .movieExists = movieExists,
                                 .previewRequest = std::move(request),
                                 .previewFrames = std::move(plan),
                                 .plannedAspect = aspect};
}

PreparedRenderPlan PreparedEditorWorkspace::planPreview(const ObservableEditorSession& session,
                                                        const EffectGraphRenderer& renderer, double previewFPS,
                                                        double durationSeconds,
                                                        const std::optional<Size2D>& sourceSize,
                                                        ExportAspectPreset aspect, RenderRequest& request) {
  const bool half = session.previewPerformance().halfResolution;
  request.duration = std::max(durationSeconds, 0.0);
  // Without a known source the zooms stay as edited (a size without a ratio reframes nothing).
  request.timeline = session.prepareReframedTimeline(sourceSize.value_or(Size2D{}), aspect);
  request.viewport = RenderViewport::make(half ? Size2D{960, 540} : Size2D{1920, 1080}, previewFPS);
  request.blurMode = session.previewPerformance().reduceBlurSamplesWhileScrubbing ? MotionBlurQualityMode::preview
                                                                                   : MotionBlurQualityMode::export_;
  request.sourceEmbedsCursor = !session.package().manifest().cursorExcluded;
  return renderer.prepare(request);
}

}  // namespace zividadaz::app
