#pragma once

#include <filesystem>
#include <functional>
#include <stop_token>

#include "engine/export/ExportPreset.h"
#include "engine/export/ExportProgressUpdate.h"
#include "engine/export/ExportResult.h"
#include "engine/session/EditorSession.h"

namespace zividadaz::app {

// The one-click exporter of the open project. The export run holds it from construction to
// destruction and calls it on a worker thread, one export at a time.
class OneClickExporting {
 public:
  using ProgressHandler = std::function<void(const ExportProgressUpdate&)>;

  virtual ~OneClickExporting() = default;

  // Writes the session's movie to `destination` and returns it with its duration. Blocks until
  // the export has ended; progress comes on the exporter's threads with fractions that never go
  // down. Throws the exporter's errors; a stop requested on `cancel` ends it with `ExportError`
  // cancelled or a `CancellationError`.
  virtual ExportResult exportSession(const EditorSession& session, const std::filesystem::path& destination,
                                     const ExportPreset& preset, const ProgressHandler& onProgress,
                                     std::stop_token cancel) = 0;
};

// Exports nothing: every export fails as if no export session could be made.
class NoopOneClickExporter final : public OneClickExporting {
 public:
  ExportResult exportSession(const EditorSession&, const std::filesystem::path&, const ExportPreset&,
                             const ProgressHandler&, std::stop_token) override;
};

}  // namespace zividadaz::app
