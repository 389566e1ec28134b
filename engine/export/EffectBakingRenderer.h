#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>

#include "engine/export/ExportPreset.h"
#include "engine/export/ExportRequest.h"
#include "engine/session/EditorSession.h"

namespace zividadaz {

// What the transcoder is to read for one export: either the recording wrapped in the per-frame
// effect composition (a direct composition), or a movie file to transcode as it is.
struct PreparedEffectExport {
  // The project's screen movie for a direct composition; else the file to transcode.
  std::filesystem::path sourceURL;
  std::shared_ptr<const ExportSourceAsset> sourceAsset;
  // A file the caller owns and removes when the export is over (a baked movie).
  std::optional<std::filesystem::path> temporaryMediaURL;
  std::shared_ptr<const ExportVideoComposition> videoComposition;
  std::shared_ptr<const ExportAudioMix> audioMix;

  // No temporary file, and at least one of asset, composition and mix.
  bool usesDirectComposition() const noexcept {
    return !temporaryMediaURL && (sourceAsset != nullptr || videoComposition != nullptr || audioMix != nullptr);
  }
};

// A movie holding the rendered effects.
struct EffectBakeResult {
  std::filesystem::path mediaURL;
  bool isTemporary = false;  // made for this call: the caller removes it

  friend bool operator==(const EffectBakeResult&, const EffectBakeResult&) = default;
};

// How the export pipeline gets the finished picture of an editing session for one preset. Calls
// block the calling thread (the exporter's worker) and may overlap; `stop` cancels a bake, which
// then throws `ExportError` cancelled.
class EffectBakingRenderer {
 public:
  virtual ~EffectBakingRenderer() = default;

  // By default: bake, then describe the baked file (its own temporary file when the bake made
  // one). An error of the bake is rethrown unchanged.
  virtual PreparedEffectExport prepareExport(const EditorSession& session, const ExportPreset& preset,
                                             std::stop_token stop);

  virtual EffectBakeResult bake(const EditorSession& session, const ExportPreset& preset, std::stop_token stop) = 0;
};

}  // namespace zividadaz
