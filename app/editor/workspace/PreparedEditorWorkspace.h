#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/session/FramingBackgroundAsset.h"
#include "engine/export/ExportPreset.h"
#include "engine/planning/EffectGraphRenderer.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/compositor/PreviewCompositionPlanner.h"
#include "engine/services/ExportCapabilitySnapshot.h"
#include "engine/support/threads/ParkedThread.h"
#include "engine/session/EditorSession.h"
#include "engine/session/ObservableEditorSession.h"

namespace zividadaz::app {

// The preview's first sound for the screen movie, made on the probe's worker from the session as
// it was opened. The workspace takes it on the main thread only while the session is unchanged
// since it was opened (the workspace counts its changes).
struct ProbedPreviewSound {
  // The sound and what it was made from.
  std::optional<std::pair<AudioMixState, ExtraAudioTrack>> soundInputs;
  std::optional<ExportAudioMix> sound;
  // The extra-audio files the sound left out because they are missing.
  std::vector<std::filesystem::path> missingExtraAudio;

  // Any thread. `session` as opened.
  static ProbedPreviewSound make(const EditorSession& session, const render::PreviewCompositionPlanner& planner);
};

// What a new editor workspace starts from, with everything that costs more than publishing done
// already: the export capabilities and the presets they allow, the package's framing backgrounds
// (a walk of its folders) and whether the screen movie is there. Made on any thread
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
  // The package's edits document when the session holds other edits restored from a recovery copy
  // (`EditsRecoveryKeeper::restore`); none: the session's edits are the saved ones.
  std::optional<EditsDocument> savedEdits;
  // A copy of the session as opened, which the movie probe's worker makes the sound from while the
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

};

}  // namespace zividadaz::app
