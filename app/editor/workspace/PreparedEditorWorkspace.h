#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/framing/FramingBackgroundAsset.h"
#include "engine/export/ExportPreset.h"
#include "engine/planning/EffectGraphRenderer.h"
#include "engine/planning/PreparedRenderPlan.h"
#include "engine/planning/RenderRequest.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/compositor/PreviewCompositionPlanner.h"
#include "engine/services/ExportCapabilitySnapshot.h"
#include "engine/support/threads/ParkedThread.h"
#include "engine/session/EditorSession.h"
#include "engine/session/ObservableEditorSession.h"

namespace zividadaz::app {

// The preview's plan (and first sound) for what the probe of the screen movie found, made on the
// probe's worker from the session as it was opened. The workspace takes it on the main thread
// only where it would plan exactly the same: the session unchanged since it was opened (the
// workspace counts its changes), and the same take length, export aspect and source shape.
struct ProbedPreviewPlan {
  std::shared_ptr<RenderRequest> request;  // what the plan was made from
  PreparedRenderPlan frames;
  ExportAspectPreset aspect = ExportAspectPreset::horizontal16x9;
  std::optional<Size2D> sourceSize;
  // The sound of the probed movie and what it was made from; none without a planner.
  std::optional<std::pair<AudioMixState, ExtraAudioTrack>> soundInputs;
  std::optional<ExportAudioMix> sound;
  // The extra-audio files the sound left out because they are missing.
  std::vector<std::filesystem::path> missingExtraAudio;

  // Any thread. `session` as opened, `presets` as offered to it; `mediaDuration` the probed length
  // when the workspace takes it (finite, above 0), `sourceSize` the probed size when it has both
  // sides. `planner`, when set, makes the sound.
  static ProbedPreviewPlan make(const EditorSession& session, const EffectGraphRenderer& renderer, double previewFPS,
                                const std::vector<ExportPreset>& presets, std::optional<double> mediaDuration,
                                std::optional<Size2D> sourceSize, const render::PreviewCompositionPlanner* planner);
};

// What a new editor workspace starts from, with everything that costs more than publishing done
// already: the export capabilities and the presets they allow, the package's framing backgrounds
// (a walk of its folders), whether the screen movie is there, and the preview's first plan (for
// the stored or resolved export aspect, before the movie's size is known). Made on any thread
// (the recorder makes it on its file worker) and handed once to the workspace's constructor on
// the main thread, which then only publishes and starts its workers.
struct PreparedEditorWorkspace {
  std::unique_ptr<ObservableEditorSession> session;
  EffectGraphRenderer renderer;
  double previewFPS = 1;
  EditorWorkspaceServices services;

  ExportCapabilitySnapshot exportCapabilities;
  std::vector<ExportPreset> exportPresets;
  std::vector<FramingBackgroundAsset> framingBackgroundAssets;
  bool movieExists = false;
  // The plan of the session as opened and the request it was made from.
  std::shared_ptr<RenderRequest> previewRequest;
  PreparedRenderPlan previewFrames;
  ExportAspectPreset plannedAspect = ExportAspectPreset::horizontal16x9;
  // A copy of the session as opened, which the movie probe's worker plans from while the
  // workspace's own is edited on the main thread; copied here so the main thread copies nothing.
  std::shared_ptr<const EditorSession> openedSession;
  // The movie probe's thread, started here, off the main thread, when there is a movie to probe;
  // the workspace hands it the probe.
  ParkedThread metadataThread;

  // Any thread. `services.capabilityService` must be set. A `previewFPS` below 1 or not finite
  // counts as 1.
  static PreparedEditorWorkspace prepare(std::unique_ptr<ObservableEditorSession> session,
                                         EffectGraphRenderer renderer, double previewFPS,
                                         EditorWorkspaceServices services);

  // The preview's plan of `session` at `previewFPS` over `durationSeconds` (below 0 or not a
  // number: 0), its zooms reframed for `sourceSize` (none: kept as edited) and `aspect`; `request`
  // is filled in with what the plan was made from, its events left as they are. The workspace's
  // own rebuilds make their plans here too.
  static PreparedRenderPlan planPreview(const ObservableEditorSession& session, const EffectGraphRenderer& renderer,
                                        double previewFPS, double durationSeconds,
                                        const std::optional<Size2D>& sourceSize, ExportAspectPreset aspect,
                                        RenderRequest& request);
  static PreparedRenderPlan planPreview(const EditorSession& session, const EffectGraphRenderer& renderer,
                                        double previewFPS, double durationSeconds,
                                        const std::optional<Size2D>& sourceSize, ExportAspectPreset aspect,
                                        RenderRequest& request);
};

}  // namespace zividadaz::app
