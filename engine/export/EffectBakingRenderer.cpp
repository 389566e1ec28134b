#include "engine/export/EffectBakingRenderer.h"

namespace zividadaz {

PreparedEffectExport EffectBakingRenderer::prepareExport(const EditorSession& session, const ExportPreset& preset,
                                                         std::stop_token stop) {
  const EffectBakeResult result = bake(session, preset, std::move(stop));
  PreparedEffectExport prepared;
  prepared.sourceURL = result.mediaURL;
  if (result.isTemporary) prepared.temporaryMediaURL = result.mediaURL;
  return prepared;
}

}  // namespace zividadaz
