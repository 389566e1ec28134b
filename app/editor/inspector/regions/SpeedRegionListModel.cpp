#include "app/editor/inspector/regions/SpeedRegionListModel.h"

#include <algorithm>

#include "app/editor/inspector/regions/SpeedInspectorRows.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

SpeedRegionListModel::SpeedRegionListModel(QObject* parent) : RegionListModel(parent) { refresh(); }

QString SpeedRegionListModel::badgeText() const { return badge_; }
QString SpeedRegionListModel::emptyTitle() const { return qtText(SpeedInspectorRows::kEmptyTitle); }
QString SpeedRegionListModel::emptySubtitle() const { return qtText(SpeedInspectorRows::kEmptySubtitle); }

QVariantList SpeedRegionListModel::speedOptions() {
  return chipOptions(allPlaybackSpeeds(), &SpeedInspectorRows::speedLabel, &SpeedInspectorRows::speedLabel);
}

int SpeedRegionListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SpeedRegionListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const SpeedRegion& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case IdRole:
      return idText(row.id);
    case TitleRole:
      return qtText(SpeedInspectorRows::title(static_cast<std::size_t>(index.row())));
    case SubtitleRole:
      return qtText(SpeedInspectorRows::subtitle(row));
    case SpeedRole:
      return qtText(SpeedInspectorRows::speedLabel(row.speed));
    case StartTimeRole:
      return row.startTime;
    case EndTimeRole:
      return row.endTime;
    case StartMinRole:
      return SpeedInspectorRows::startRange(row).lower;
    case StartMaxRole:
      return SpeedInspectorRows::startRange(row).upper;
    case EndMinRole:
      return SpeedInspectorRows::endRange(row, duration()).lower;
    case EndMaxRole:
      return SpeedInspectorRows::endRange(row, duration()).upper;
    default:
      return {};
  }
}

QHash<int, QByteArray> SpeedRegionListModel::roleNames() const {
  return {{IdRole, "regionID"},       {TitleRole, "title"},       {SubtitleRole, "subtitle"},
          {SpeedRole, "speed"},       {StartTimeRole, "startTime"}, {EndTimeRole, "endTime"},
          {StartMinRole, "startMin"}, {StartMaxRole, "startMax"}, {EndMinRole, "endMin"},
          {EndMaxRole, "endMax"}};
}

void SpeedRegionListModel::refresh() {
  assertMainThread("SpeedRegionListModel");
  const auto& regions = published(&EditorSessionModel::speedRegions);
  syncRows(rows_, regions);
  refreshDuration({EndMinRole, EndMaxRole});
  badge_ = qtText(SpeedInspectorRows::editedDurationBadge(duration(), regions));
}

std::vector<void (EditorSessionModel::*)()> SpeedRegionListModel::refreshSignals() const {
  return {&EditorSessionModel::speedRegionsChanged, &EditorSessionModel::previewDurationChanged};
}

void SpeedRegionListModel::setStart(const QString& id, double seconds) {
  if (const auto row = region(id)) {
    edits().setSpeedRegionBounds(row->id, SpeedInspectorRows::startRange(*row).clamp(seconds), std::nullopt);
  }
}

void SpeedRegionListModel::setEnd(const QString& id, double seconds) {
  if (const auto row = region(id)) {
    edits().setSpeedRegionBounds(row->id, std::nullopt, SpeedInspectorRows::endRange(*row, duration()).clamp(seconds));
  }
}

void SpeedRegionListModel::chooseSpeed(const QString& id, const QString& key) {
  const auto speeds = allPlaybackSpeeds();
  const auto speed = std::find_if(speeds.begin(), speeds.end(), [&](PlaybackSpeed candidate) {
    return qtText(SpeedInspectorRows::speedLabel(candidate)) == key;
  });
  if (speed == speeds.end()) return;
  if (const auto row = region(id)) edits().setSpeedRegionSpeed(row->id, *speed);
}

void SpeedRegionListModel::remove(const QString& id) {
  if (const auto row = region(id)) edits().deleteSpeedRegion(row->id);
}

}  // namespace zividadaz::app
