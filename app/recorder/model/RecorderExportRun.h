#pragma once

#include <memory>

#include "app/editor/export/EditorExportRun.h"
#include "app/editor/export/OneClickExporting.h"

namespace zividadaz::app {

class RecorderAppModel;

// An export run for the model's open project, owned and started beside the model: it runs as one
// of the model's jobs and reports to the model's lines and lifecycle, and the model asks it, through
// the hooks this attaches, whether it runs. The run may be destroyed before the model (the hooks
// then answer that none runs), but must not be used once the model is gone. Throws
// `std::invalid_argument` when `exporter` is missing. Main thread.
std::unique_ptr<EditorExportRun> makeRecorderExportRun(RecorderAppModel& model,
                                                       std::shared_ptr<OneClickExporting> exporter);

}  // namespace zividadaz::app
