#include "app/editor/inspector/regions/RegionListModel.h"

#include "app/editor/inspector/InspectorValueFormat.h"

namespace zividadaz::app {

RegionListModel::RegionListModel(QObject* parent) : QAbstractListModel(parent) {}

RegionListModel::~RegionListModel() {
  for (const auto& connection : connections_) disconnect(connection);
}

void RegionListModel::setWorkspace(EditorSessionModel* workspace) {
  if (workspace_ == workspace) return;
  for (const auto& connection : connections_) disconnect(connection);
  connections_.clear();
  workspace_ = workspace;
  if (workspace_ != nullptr) {
    for (const auto changed : refreshSignals()) {
      connections_.push_back(connect(workspace_, changed, this, [this] {
        refresh();
        emit summaryChanged();
      }));
    }
    connections_.push_back(connect(workspace_, &QObject::destroyed, this, [this] {
      refresh();
      emit summaryChanged();
    }));
  }
  refresh();
  emit workspaceChanged();
  emit summaryChanged();
}

void RegionListModel::setRowLimit(int limit) {
  if (limit < 0) limit = -1;
  if (limit == rowLimit_) return;
  rowLimit_ = limit;
  emit rowLimitChanged();
  if (workspace_ == nullptr) return;
  refresh();
  emit summaryChanged();
}

QString RegionListModel::secondsText(double seconds) {
  return QString::fromStdString(formatInspectorValue(InspectorValueFormat::seconds2, seconds));
}
QString RegionListModel::percentText(double fraction) {
  return QString::fromStdString(formatInspectorValue(InspectorValueFormat::percent, fraction));
}
QString RegionListModel::gainText(double gain) {
  return QString::fromStdString(formatInspectorValue(InspectorValueFormat::multiplier2, gain));
}

void RegionListModel::refreshDuration(const QList<int>& endRoles) {
  const double newDuration = workspace_ != nullptr ? workspace_->previewDuration() : 0;
  if (newDuration == duration_) return;
  duration_ = newDuration;
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), endRoles);
}

void RegionListModel::emitRowsChanged(const std::vector<int>& rows) {
  // One signal per run of neighbouring rows.
  for (std::size_t first = 0; first < rows.size();) {
    std::size_t last = first;
    while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
    emit dataChanged(index(rows[first]), index(rows[last]));
    first = last + 1;
  }
}

}  // namespace zividadaz::app
