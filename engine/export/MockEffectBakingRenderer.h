#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/export/EffectBakingRenderer.h"

namespace zividadaz {

// A renderer that renders nothing: each bake is counted, its preset remembered, and the answer is
// the project's own screen movie (not temporary). Its `prepareExport` is the default one, so it
// describes that movie and counts as a bake. Never fails. Any thread; calls run one at a time.
class MockEffectBakingRenderer final : public EffectBakingRenderer {
 public:
  struct Snapshot {
    int bakeCalls = 0;
    std::optional<std::string> lastPresetName;  // none before the first bake

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  MockEffectBakingRenderer() = default;

  EffectBakeResult bake(const EditorSession& session, const ExportPreset& preset, std::stop_token stop) override;

  Snapshot snapshot() const;

 private:
  mutable std::mutex mutex_;
  int bakeCalls_ = 0;
  std::optional<ExportPreset> lastPreset_;
};

}  // namespace zividadaz
