#include "app/editor/AudioRegionListModel.h"

#include "app/editor/AudioInspectorRows.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

using Rows = AudioInspectorRows;

AudioRegionListModel::AudioRegionListModel(QObject* parent) : RegionListModel(parent) {}

QString AudioRegionListModel::badgeText() const { return qtText(Rows::layerCount(rows_.size())); }
QString AudioRegionListModel::emptyTitle() const { return qtText(Rows::kEmptyTitle); }
QString AudioRegionListModel::emptySubtitle() const { return qtText(Rows::kEmptySubtitle); }

int AudioRegionListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant AudioRegionListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ExtraAudioRegion& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case IdRole:
      return idText(row.id);
    case TitleRole:
      return qtText(Rows::title(static_cast<std::size_t>(index.row())));
    case SubtitleRole:
      return qtText(Rows::subtitle(row));
    case FilePathRole:
      return QString::fromStdString(row.filePath);
    case StartTimeRole:
      return row.startTime;
    case EndTimeRole:
      return row.endTime;
    case StartMinRole:
      return Rows::startRange(row).lower;
    case StartMaxRole:
      return Rows::startRange(row).upper;
    case EndMinRole:
      return Rows::endRange(row, duration_).lower;
    case EndMaxRole:
      return Rows::endRange(row, duration_).upper;
    case VolumeRole:
      return row.volume;
    default:
      return {};
  }
}

QHash<int, QByteArray> AudioRegionListModel::roleNames() const {
  return {{IdRole, "regionID"},       {TitleRole, "title"},         {SubtitleRole, "subtitle"},
          {FilePathRole, "filePath"}, {StartTimeRole, "startTime"}, {EndTimeRole, "endTime"},
          {StartMinRole, "startMin"}, {StartMaxRole, "startMax"},   {EndMinRole, "endMin"},
          {EndMaxRole, "endMax"},     {VolumeRole, "volume"}};
}

void AudioRegionListModel::refresh() {
  assertMainThread("AudioRegionListModel");
  static const std::vector<ExtraAudioRegion> kNone;
  syncRows(rows_, workspace() != nullptr ? workspace()->extraAudioRegions() : kNone);
  const double newDuration = workspace() != nullptr ? workspace()->previewDuration() : 0;
  if (newDuration != duration_) {
    duration_ = newDuration;
    if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {EndMinRole, EndMaxRole});
  }
}

std::vector<void (EditorWorkspaceModel::*)()> AudioRegionListModel::refreshSignals() const {
  return {&EditorWorkspaceModel::extraAudioRegionsChanged, &EditorWorkspaceModel::previewDurationChanged};
}

void AudioRegionListModel::update(const QString& id, const std::function<void(ExtraAudioRegion&)>& change) {
  auto region = rowWithID(rows_, id);
  if (!region) return;
  change(*region);
  workspace()->updateExtraAudioRegion(*region);
}

void AudioRegionListModel::add() {
  if (workspace() == nullptr) return;
  const Rows::Span span = Rows::addedSpan(workspace()->previewPlayhead(), workspace()->previewDuration());
  workspace()->addExtraAudioRegion("", span.start, span.end, 1);
}

void AudioRegionListModel::setFilePath(const QString& id, const QString& text) {
  update(id, [&](ExtraAudioRegion& region) { region.filePath = text.toStdString(); });
}

void AudioRegionListModel::setStart(const QString& id, double seconds) {
  update(id, [&](ExtraAudioRegion& region) { region.startTime = Rows::startRange(region).clamp(seconds); });
}

void AudioRegionListModel::setEnd(const QString& id, double seconds) {
  update(id, [&](ExtraAudioRegion& region) { region.endTime = Rows::endRange(region, duration_).clamp(seconds); });
}

void AudioRegionListModel::setVolume(const QString& id, double gain) {
  update(id, [&](ExtraAudioRegion& region) { region.volume = Rows::kVolumeRange.clamp(gain); });
}

void AudioRegionListModel::remove(const QString& id) {
  if (const auto region = rowWithID(rows_, id)) workspace()->deleteExtraAudioRegion(region->id);
}

}  // namespace zividadaz::app
