#pragma once

#include "app/shortcuts/ShortcutConfigurationPersisting.h"
#include "engine/support/storage/Files.h"

namespace zividadaz::app {

// A store that starts empty and whose saves fail as a full disk would.
class FailingShortcutStore final : public ShortcutConfigurationPersisting {
 public:
  ShortcutConfiguration load() override { return {}; }
  void save(const ShortcutConfiguration&) override { throw FileError("Unable to write /nowhere: No space left"); }
};

}  // namespace zividadaz::app
