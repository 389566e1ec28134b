#pragma once

namespace zividadaz::app {

// The one-click exporter of the open project. The model holds it from construction to
// destruction.
class OneClickExporting {
 public:
  virtual ~OneClickExporting() = default;
};

// Exports nothing.
class NoopOneClickExporter final : public OneClickExporting {};

}  // namespace zividadaz::app
