#include "app/recorder/model/RecorderExportRun.h"

#include <QPointer>

#include <utility>

#include "app/recorder/model/RecorderAppModel.h"

namespace zividadaz::app {

std::unique_ptr<EditorExportRun> makeRecorderExportRun(RecorderAppModel& model,
                                                       std::shared_ptr<OneClickExporting> exporter) {
  auto run = std::make_unique<EditorExportRun>(model.exportHost(), std::move(exporter));
  const QPointer<EditorExportRun> watched(run.get());
  model.attachExport(RecorderAppModel::ExportHooks{
      .isExporting = [watched] { return watched && watched->isExporting(); },
      .clearRecoveryMessage =
          [watched] {
            if (watched) watched->clearRecoveryMessage();
          },
      .forgetLastExport =
          [watched] {
            if (watched) watched->forgetLastExport();
          },
      .requestStop =
          [watched] {
            if (watched) watched->requestStop();
          },
  });
  return run;
}

}  // namespace zividadaz::app
