#include "app/editor/workspace/PreparedEditorWorkspace.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "app/editor/workspace/ExportPresetChoice.h"
#include "app/editor/inspector/framing/FramingBackgroundCatalog.h"

namespace zividadaz::app {

namespace {

// At least 1 frame per second; a rate that is not finite counts as 1 too (an infinite one would
// tick every 0 ns and never move the playhead).
double sanitizedFPS(double fps) { return std::isfinite(fps) && fps >= 1 ? fps : 1; }

// The aspect of the preset the workspace selects for `sourceSize`: the stored aspect's, else the
// one nearest the source's shape, else the first offered one's.
ExportAspectPreset selectedAspect(const EditsDocument& edits, const std::optional<Size2D>& sourceSize,
                                  const std::vector<ExportPreset>& presets) {
  const std::string id =
      ExportPresetChoice::resolvedExportPresetID(edits.exportSettings.selectedAspect, sourceSize, presets);
  const auto found =
      std::find_if(presets.begin(), presets.end(), [&](const ExportPreset& preset) { return preset.id == id; });
  if (found != presets.end()) return found->aspect;
  return presets.empty() ? ExportPresetChoice::fallbackPreset().aspect : presets.front().aspect;
}

// The plan of a session with this preview profile, cursor flag and timeline reframed for the
// aspect; `request` filled in as `planPreview` says.
PreparedRenderPlan planReframed(const PreviewPerformanceProfile& performance, bool cursorExcluded,
                                TimelineModel reframed, const EffectGraphRenderer& renderer, double previewFPS,
                                double durationSeconds, RenderRequest& request) {
  const bool half = performance.halfResolution;
  request.duration = std::max(durationSeconds, 0.0);
  request.timeline = std::move(reframed);
  request.viewport = RenderViewport::make(half ? Size2D{960, 540} : Size2D{1920, 1080}, previewFPS);
  request.blurMode =
      performance.reduceBlurSamplesWhileScrubbing ? MotionBlurQualityMode::preview : MotionBlurQualityMode::export_;
  request.sourceEmbedsCursor = !cursorExcluded;
  return renderer.prepare(request);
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
  // No source size is known yet.
  const ExportAspectPreset aspect = selectedAspect(session->edits(), std::nullopt, presets);
  auto request = std::make_shared<RenderRequest>();
  request->events = session->sharedEvents();
  // The take's length as the workspace infers it before the movie's own is known.
  const double duration = ExportPresetChoice::inferredDuration(session->events(), session->edits().timeline);
  PreparedRenderPlan plan = planPreview(*session, renderer, fps, std::max(duration, 0.0), std::nullopt, aspect, *request);
  // Only a probed movie wants it; a copy nobody uses would be freed on the main thread.
  std::shared_ptr<const EditorSession> opened;
  const bool probesMovie = movieExists && (services.openPlayer || services.drawPreview);
  if (probesMovie) {
    opened = std::make_shared<const EditorSession>(session->snapshot());
  }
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
                                 .plannedAspect = aspect,
                                 .openedSession = std::move(opened),
                                 .metadataThread = probesMovie ? ParkedThread::start() : ParkedThread()};
}

PreparedRenderPlan PreparedEditorWorkspace::planPreview(const ObservableEditorSession& session,
                                                        const EffectGraphRenderer& renderer, double previewFPS,
                                                        double durationSeconds,
                                                        const std::optional<Size2D>& sourceSize,
                                                        ExportAspectPreset aspect, RenderRequest& request) {
  // Without a known source the zooms stay as edited (a size without a ratio reframes nothing).
  return planReframed(session.previewPerformance(), session.package().manifest().cursorExcluded,
                      session.prepareReframedTimeline(sourceSize.value_or(Size2D{}), aspect), renderer, previewFPS,
                      durationSeconds, request);
}

PreparedRenderPlan PreparedEditorWorkspace::planPreview(const EditorSession& session,
                                                        const EffectGraphRenderer& renderer, double previewFPS,
                                                        double durationSeconds,
                                                        const std::optional<Size2D>& sourceSize,
                                                        ExportAspectPreset aspect, RenderRequest& request) {
  return planReframed(session.previewPerformance, session.package().manifest().cursorExcluded,
                      session.prepareReframedTimeline(sourceSize.value_or(Size2D{}), aspect), renderer, previewFPS,
                      durationSeconds, request);
}

ProbedPreviewPlan ProbedPreviewPlan::make(const EditorSession& session, const EffectGraphRenderer& renderer,
                                          double previewFPS, const std::vector<ExportPreset>& presets,
                                          std::optional<double> mediaDuration, std::optional<Size2D> sourceSize,
                                          const render::PreviewCompositionPlanner* planner) {
  const TimelineModel& timeline = session.edits.timeline;
  // As the workspace's refresh computes them once the probe's answer is published.
  const double duration =
      std::max(ExportPresetChoice::inferredDuration(session.events(), timeline), mediaDuration.value_or(0));
  ProbedPreviewPlan plan;
  plan.aspect = selectedAspect(session.edits, sourceSize, presets);
  plan.sourceSize = sourceSize;
  plan.request = std::make_shared<RenderRequest>();
  plan.request->events = session.sharedEvents();
  plan.frames = PreparedEditorWorkspace::planPreview(session, renderer, sanitizedFPS(previewFPS), duration, sourceSize,
                                                     plan.aspect, *plan.request);
  if (planner != nullptr) {
    plan.soundInputs.emplace(timeline.audioMix, timeline.extraAudioTrack);
    plan.sound = planner->audioMix(timeline, plan.missingExtraAudio);
  }
  return plan;
}

}  // namespace zividadaz::app
