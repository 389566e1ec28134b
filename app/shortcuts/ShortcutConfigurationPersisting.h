#pragma once

#include "app/shortcuts/ShortcutConfiguration.h"

namespace zividadaz::app {

// Where the shortcut manager keeps the bindings between runs. Used from the manager's thread only.
class ShortcutConfigurationPersisting {
 public:
  virtual ~ShortcutConfigurationPersisting() = default;

  // The configuration to start with. Never fails: the store resolves every problem itself.
  virtual ShortcutConfiguration load() = 0;

  // Keeps `configuration` merged with the defaults; throws the file or encoding error.
  virtual void save(const ShortcutConfiguration& configuration) = 0;
};

}  // namespace zividadaz::app
