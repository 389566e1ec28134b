#include "app/editor/RegionListModel.h"

#include <cstdio>

namespace zividadaz::app {
namespace {

QString regionNumberText(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return QString::fromLatin1(text);
}

}  // namespace

RegionListModel::RegionListModel(QObject* parent) : QAbstractListModel(parent) {}

RegionListModel::~RegionListModel() {
  for (const auto& connection : connections_) disconnect(connection);
}

void RegionListModel::setWorkspace(EditorWorkspaceModel* workspace) {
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

QString RegionListModel::secondsText(double seconds) { return regionNumberText("%.2fs", seconds); }
QString RegionListModel::percentText(double fraction) { return regionNumberText("%.0f%%", fraction * 100); }
QString RegionListModel::gainText(double gain) { return regionNumberText("%.2fx", gain); }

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
