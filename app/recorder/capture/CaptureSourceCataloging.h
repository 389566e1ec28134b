#pragma once

#include <vector>

#include "app/recorder/capture/CaptureSourceOption.h"

namespace zividadaz::app {

// Lists the capturable displays and windows: a fresh list per call, displays first. Throws when
// the system cannot be asked; then there is no partial list. Blocks, so the model calls it on a
// worker.
class CaptureSourceCataloging {
 public:
  virtual ~CaptureSourceCataloging() = default;
  virtual std::vector<CaptureSourceOption> loadSources() = 0;
};

// Lists nothing.
class NoopCaptureSourceCatalog final : public CaptureSourceCataloging {
 public:
  std::vector<CaptureSourceOption> loadSources() override { return {}; }
};

}  // namespace zividadaz::app
