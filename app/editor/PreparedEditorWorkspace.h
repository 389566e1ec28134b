#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/editor/EditorWorkspaceModel.h"
#include "app/editor/FramingBackgroundAsset.h"
#include "engine/export/ExportPreset.h"
#include "engine/planning/EffectGraphRenderer.h"
#include "engine/planning/PreparedRenderPlan.h"
#include "engine/planning/RenderRequest.h"
#include "engine/services/ExportCapabilitySnapshot.h"
#include "engine/timeline/ObservableEditorSession.h"

namespace zividadaz::app {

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
};

}  // namespace zividadaz::app
