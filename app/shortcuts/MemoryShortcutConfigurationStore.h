#pragma once

#include <utility>

#include "app/shortcuts/ShortcutConfigurationPersisting.h"

namespace zividadaz::app {

// The in-memory twin of the file store: loads what it holds and never fails to save.
class MemoryShortcutConfigurationStore final : public ShortcutConfigurationPersisting {
 public:
  explicit MemoryShortcutConfigurationStore(ShortcutConfiguration configuration = {})
      : configuration_(std::move(configuration)) {}

  ShortcutConfiguration load() override { return configuration_; }
  void save(const ShortcutConfiguration& configuration) override {
    configuration_ = configuration.mergedWithDefaults();
  }

  const ShortcutConfiguration& configuration() const noexcept { return configuration_; }

 private:
  ShortcutConfiguration configuration_;
};

}  // namespace zividadaz::app
