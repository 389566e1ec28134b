#include "app/editor/export/OneClickExporting.h"

#include "engine/render/composition/ExportError.h"

namespace zividadaz::app {

ExportResult NoopOneClickExporter::exportSession(const EditorSession&, const std::filesystem::path&,
                                                 const ExportPreset&, const ProgressHandler&, std::stop_token) {
  throw ExportError(ExportErrorCase::unableToCreateSession);
}

}  // namespace zividadaz::app
