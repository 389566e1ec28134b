#pragma once

#include <filesystem>
#include <stop_token>

#include "engine/export/EffectBakingRenderer.h"
#include "engine/export/FFmpegExportSession.h"
#include "engine/planning/CameraAnimator.h"
#include "engine/render/compositor/EffectRenderPlan.h"

namespace zividadaz {

// The real renderer: both operations build the effect render plan of the session for the preset.
// `prepareExport` hands it over as a direct composition; `bake` writes it through an
// `FFmpegExportSession` into "zividadaz-baked-<UUID>.mov" in the temporary folder (ProRes 422 with
// PCM sound for `highQuality`, medium-quality H.264 moved to the front for network use for
// `fastPreview`). Keeps no state between calls; calls may overlap.
class FFmpegEffectBakingRenderer final : public EffectBakingRenderer {
 public:
  // `workers`: render threads per pass (the machine's logical processors less one, at least 1).
  // `temporaryFolder`: where bakes go (the system's temporary folder by default).
  FFmpegEffectBakingRenderer(CameraAnimator cameraAnimator, int workers,
                             std::filesystem::path temporaryFolder = std::filesystem::temp_directory_path());

  // The plan's errors are rethrown unchanged; a stop requested while the plan is built ends it
  // with `ExportError` cancelled. Always a direct composition.
  PreparedEffectExport prepareExport(const EditorSession& session, const ExportPreset& preset,
                                     std::stop_token stop) override;

  // Nothing is written when the plan fails. A bake that fails or is cancelled after the file was
  // started removes it (a failed removal is logged), so no half-written movie is left behind.
  EffectBakeResult bake(const EditorSession& session, const ExportPreset& preset, std::stop_token stop) override;

  // The plan's settings for `preset`.
  static EffectRenderSettings settingsFor(const ExportPreset& preset);
  // The session preset for a mode: ProRes with PCM for `highQuality`, medium quality otherwise.
  static ExportSessionPreset sessionPresetFor(ExportSpeedQualityMode mode) noexcept;

 private:
  EffectRenderPlan plan(const EditorSession& session, const ExportPreset& preset, std::stop_token stop) const;

  CameraAnimator cameraAnimator_;
  int workers_;
  std::filesystem::path temporaryFolder_;
};

}  // namespace zividadaz
