#include "engine/export/FFmpegEffectBakingRenderer.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "engine/export/AsyncExportSession.h"
#include "engine/render/composition/EffectBakingLog.h"
#include "engine/support/ids/Uuid.h"

namespace zividadaz {
namespace {

int clampedSide(std::int64_t side) {
  return static_cast<int>(std::clamp<std::int64_t>(side, 1, std::numeric_limits<int>::max()));
}

}  // namespace

FFmpegEffectBakingRenderer::FFmpegEffectBakingRenderer(CameraAnimator cameraAnimator, int workers,
                                                       std::filesystem::path temporaryFolder)
    : cameraAnimator_(cameraAnimator), workers_(std::max(workers, 1)), temporaryFolder_(std::move(temporaryFolder)) {}

EffectRenderSettings FFmpegEffectBakingRenderer::settingsFor(const ExportPreset& preset) {
  EffectRenderSettings settings;
  settings.width = clampedSide(preset.resolution.width);
  settings.height = clampedSide(preset.resolution.height);
  settings.fps = preset.fps;
  settings.aspect = preset.aspect;
  settings.blurMode = blurMode(preset.mode);
  return settings;
}

ExportSessionPreset FFmpegEffectBakingRenderer::sessionPresetFor(ExportSpeedQualityMode mode) noexcept {
  return mode == ExportSpeedQualityMode::highQuality ? ExportSessionPreset::proRes422LPCM
                                                     : ExportSessionPreset::mediumQuality;
}

EffectRenderPlan FFmpegEffectBakingRenderer::plan(const EditorSession& session, const ExportPreset& preset,
                                                  std::stop_token stop) const {
  return makeEffectRenderPlan(session, settingsFor(preset), cameraAnimator_, workers_, std::move(stop));
}

PreparedEffectExport FFmpegEffectBakingRenderer::prepareExport(const EditorSession& session,
                                                               const ExportPreset& preset, std::stop_token stop) {
  EffectRenderPlan built = plan(session, preset, std::move(stop));
  PreparedEffectExport prepared;
  prepared.sourceURL = std::move(built.sourceURL);
  prepared.sourceAsset = std::move(built.asset);
  prepared.videoComposition = std::move(built.videoComposition);
  prepared.audioMix = std::move(built.audioMix);
  return prepared;
}

EffectBakeResult FFmpegEffectBakingRenderer::bake(const EditorSession& session, const ExportPreset& preset,
                                                  std::stop_token stop) {
  EffectRenderPlan built = plan(session, preset, stop);
  const std::filesystem::path destination = temporaryFolder_ / ("zividadaz-baked-" + Uuid::random().toString() + ".mov");
  if (std::filesystem::exists(std::filesystem::symlink_status(destination))) std::filesystem::remove(destination);

  FFmpegExportSession exportSession(built.asset, sessionPresetFor(preset.mode));
  exportSession.setOutputURL(destination);
  exportSession.setOutputFileType("mov");
  exportSession.setVideoComposition(built.videoComposition);
  exportSession.setShouldOptimizeForNetworkUse(preset.mode == ExportSpeedQualityMode::fastPreview);
  exportSession.setAudioMix(built.audioMix);
  try {
    exportAsyncThrowing(exportSession, {}, std::move(stop));
  } catch (...) {
    std::error_code removal;
    std::filesystem::remove(destination, removal);
    if (removal) {
      logEffectBakingRecoverableFailure("bake.removeFailedBake", removal.message(),
                                        {{"path", destination.string()}});
    }
    throw;
  }
  return {destination, true};
}

}  // namespace zividadaz
