#include "engine/export/MockEffectBakingRenderer.h"

namespace zividadaz {

EffectBakeResult MockEffectBakingRenderer::bake(const EditorSession& session, const ExportPreset& preset,
                                                std::stop_token /*stop*/) {
  const std::lock_guard lock(mutex_);
  ++bakeCalls_;
  lastPreset_ = preset;
  return {session.package().screenURL(), false};
}

MockEffectBakingRenderer::Snapshot MockEffectBakingRenderer::snapshot() const {
  const std::lock_guard lock(mutex_);
  Snapshot snapshot;
  snapshot.bakeCalls = bakeCalls_;
  if (lastPreset_) snapshot.lastPresetName = lastPreset_->name;
  return snapshot;
}

}  // namespace zividadaz
